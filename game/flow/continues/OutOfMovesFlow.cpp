/*
 * Takes a session that has run out of moves through the offer and applies the player's choice.
 * RunBody lets the board effects finish, awaits the view controller and then takes one of four
 * branches: moves from an ad, a special continue, giving up, or a normal continue. The outcome
 * goes into the session and into `result_`, which the play flow reads. The longer steps are static
 * coroutines over a raw `self`, so the flow has to stay alive until they end.
 */
#include "game/flow/continues/OutOfMovesFlow.h"

#include "game/board/pieces/PieceContext.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/flow/continues/UnusedBoostersQuerier.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/powers/boosters/BoosterItems.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

Fibers::Coroutine BoosterResolver::ResolveBooster(std::string inventoryItem) { return gameView_.ResolveBooster(std::move(inventoryItem)); }

Fibers::Coroutine BoosterResolver::ResolveBoosterTemplate(std::string boosterLogic) {
    return gameView_.ResolveBoosterTemplate(std::move(boosterLogic));
}

OutOfMovesFlow::OutOfMovesFlow(board::LevelSession& session, IOutOfMovesControllersFactory& controllersFactory, IShownGameView& gameView,
                               std::shared_ptr<UnusedBoostersQuerier> unusedBoostersQuerier, std::unique_ptr<BoosterResolver> boosterResolver,
                               Fibers::EnumeratorResult<KeepPlayingResult> result, std::function<std::string()> fillUpTemplate)
    : session_(session),
      controllersFactory_(controllersFactory),
      gameView_(gameView),
      unusedBoostersQuerier_(std::move(unusedBoostersQuerier)),
      boosterResolver_(std::move(boosterResolver)),
      result_(std::move(result)),
      fillUpTemplate_(std::move(fillUpTemplate)) {
    // Only the resolver is demanded here: without a querier there are simply no extra boosters,
    // and without a template function the level visuals supply the name.
    if (!boosterResolver_) throw std::invalid_argument("OutOfMovesFlow needs a booster resolver");
}

Fibers::Coroutine OutOfMovesFlow::Run() { return RunBody(this); }

Fibers::Coroutine OutOfMovesFlow::RunBody(OutOfMovesFlow* self) {
    co_yield self->gameView_.WaitForBoardEffects();
    // The shared pointer lives in this coroutine's frame, which keeps the controller alive across
    // the suspension in ShowView.
    const std::shared_ptr<OutOfMovesViewController> controller = self->controllersFactory_.CreateOutOfMovesViewController(self->session_);
    if (!controller) throw std::logic_error("OutOfMovesFlow: the factory made no out-of-moves view controller");
    Fibers::EnumeratorResult<OutOfMovesViewController::ClosingResult> closing;
    co_yield controller->ShowView(closing);
    const OutOfMovesViewController::ClosingResult choice = closing.value();
    // Ad moves are tested first, so a choice with 5 ad moves that is also marked special gets the
    // 5 moves and no boosters. Ad moves without `shouldContinue` fall through to the failing
    // branch.
    if (choice.movesAddedByAd >= 1 && choice.shouldContinue) {
        self->AddMovesByAd(choice.movesAddedByAd);
    } else if (choice.shouldContinue && choice.isSpecialContinue) {
        co_yield self->UseSpecialContinue();
    } else if (!choice.shouldContinue) {
        self->session_.SetState(board::LevelSessionState::Failed);
        // Changes this one field in place; the rest of the result keeps what it held before,
        // unlike the continues, which set a whole new value.
        self->result_.value().shouldContinue = false;
    } else {
        co_yield self->UseContinue(choice.isIAPContinue);
    }
}

void OutOfMovesFlow::AddMovesByAd(int movesAddedByAd) {
    // An ad continue feeds the ball queue directly and runs no booster, so the count is what the
    // video gave, not kContinueMoves. A session without a queue still goes back to Playing and
    // reports the moves.
    if (board::GameBallQueue* queue = session_.BallQueue()) queue->ModifyBallsLeft(movesAddedByAd, false);
    session_.SetState(board::LevelSessionState::Playing);
    result_.Set(KeepPlayingResult(movesAddedByAd, true, kContinueAds));
}

Fibers::Coroutine OutOfMovesFlow::UseContinue(bool isIAPContinue) { return UseContinueBody(this, isIAPContinue); }

Fibers::Coroutine OutOfMovesFlow::UseContinueBody(OutOfMovesFlow* self, bool isIAPContinue) {
    if (board::LevelSessionStats* stats = self->session_.Stats()) stats->IncrementContinueUsed();
    // Written before the moves come: the play flow may read it while the booster runs.
    self->result_.Set(KeepPlayingResult(kContinueMoves, true, isIAPContinue ? "Purchase" : "Coins"));
    // The kContinueMoves written above is only a report; the moves themselves come from this
    // booster. Nothing here ties the two numbers together, so changing one means checking the
    // other.
    co_yield self->ResolveExtraMoves();
}

Fibers::Coroutine OutOfMovesFlow::ResolveExtraMoves() { return boosterResolver_->ResolveBooster(powers::kBoosterExtraMoves); }

Fibers::Coroutine OutOfMovesFlow::ResolveFillCatPowers() {
    // A supplied function wins whatever it returns; the current piece context is read only when
    // there is none, and then it must belong to the level being continued.
    const std::string name = fillUpTemplate_ ? fillUpTemplate_() : board::PieceContext::Current().Visuals().pindleJarFillUpBoosterLogic;
    return boosterResolver_->ResolveBoosterTemplate(name);
}

Fibers::Coroutine OutOfMovesFlow::UseSpecialContinue() { return UseSpecialContinueBody(this); }

Fibers::Coroutine OutOfMovesFlow::UseSpecialContinueBody(OutOfMovesFlow* self) {
    if (board::LevelSessionStats* stats = self->session_.Stats()) stats->IncrementSpecialContinueUsed();
    co_yield self->ResolveExtraMoves();
    co_yield self->ResolveFillCatPowers();
    // Each step is awaited before the next begins, so this one-second pause falls between the
    // fill-up and the extra boosters. It is spent even when there turn out to be no extras.
    co_yield Fibers::Wait(kSpecialContinueBoosterDelay);
    co_yield self->ResolveExtraBoosters();
    self->result_.Set(KeepPlayingResult(kContinueMoves, true, "Coins"));
}

std::vector<std::string> OutOfMovesFlow::GetExtraBoostersForSpecialContinue() const {
    return unusedBoostersQuerier_ ? unusedBoostersQuerier_->GetUnusedBoostersForLevelSession(session_) : std::vector<std::string>{};
}

Fibers::Coroutine OutOfMovesFlow::ResolveExtraBoosters() { return ResolveExtraBoostersBody(this); }

Fibers::Coroutine OutOfMovesFlow::ResolveExtraBoostersBody(OutOfMovesFlow* self) {
    // Taken once: a booster resolved here changes what the querier would answer.
    const std::vector<std::string> boosters = self->GetExtraBoostersForSpecialContinue();
    // Boosters run one at a time in the querier's order. The list is a local of the coroutine, so
    // the reference stays valid while a booster is suspended.
    for (const std::string& booster : boosters) co_yield self->ResolveExtraBooster(booster);
}

Fibers::Coroutine OutOfMovesFlow::ResolveExtraBooster(std::string item) { return boosterResolver_->ResolveBooster(std::move(item)); }

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
