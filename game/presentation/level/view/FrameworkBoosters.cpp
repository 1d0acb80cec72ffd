/*
 * Forwards booster requests to the shared booster logic with an environment that points at this
 * object's own catalog and refund, so the object must outlive the coroutines it returns.
 */
#include "game/presentation/level/view/FrameworkBoosters.h"

#include "game/powers/boosters/BoosterItems.h"

namespace gameview {

FrameworkBoosters::FrameworkBoosters(std::shared_ptr<powers::IBoosterRefund> refund) : refund_(std::move(refund)) {
    // Filled once, before Environment() can hand out the catalog's address.
    powers::RegisterBoosterTemplates(catalog_);
}

Fibers::Coroutine FrameworkBoosters::ResolveBooster(board::InventoryItem item, board::LevelSession& session, powers::IBoosterGameView* view) {
    return powers::BoosterLogic::ResolveBooster(std::move(item), session, view, Environment());
}

Fibers::Coroutine FrameworkBoosters::ResolveBoosterTemplate(std::string name, board::LevelSession& session, powers::IBoosterGameView* view) {
    return powers::BoosterLogic::ResolveBoosterTemplate(std::move(name), session, view, Environment());
}

Fibers::Coroutine FrameworkBoosters::ResolveExtraMoves(board::InventoryItem item, board::LevelSession& session, powers::IBoosterGameView* view,
                                                       int amount) {
    // For an activated "BoosterExtraMoves" with amount 5, GameView passes "VariableExtraMoves" as
    // the item and 5 as the amount.
    return powers::BoosterLogic::ResolveExtraMoves(std::move(item), session, view, Environment(), amount);
}

}  // namespace gameview
