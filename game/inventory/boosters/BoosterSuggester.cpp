/*
 * Waits for play flows, hooks into the end of their levels and, after enough failures in a row,
 * shows the player a view with owned boosters. Control runs from Create's subscription to a hook
 * on each new flow and then to the LevelEnded coroutine, which reads the level, checks the
 * configuration and yields to the view. What the player accepts is written to the pre-game
 * boosters' automatic selection. The factory only gathers the services and calls Create.
 */
#include "game/inventory/boosters/BoosterSuggester.h"

#include "game/board/session/LevelSession.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/levels/LevelUtils.h"

#include <stdexcept>

namespace VantrelModules::Inventory {

std::shared_ptr<BoosterSuggester> BoosterSuggester::Create(Services services) {
    if (!services.playFlowEvents || !services.preGameBoosters || !services.config || !services.inventory || !services.view)
        throw std::invalid_argument("BoosterSuggester needs the play flow's events, the pre-game boosters, the configuration, the inventory and the view");
    // Filled in before the move below, so LevelEnded can call readLevel without testing it.
    if (!services.readLevel) services.readLevel = ReadPlayLevel;
    auto suggester = std::shared_ptr<BoosterSuggester>(new BoosterSuggester(std::move(services)));
    // The handlers hold the suggester weakly: it owns the play flow events through its services,
    // so a strong capture would let the two keep each other alive.
    std::weak_ptr<BoosterSuggester> weak = suggester;
    suggester->created_ = suggester->services_.playFlowEvents->PlayFlowCreated().Subscribe([weak](const std::shared_ptr<LevelPlaying::ICorePlayFlow>& flow) {
        if (!flow || weak.expired()) return;
        // The flow ends long before the suggester: the registration goes with the flow.
        (void)flow->LevelEndedHook().Register([weak](LevelPlaying::AttemptPtr attempt) { return LevelEnded(weak, std::move(attempt)); });
    });
    return suggester;
}

BoosterSuggester::BoosterSuggester(Services services) : services_(std::move(services)) {}

std::vector<std::string> BoosterSuggester::AvailableBoosters(const SuggestionLevel& level) const {
    std::vector<std::string> boosters;
    const auto owned = [this](std::string_view id) { return services_.inventory->GetAmount(std::string(id)) > 0; };
    if (owned(kSuperQueue)) boosters.emplace_back(kSuperQueue);
    if (owned(kSuperAim)) boosters.emplace_back(kSuperAim);
    // The level test comes first, so the shield's amount is not looked up on a level without such
    // pieces.
    if (level.hasMinusOrDeathPieces && owned(kShield)) boosters.emplace_back(kShield);
    return boosters;
}

Fibers::Coroutine BoosterSuggester::LevelEnded(std::weak_ptr<BoosterSuggester> weak, LevelPlaying::AttemptPtr attempt) {
    auto self = weak.lock();
    // Taking the strong reference here keeps the suggester and its services alive until the
    // coroutine ends, also while the view is open.
    if (!self || !attempt || !attempt->DidPlayAndFail()) co_return;
    SuggestionLevel level = self->services_.readLevel(*attempt);
    const auto config = self->services_.config->Get();
    // A section without the keys reads false and 0: no suggestion.
    if (!config || !config->ShowSuggestionOnFail || level.consecutiveFails < config->SuggestionNeedToFailXTimes) co_return;
    // With a threshold of 3, a second fail in a row stops above and a third gets here. A player
    // who owns none of the boosters sees no view.
    std::vector<std::string> boosters = self->AvailableBoosters(level);
    if (boosters.empty()) co_return;
    Fibers::EnumeratorResult<std::optional<std::vector<std::string>>> used;
    std::shared_ptr<IBoosterSuggestionView> view = self->services_.view;
    // Made before the yield: g++ 12 may destroy temporaries of a co_yield operand twice.
    Fibers::Coroutine shown = view->Show(std::move(level.session), std::move(boosters), used);
    co_yield std::move(shown);
    // Reached once the view has closed. A dismissed view leaves the earlier selection untouched;
    // an accepted list replaces it whole.
    if (used.value()) self->services_.preGameBoosters->AutoSelectedBoosters() = *used.value();
}

SuggestionLevel ReadPlayLevel(const LevelPlaying::ILevelAttempt& attempt) {
    const auto play = std::dynamic_pointer_cast<LevelPlaying::IPlayLevelImplementation>(attempt.GameImplementation());
    if (!play) throw std::logic_error("The attempt's game implementation is not the game's play level");
    SuggestionLevel level;
    std::shared_ptr<board::LevelSession> session = play->Session();
    // Without a session the defaults stand, and a count of 0 fails stays below any positive
    // threshold, so no suggestion follows.
    if (!session) return level;
    level.consecutiveFails = session->GetContinuousFailsForThisLevel();
    const levels::LevelAsset* asset = session->Asset();
    level.hasMinusOrDeathPieces = levels::LevelUtils::PieceWithTypeExist(asset, "MinusPiece") || levels::LevelUtils::PieceWithTypeExist(asset, "DeathPiece");
    level.session = session;
    return level;
}

// Sets no readLevel, so suggesters made here read the level through ReadPlayLevel. A missing
// service is reported by BoosterSuggester::Create as std::invalid_argument.
std::shared_ptr<LevelPlaying::IBoosterSuggester> BoosterSuggesterFactory::Create(
    std::shared_ptr<LevelPlaying::IPlayFlowEvents> playFlowEvents, std::shared_ptr<LevelPlaying::IPreGameBoosters> preGameBoosters,
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<LevelPlaying::BoosterConfig>> config) {
    BoosterSuggester::Services services;
    services.playFlowEvents = std::move(playFlowEvents);
    services.preGameBoosters = std::move(preGameBoosters);
    services.config = std::move(config);
    services.inventory = inventory_;
    services.view = view_;
    return BoosterSuggester::Create(std::move(services));
}

}  // namespace VantrelModules::Inventory
