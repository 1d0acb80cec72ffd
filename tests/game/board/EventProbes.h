// Raising an owner's events from a test that stands in for the owner: the session's next move,
// a turn completing, a flight starting, the cannon's aim and a resolve state's rounds. The events are protected, so
// each probe names the member through a class derived from the owner (never instantiated).
#pragma once

#include "game/board/aim/GameCannon.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/turn/TurnLogic.h"

#include <vector>

namespace board::testing {

struct SessionEvents : LevelSession {
    static void RaiseNextMovePrepared(LevelSession& session) { (session.*&SessionEvents::nextMovePrepared_)(); }
};

struct TurnLogicEvents : ITurnLogic {
    static void RaiseTurnCompleted(ITurnLogic& turn) { (turn.*&TurnLogicEvents::turnCompleted_)(); }
};

struct TurnEvents : TurnLogic {
    static void RaiseShotMovementStarted(TurnLogic& turn, FWPiece* piece, const InterceptAction& intercept) {
        (turn.*&TurnEvents::shotMovementStarted_)(piece, intercept);
    }
};

struct CannonEvents : GameCannon {
    static void RaiseAimingStarted(GameCannon& cannon) { (cannon.*&CannonEvents::aimingStarted_)(cannon.CurrentAimingState()); }
    static void RaiseAimingEnded(GameCannon& cannon) { (cannon.*&CannonEvents::aimingEnded_)(cannon.CurrentAimingState()); }
};

struct ResolveStateEvents : ResolveState {
    static void RaiseAllHitsApplied(ResolveState& state, const std::vector<HitMark>& marks) {
        (state.*&ResolveStateEvents::allHitsApplied_)(marks);
    }
};

}  // namespace board::testing
