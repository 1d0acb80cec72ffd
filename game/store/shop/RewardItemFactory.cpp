/*
 * Turns an item and its amount into a reward cell in the scene. The item's type selects the
 * template, and the inventory's display helper then supplies icon and quantity text.
 */
#include "game/store/shop/RewardItemFactory.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/core/InventoryDisplayHelper.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <stdexcept>

namespace VantrelModules::Shop {

RewardItemFactory::RewardItemFactory(std::shared_ptr<economy::IInventoryManager> inventory,
                                     std::shared_ptr<Fablewick::IUnlimitedItemsProvider> unlimitedItems)
    : inventory_(std::move(inventory)), unlimitedItems_(std::move(unlimitedItems)) {
    // Checked once here, so the methods below can use both without testing them again.
    if (!inventory_ || !unlimitedItems_) throw std::invalid_argument("RewardItemFactory needs the inventory and the unlimited items");
}

engine::GameObject* RewardItemFactory::CreateBoosterItem(const economy::ItemAmount& item, engine::Transform* parent) const {
    return ConstructSprite(item.ItemId, item.Amount, parent);
}

// Returns null if no cell could be instantiated, so callers must check. Icon and label are each
// optional: a template that lacks one still gives a usable cell.
engine::GameObject* RewardItemFactory::ConstructSprite(const std::string& item, int amount, engine::Transform* parent) const {
    const std::string_view source = unlimitedItems_->IsUnlimitedType(item) ? kUnlimitedItemTemplate : kItemTemplate;
    engine::GameObject* cell = engine::Engine::Current().Instantiate(source, parent);
    if (!cell) return nullptr;
    // Both templates get the same name, so the cell's name does not tell whether the item is
    // unlimited.
    cell->SetName(std::string(kCellName));
    Inventory::InventoryDisplayHelper display(inventory_);
    if (auto* icon = cell->GetComponentInChildren<OmbrelUI::UISprite>(true)) display.SetSpriteForItem(*icon, item);
    if (auto* label = cell->GetComponentInChildren<OmbrelUI::UILabel>(true)) label->SetText(GetFormattedAmount({item, amount}));
    return cell;
}

std::string RewardItemFactory::GetFormattedAmount(const economy::ItemAmount& item) const {
    return Inventory::InventoryDisplayHelper(inventory_).GetFormattedQuantity(item);
}

}  // namespace VantrelModules::Shop
