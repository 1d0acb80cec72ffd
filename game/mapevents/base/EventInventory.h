// How an event with levels of its own grants what it pays: the items go to the player's inventory
// tagged with the payout's analytics id.
#pragma once

#include <string>
#include <vector>

#include "core/game/ItemAmount.h"

namespace VantrelModules::MapEvents {

// Port: filled by game/boot/economy/InventoryAdapters.h (EventInventoryGrants, composed by the boot); stand-in:
// tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h (RecordingInventory).
class IEventInventory {
public:
    virtual ~IEventInventory() = default;
    virtual void AddToInventory(std::vector<game::ItemAmount> items, std::string analyticsId) = 0;
};

}  // namespace VantrelModules::MapEvents
