// The simple boosters: each waits 0.6 s of frame time and acts once.
#include "game/powers/boosters/SimpleBoosters.h"

#include "core/fibers/FiberHelper.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/powers/boosters/RainbowEffectOnPieces.h"

namespace powers {

using Fibers::FiberHelper;

// Gives the player one-off help: extra balls, a shield, an aiming aid, a longer queue or a special
// shot. Each Logic suspends for the shared delay and then makes its change through the session or
// the game view, so a coroutine dropped during the wait leaves that change undone. The extra-moves
// boosters share this helper, which adds the balls before it puts the session back into play.
void GiveExtraMoves(board::LevelSession& session, int moves) {
    if (auto* queue = session.BallQueue()) queue->ModifyBallsLeft(moves, false);
    if (session.SessionState != board::LevelSessionState::Playing) session.SetState(board::LevelSessionState::Playing);
}

Fibers::Coroutine ExtraMovesLogic::Logic(board::LevelSession& session) {
    co_yield FiberHelper::Wait(kBoosterActDelay);
    GiveExtraMoves(session, NUMBER_OF_EXTRA_MOVES_ADDED);
}

Fibers::Coroutine FreebieExtraMovesLogic::Logic(board::LevelSession& session) {
    co_yield FiberHelper::Wait(kBoosterActDelay);
    GiveExtraMoves(session, NUMBER_OF_EXTRA_MOVES_ADDED);
}

Fibers::Coroutine VariableExtraMovesLogic::Logic(board::LevelSession& session) {
    // Set ahead of the wait so the text is there while the booster shows; 5 moves give "+5".
    movesAmount = "+" + std::to_string(variableExtraMoves);
    co_yield FiberHelper::Wait(kBoosterActDelay);
    GiveExtraMoves(session, variableExtraMoves);
}

Fibers::Coroutine ShieldBoosterLogic::Logic(board::LevelSession& session) {
    co_yield FiberHelper::Wait(kBoosterActDelay);
    session.ActivateShield();
}

Fibers::Coroutine SuperAimBoosterLogic::Logic(board::LevelSession&) {
    co_yield FiberHelper::Wait(kBoosterActDelay);
    if (gameView) gameView->ActivateSuperAim();
}

Fibers::Coroutine TripleQueueBoosterLogic::Logic(board::LevelSession& session) {
    co_yield FiberHelper::Wait(kBoosterActDelay);
    if (auto* queue = session.BallQueue()) queue->ActivateTripleQueue();
}

Fibers::Coroutine FinalPowerBoosterLogic::Logic(board::LevelSession& session) {
    co_yield FiberHelper::Wait(kBoosterActDelay);
    // The combination is set before the combo piece is loaded, so it is in place by the time that
    // shot exists. Without powers the piece is still loaded.
    if (auto* p = session.Powers())
        p->SetOverrideCombination(PowerCombination{PowerColor::Blue, PowerColor::Green, PowerColor::Red, PowerColor::Yellow});
    session.LoadSpecialShot(GamePowers::ComboPowerPieceId(), true);
}

Fibers::Coroutine RainbowBoosterLogic::Logic(board::LevelSession& session) {
    // Subscribes before the rainbow ball is loaded, so its shot cannot be missed. The returned
    // pointer can be dropped because the subscription's handler keeps the effect alive.
    RainbowEffectOnPieces::Start(session);
    co_yield FiberHelper::Wait(kBoosterActDelay);
    session.LoadSpecialShot(board::PieceId::Create<board::RainbowPiece>(board::MatchFlag::NotMatchable), true);
}

}  // namespace powers
