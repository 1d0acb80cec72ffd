// Endless bonuses as booster runs: the template's logic, with a variable extra-moves amount set.
#include "game/powers/endless/EndlessBoosterRunner.h"

#include "game/powers/boosters/SimpleBoosters.h"

#include <memory>

namespace powers {

Fibers::Coroutine SessionEndlessBoosterRunner::ResolveBooster(EndlessChallengeBonusInfo booster) {
    std::unique_ptr<BoosterLogic> logic = env_.catalog ? env_.catalog->Instantiate(booster.logicPrefab) : nullptr;
    if (!logic) co_return;
    if (auto* moves = dynamic_cast<VariableExtraMovesLogic*>(logic.get())) moves->variableExtraMoves = booster.variableExtraMoves;
    co_yield BoosterLogic::ResolveBooster(std::move(logic), session_, gameView_);
}

}  // namespace powers
