/*
 * Keeps, for each item, a list of the places on screen where its sprites can land, fed by the UI
 * controller's view events. When a view is created, its active targets are appended to the lists;
 * when it is destroyed, they are taken out again. A lookup answers with the last entry of the
 * item's list, so a view opened on top takes over from the one below until it goes.
 */
#include "game/screens/rewards/RewardArea.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectCast.h"
#include "game/screens/flows/IUIController.h"
#include "ui/toolkit/views/UIView.h"

#include <algorithm>

namespace rewards {

void InventoryCollectTarget::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "TypeToCollect", &InventoryCollectTarget::TypeToCollect);
}

InventoryCollectTarget* RewardAreaModel::GetTargetPosition(const economy::InventoryItem& item) {
    const auto found = targetStacks.find(item);
    // No key means no target; a key that is present has a non-empty list, which back() below
    // relies on.
    if (found == targetStacks.end()) return nullptr;
    // A destroyed target's object is gone: it counts as no target.
    return found->second.back().Get();
}

void RewardAreaModel::RegisterTarget(InventoryCollectTarget& target) {
    // The subscript may create an empty list, but the target is then added at once, so no empty
    // list stays behind.
    auto& stack = targetStacks[target.TypeToCollect];
    if (std::find(stack.begin(), stack.end(), engine::Ref<InventoryCollectTarget>(&target)) == stack.end())
        stack.emplace_back(&target);
}

void RewardAreaModel::UnregisterTarget(InventoryCollectTarget& target) {
    // The list is found by the target's present TypeToCollect, so that field must not change while
    // the target is registered.
    const auto found = targetStacks.find(target.TypeToCollect);
    if (found == targetStacks.end()) return;
    auto& stack = found->second;
    const auto entry = std::find(stack.begin(), stack.end(), engine::Ref<InventoryCollectTarget>(&target));
    if (entry == stack.end()) return;
    // Removing the last entry drops the whole key, which keeps back() valid in GetTargetPosition.
    if (stack.size() > 1)
        stack.erase(entry);
    else
        targetStacks.erase(found);
}

namespace {

// The targets on active objects among the view's object and its descendants.
std::vector<InventoryCollectTarget*> TargetsOf(OmbrelUI::IUIView* view) {
    auto* component = engine::ObjectCast<engine::Component>(view);
    if (!component || !component->gameObject()) return {};
    return component->gameObject()->GetComponentsInChildren<InventoryCollectTarget>(false);
}

}  // namespace

RewardAreaController::RewardAreaController(screens::IUIController& uiController,
                                           std::shared_ptr<IRewardAreaModel> rewardAreaModel)
    : rewardAreaModel(std::move(rewardAreaModel)) {
    created = uiController.ViewCreated().Subscribe([this](OmbrelUI::IUIView* view) { OnViewCreated(view); });
    destroyed = uiController.ViewDestroyed().Subscribe([this](OmbrelUI::IUIView* view) { OnViewDestroyed(view); });
}

void RewardAreaController::OnViewCreated(OmbrelUI::IUIView* view) {
    for (InventoryCollectTarget* target : TargetsOf(view)) rewardAreaModel->RegisterTarget(*target);
}

void RewardAreaController::OnViewDestroyed(OmbrelUI::IUIView* view) {
    for (InventoryCollectTarget* target : TargetsOf(view)) rewardAreaModel->UnregisterTarget(*target);
}

}  // namespace rewards
