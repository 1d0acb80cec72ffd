// InventoryDisplayHelper: an item's icon on a sprite and its amount as text, from its metadata.
#pragma once

#include "game/screens/widgets/frames/IInventoryDisplayHelper.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>

namespace VantrelModules::Inventory {

class InventoryDisplayHelper final : public widgets::IInventoryDisplayHelper {
public:
    // std::invalid_argument without the inventory.
    explicit InventoryDisplayHelper(std::shared_ptr<economy::IInventoryManager> inventory);

    // The default atlas and the metadata's icon, keeping the aspect; an item without metadata
    // leaves the sprite as it is.
    void SetSpriteForItem(OmbrelUI::UISprite& sprite, const economy::InventoryItem& item) override;
    // The metadata's quantity text; the plain number for an item without metadata.
    std::string GetFormattedQuantity(const economy::ItemAmount& itemAmount) override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
};

}  // namespace VantrelModules::Inventory
