// The boosters whose logic is one call into the session: moves, shield, super aim, triple queue, final power, rainbow.
#pragma once

#include "game/powers/boosters/BoosterLogic.h"

#include <string>

namespace powers {

// Each Logic's session outlives its coroutine, as BoosterLogic::Logic says.

// Adds NUMBER_OF_EXTRA_MOVES_ADDED moves and takes a finished-moves session back to play.
class ExtraMovesLogic : public BoosterLogic {
    BOOSTER_TEMPLATE(ExtraMovesLogic)
    static constexpr int NUMBER_OF_EXTRA_MOVES_ADDED = 10;
    Fibers::Coroutine Logic(board::LevelSession& session) override;
};

class FreebieExtraMovesLogic : public BoosterLogic {
    BOOSTER_TEMPLATE(FreebieExtraMovesLogic)
    static constexpr int NUMBER_OF_EXTRA_MOVES_ADDED = 2;
    Fibers::Coroutine Logic(board::LevelSession& session) override;
};

// The advertisement's and the continues' moves: the amount is set per activation.
class VariableExtraMovesLogic : public BoosterLogic {
    BOOSTER_TEMPLATE(VariableExtraMovesLogic)
    Fibers::Coroutine Logic(board::LevelSession& session) override;
    int variableExtraMoves = 1;
    // The label's text, shown from the press on.
    std::string movesAmount;
};

class ShieldBoosterLogic : public BoosterLogic {
    BOOSTER_TEMPLATE(ShieldBoosterLogic)
    Fibers::Coroutine Logic(board::LevelSession& session) override;
};

class SuperAimBoosterLogic : public BoosterLogic {
    BOOSTER_TEMPLATE(SuperAimBoosterLogic)
    Fibers::Coroutine Logic(board::LevelSession& session) override;
};

class TripleQueueBoosterLogic : public BoosterLogic {
    BOOSTER_TEMPLATE(TripleQueueBoosterLogic)
    Fibers::Coroutine Logic(board::LevelSession& session) override;
};

// Loads the all-colours power ball for one shot.
class FinalPowerBoosterLogic : public BoosterLogic {
    BOOSTER_TEMPLATE(FinalPowerBoosterLogic)
    Fibers::Coroutine Logic(board::LevelSession& session) override;
};

// Starts the rainbow show at the press, then loads the rainbow ball.
class RainbowBoosterLogic : public BoosterLogic {
    BOOSTER_TEMPLATE(RainbowBoosterLogic)
    Fibers::Coroutine Logic(board::LevelSession& session) override;
};

// Adds moves (raising the session's events) and returns a session out of moves to play.
void GiveExtraMoves(board::LevelSession& session, int moves);

}  // namespace powers
