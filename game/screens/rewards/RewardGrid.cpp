/*
 * Builds one square cell per reward from a template, lays the cells out in the item area and
 * remembers which cell shows which item. Initialize makes the cells and slots, and the slot
 * lookups then give the places from which flights start. Clear and RemoveSlotItem destroy cells
 * but leave the slots, whose references then read as empty, while EmptySlots gives the living
 * cells away. The grid's item area has to be set before Initialize, which otherwise does nothing.
 */
#include "game/screens/rewards/RewardGrid.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/RewardsPorts.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace rewards {

OmbrelUI::UISprite* RewardItem::Icon() {
    // Searched once and then kept; the true argument includes inactive children, so a hidden icon
    // is found too.
    if (!icon) icon = gameObject()->GetComponentInChildren<OmbrelUI::UISprite>(true);
    return icon.Get();
}

OmbrelUI::UILabel* RewardItem::Label() {
    if (!label) label = gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true);
    return label.Get();
}

void RewardItem::SetActive(bool active) { gameObject()->SetActive(active); }

void RewardGrid::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "rewardItemTemplate", &RewardGrid::rewardItemTemplate);
}

float RewardGrid::PreferredItemWidth() const {
    // The height serves as the width because cells are square: an area of 600 by 120 gives cells
    // of 120.
    return itemArea ? OmbrelUI::UIElementExtensions::GetElementSize(itemArea.Get()).y : 0.0f;
}

void RewardGrid::Initialize(const economy::IInventoryManager& inventoryManager, const std::vector<economy::ItemAmount>& rewards,
                            bool overridePresetColumns) {
    if (!itemArea) return;
    // Passing the area its own size keeps that size but runs its layout before the height is read
    // for the cells.
    if (OmbrelUI::UIElement* area = OmbrelUI::UIElementExtensions::GetElement(itemArea.Get())) area->SetSizeAndDoLayout(area->Size());
    // One column per reward puts them all in a single row; otherwise the grid's own column count
    // stays.
    if (overridePresetColumns) itemArea->numColums = static_cast<int>(rewards.size());
    const float side = PreferredItemWidth();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        RewardItem* cell = MakeCell(inventoryManager, rewards[i], side);
        if (!cell) continue;
        engine::Transform* cellTransform = cell->transform();
        cellTransform->SetParent(itemArea->transform(), false);
        cellTransform->SetLocalPosition({0.0f, 0.0f, 0.0f});
        cellTransform->SetLocalRotation(engine::Quaternion::identity());
        // The name is the index in rewards, so a reward left out leaves a gap: 0, 2 when the
        // second fails.
        cell->gameObject()->SetName(std::to_string(i));
        slots.push_back({cell, rewards[i]});
    }
    itemArea->Layout();
}

RewardItem* RewardGrid::MakeCell(const economy::IInventoryManager& inventoryManager, const economy::ItemAmount& reward,
                                 float side) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    engine::GameObject* made = engine && !rewardItemTemplate.empty() ? engine->Instantiate(rewardItemTemplate) : nullptr;
    auto* cell = made ? made->GetComponent<RewardItem>() : nullptr;
    if (!cell) {
        // A copy without a RewardItem is of no use here and would otherwise stay in the scene.
        if (made) engine->Destroy(made);
        return nullptr;
    }
    if (OmbrelUI::UIElement* element = OmbrelUI::UIElementExtensions::GetElement(made)) element->SetSize({side, side});
    // Metadata may be null: the sprite then keeps its name and the label shows the bare number.
    const auto metaData = inventoryManager.GetMetaData(reward.ItemId);
    if (OmbrelUI::UISprite* sprite = cell->Icon()) {
        ConfigureSprite(metaData.get(), *sprite);
        sprite->SetKeepAspect(true);
    }
    if (OmbrelUI::UILabel* text = cell->Label())
        text->SetText(metaData ? metaData->FormattedQuantity(reward.Amount) : std::to_string(reward.Amount));
    // The copy and its children take the grid's layer, since cameras are chosen by layer.
    made->SetLayerRecursively(gameObject()->layer());
    return cell;
}

engine::Vector3 RewardGrid::GetSlotPosition(const economy::InventoryItem& item) const {
    RewardItem* cell = GetSlotRewardItem(item);
    return cell ? cell->transform()->position() : engine::Vector3{};
}

RewardItem* RewardGrid::GetSlotRewardItem(const economy::InventoryItem& item) const {
    for (const RewardGridSlot& slot : slots)
        if (slot.Item.ItemId == item) return slot.RewardItem.Get();
    return nullptr;
}

void RewardGrid::RemoveSlotItem(const economy::InventoryItem& item) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return;
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot)
        if (slot->Item.ItemId == item && slot->RewardItem) engine->Destroy(slot->RewardItem->gameObject());
}

void RewardGrid::Clear() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine || !itemArea) return;
    std::vector<engine::GameObject*> children;
    engine::Transform* area = itemArea->transform();
    // The children are gathered first, so that the walk by index does not depend on when Destroy
    // takes them out.
    for (int i = 0; i < area->childCount(); ++i) children.push_back(area->GetChild(i)->gameObject());
    for (engine::GameObject* child : children) {
        child->SetActive(false);
        engine->Destroy(child);
    }
}

void RewardGrid::EmptySlots() {
    while (!slots.empty()) {
        // Copied before the erase, which would leave a reference to the front element dangling.
        RewardGridSlot slot = slots.front();
        slots.erase(slots.begin());
        if (slot.RewardItem) slot.RewardItem->transform()->SetParent(nullptr, true);
    }
}

}  // namespace rewards
