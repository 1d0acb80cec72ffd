// IInventoryDisplayHelper: how screens draw an item: its icon on a sprite and its amount as text.
#pragma once

#include "services/economy/ports/IInventoryManager.h"

#include <string>

namespace OmbrelUI {
class UISprite;
}

namespace widgets {

// Port: filled by game/inventory/core/InventoryDisplayHelper.h; stand-in:
// tests/game/screens/widgets/frames/RewardTooltipTest.cpp.
class IInventoryDisplayHelper {
public:
    virtual ~IInventoryDisplayHelper() = default;
    virtual void SetSpriteForItem(OmbrelUI::UISprite& sprite, const economy::InventoryItem& item) = 0;
    virtual std::string GetFormattedQuantity(const economy::ItemAmount& itemAmount) = 0;
};

}  // namespace widgets
