/*
 * Runs the core play flow for one hunt level with this object as its context. A hook on the
 * level's end reports each completed attempt to the manager, and after the run the manager is
 * asked which dot comes next.
 */
#include "game/mapevents/treasurehunt/TreasureHuntPlayFlow.h"

#include "game/flow/api/ILevelAttempt.h"
#include "game/mapevents/treasurehunt/TreasureHuntManager.h"
#include "services/localisation/L.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

namespace lp = PuzzleCore::LevelPlaying;

namespace {

// Its own routine, so the frame keeps the manager and the proxy by value.
Fibers::Coroutine HandleLevelPlayed(std::weak_ptr<TreasureHuntManager> manager, levels::LevelProxy proxy, lp::AttemptPtr attempt) {
    // A lost or missing attempt leaves the progress as it is, and so does a manager that is
    // already gone.
    if (attempt && attempt->Completed())
        if (const auto held = manager.lock()) held->LevelCompleted(proxy);
    co_return;
}

}  // namespace

TreasureHuntPlayFlow::TreasureHuntPlayFlow(std::shared_ptr<TreasureHuntManager> manager, levels::LevelProxy levelProxy,
                                           std::shared_ptr<lp::IPlayFlowFactory> playLevelSystem)
    : manager_(std::move(manager)), levelProxy_(std::move(levelProxy)), playLevelSystem_(std::move(playLevelSystem)) {}

Fibers::Coroutine TreasureHuntPlayFlow::Run() { return RunFlow(shared_from_this()); }

// Taking self by value keeps this flow alive for as long as the routine's frame exists.
Fibers::Coroutine TreasureHuntPlayFlow::RunFlow(std::shared_ptr<TreasureHuntPlayFlow> self) {
    std::shared_ptr<lp::ICorePlayFlow> flow = self->playLevelSystem_ ? self->playLevelSystem_->CreateCorePlayFlow(self->levelProxy_, self) : nullptr;
    // Without a factory or a core flow no level is played, and the next dot stays 0.
    if (!flow) co_return;
    // Held weakly: the hook list lives with the core flow, which holds this flow.
    std::weak_ptr<TreasureHuntManager> manager = self->manager_;
    // Copied, so the hook needs no pointer to this flow.
    levels::LevelProxy proxy = self->levelProxy_;
    (void)flow->LevelEndedHook().Register([manager, proxy](lp::AttemptPtr attempt) { return HandleLevelPlayed(manager, proxy, std::move(attempt)); });
    co_yield flow->Run();
    // Asked after the run, so progress stored during it counts. Leaving at the first booster
    // selection keeps the dot at 0.
    if (!flow->CancelledAtFirstBoosterSelection() && self->manager_) self->nextDotIndexToOpen_ = self->manager_->GetNextLevel().Index();
}

std::string TreasureHuntPlayFlow::GetLevelDescriptionForEndUser() const {
    std::string text = Localization::L::Get("Level {0}");
    const std::string name = levelProxy_.IsValid() ? levelProxy_.DisplayName() : std::string();
    // The search goes on behind the inserted name, so a name that itself holds "{0}" cannot loop.
    // With the name "7", "Level {0}" becomes "Level 7" and the search resumes at position 7.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + name.size())) text.replace(at, 3, name);
    return text;
}

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
