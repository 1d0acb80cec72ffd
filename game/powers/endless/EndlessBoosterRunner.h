// Plays the in-level bonuses of endless checkpoints through the booster framework.
#pragma once

#include "game/powers/boosters/BoosterLogic.h"
#include "game/powers/endless/EndlessChallengePorts.h"

namespace powers {

class SessionEndlessBoosterRunner : public IEndlessBoosterRunner {
public:
    // The session and the view outlive the runner; the view may be none.
    SessionEndlessBoosterRunner(board::LevelSession& session, IBoosterGameView* gameView, BoosterEnvironment env)
        : session_(session), gameView_(gameView), env_(env) {}

    // A template the catalog lacks is skipped.
    Fibers::Coroutine ResolveBooster(EndlessChallengeBonusInfo booster) override;

private:
    board::LevelSession& session_;
    IBoosterGameView* gameView_;
    BoosterEnvironment env_;
};

}  // namespace powers
