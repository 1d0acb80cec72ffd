/*
 * Takes one shield offer from the calming board to its outcome: a declined offer fails the
 * session, an accepted one resolves the shield and sets the session playing again. The outcome
 * leaves through the session's state and through the shared result, which is written only when the
 * player continues. Both coroutines work on a plain pointer to the flow, so it has to outlive
 * them.
 */
#include "game/flow/continues/DeathTriggeredFlow.h"

#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/flow/continues/OutOfMovesFlow.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/powers/boosters/BoosterItems.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

DeathTriggeredFlow::DeathTriggeredFlow(board::LevelSession& session, IDeathTriggeredControllersFactory& controllersFactory,
                                       IShownGameView& gameView, std::unique_ptr<BoosterResolver> boosterResolver,
                                       Fibers::EnumeratorResult<KeepPlayingResult> result)
    : session_(session),
      controllersFactory_(controllersFactory),
      gameView_(gameView),
      boosterResolver_(std::move(boosterResolver)),
      result_(std::move(result)) {
    // The member is tested, not the parameter, which is null once moved from.
    if (!boosterResolver_) throw std::invalid_argument("DeathTriggeredFlow needs a booster resolver");
}

// Defined here because the header only declares BoosterResolver, and deleting it through the
// unique_ptr needs the full type.
DeathTriggeredFlow::~DeathTriggeredFlow() = default;

Fibers::Coroutine DeathTriggeredFlow::Run() { return RunBody(this); }

Fibers::Coroutine DeathTriggeredFlow::RunBody(DeathTriggeredFlow* self) {
    co_yield self->gameView_.WaitForBoardEffects();
    // This local keeps the controller alive across the yield below, as the controller's coroutine
    // holds only a raw pointer to it.
    const std::shared_ptr<DeathTriggeredViewController> controller = self->controllersFactory_.CreateDeathTriggeredViewController();
    if (!controller) throw std::logic_error("DeathTriggeredFlow: the factory made no death-triggered view controller");
    Fibers::EnumeratorResult<DeathTriggeredViewController::ClosingResult> closing;
    co_yield controller->ShowView(closing);
    if (closing.value().shouldContinue) {
        co_yield self->ResolveContinue();
    } else {
        self->session_.SetState(board::LevelSessionState::Failed);
    }
}

Fibers::Coroutine DeathTriggeredFlow::ResolveContinue() { return ResolveContinueBody(this); }

Fibers::Coroutine DeathTriggeredFlow::ResolveContinueBody(DeathTriggeredFlow* self) {
    board::LevelSession& session = self->session_;
    // The shield is resolved before the session resumes, so play does not go on without it.
    co_yield self->boosterResolver_->ResolveBooster(powers::kBoosterShield);
    session.ResetDeathTriggeredAfterPurchaseAndResume();
    const board::GameBallQueue* queue = session.BallQueue();
    // A missing queue counts as empty. With 3 balls left the result carries 0 moves and no moves
    // booster runs; with 0 left it carries 10 and the booster runs.
    const bool queueEmpty = !queue || queue->BallsLeft() <= 0;
    // Written before the balls come: the play flow may read it while the booster runs.
    self->result_.Set(KeepPlayingResult(queueEmpty ? kContinueMoves : 0, true, kContinueType));
    if (queueEmpty) co_yield self->boosterResolver_->ResolveBooster(powers::kBoosterExtraMoves);
    // Comes after both boosters, so the session is not set to Playing while one is still being
    // resolved.
    session.SetState(board::LevelSessionState::Playing);
    if (board::LevelSessionStats* stats = session.Stats()) stats->IncrementConinueAfterDeathWithShieldUsed();
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
