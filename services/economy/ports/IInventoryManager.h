// The player's inventory as screens read it: amounts, coins and lives, change events and item metadata.
#pragma once

#include "engine/scene/Event.h"

#include <memory>
#include <string>

namespace economy {

// An item id, e.g. "Coin", "Life", "BoosterShield".
using InventoryItem = std::string;

inline const InventoryItem kCoin = "Coin";
inline const InventoryItem kLife = "Life";
inline const InventoryItem kTournamentLife = "TournamentLife";

struct ItemAmount {
    std::string ItemId;
    int Amount = 0;
};

struct ItemChangeInfo {
    InventoryItem Item;
    int ChangeByAmount = 0;  // negative for a loss
};

enum class QuantityFormat { Units = 0, Seconds = 1 };

struct InventoryItemMetaData {
    virtual ~InventoryItemMetaData() = default;
    std::string iconSpriteName;
    QuantityFormat quantityFormat = QuantityFormat::Units;
    // The amount in decimal for Units; "<m>m" or "<h>h" for Seconds.
    std::string FormattedQuantity(int amount) const;
};

// Port: filled by the inventory of the rewards subsystem (not built yet); stand-ins: InMemoryInventory.h here,
// game/inventory/StoredInventory.h (composed by the boot).
class IInventoryManager {
public:
    virtual ~IInventoryManager() = default;
    virtual int GetAmount(const InventoryItem& item) const = 0;
    int Coins() const { return GetAmount(kCoin); }
    int Lives() const { return GetAmount(kLife); }
    // Raised after every change of an amount; a null argument is a change without item information.
    virtual engine::EventView<const ItemChangeInfo*> InventoryChanged() = 0;
    // Raised when the amount reserved of an item changes; "" for a change of every item.
    virtual engine::EventView<const InventoryItem&> InventoryReserveChanged() = 0;
    // None for an item without metadata.
    virtual std::shared_ptr<const InventoryItemMetaData> GetMetaData(const InventoryItem& item) const = 0;
};

}  // namespace economy
