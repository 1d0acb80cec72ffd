/*
 * Looks up an item's metadata in the inventory to put its icon on a sprite or turn an amount into
 * text, with a fallback for items that have none.
 */
#include "game/inventory/core/InventoryDisplayHelper.h"

#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/UISprite.h"

#include <stdexcept>

namespace VantrelModules::Inventory {

InventoryDisplayHelper::InventoryDisplayHelper(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {
    if (!inventory_) throw std::invalid_argument("InventoryDisplayHelper needs the inventory");
}

void InventoryDisplayHelper::SetSpriteForItem(OmbrelUI::UISprite& sprite, const economy::InventoryItem& item) {
    const std::shared_ptr<const economy::InventoryItemMetaData> metaData = inventory_->GetMetaData(item);
    if (!metaData) return;
    // Without a default atlas the sprite keeps the one it has, and the icon name and aspect are
    // still set.
    if (auto atlas = OmbrelUI::UIAtlas::Default()) sprite.SetAtlas(std::move(atlas));
    sprite.SetSpriteName(metaData->iconSpriteName);
    sprite.SetKeepAspect(true);
}

std::string InventoryDisplayHelper::GetFormattedQuantity(const economy::ItemAmount& itemAmount) {
    const std::shared_ptr<const economy::InventoryItemMetaData> metaData = inventory_->GetMetaData(itemAmount.ItemId);
    // The metadata decides how its amounts read; without it, an amount of 5 is simply "5".
    return metaData ? metaData->FormattedQuantity(itemAmount.Amount) : std::to_string(itemAmount.Amount);
}

}  // namespace VantrelModules::Inventory
