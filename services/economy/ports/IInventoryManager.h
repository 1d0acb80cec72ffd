// The player's inventory as every caller sees it: amounts (stored less reserved), the change
// routine's entry points, change and reservation events, and item metadata.
#pragma once

#include "core/game/ItemAmount.h"
#include "engine/scene/Event.h"
#include "services/economy/ports/InventoryItem.h"

#include <memory>
#include <optional>
#include <string>

namespace economy {

// Compatibility names of the three ids most callers read.
inline const InventoryItem kCoin = InventoryItem::Coin;
inline const InventoryItem kLife = InventoryItem::Life;
inline const InventoryItem kTournamentLife = InventoryItem::TournamentLife;

// An item id and an amount ({"Type", "Amount"}; older clients wrote "ItemId").
using ItemAmount = game::ItemAmount;

// One effective change of an amount.
struct ItemChangeInfo {
    InventoryItem Item;
    // Added (positive) or taken (negative), after the floor at zero.
    int ChangeByAmount = 0;
    // The analytics tag: a shop product bought or a cause ("mergeFromCloud"). None keeps the change
    // out of analytics; the empty text is logged like any other.
    std::optional<std::string> ProductOrCause = std::nullopt;
    // Of an in-app purchase only.
    std::optional<std::string> PurchaseSessionId = std::nullopt;
    std::optional<std::string> TransactionId = std::nullopt;
};

enum class QuantityFormat { Units = 0, Seconds = 1 };

// An item's metadata asset (asset name = item id).
struct InventoryItemMetaData {
    virtual ~InventoryItemMetaData() = default;
    void SetName(std::string name) { Id = InventoryItem(std::move(name)); }

    InventoryItem Id;
    std::string title;
    std::string description;
    std::string iconSpriteName;
    QuantityFormat quantityFormat = QuantityFormat::Units;

    // "" for 0 or less; Units: "x3"; Seconds: hours, minutes and seconds that are not 0
    // ("1h30m", "59s", "1h1m1s"), each unit letter through the localisation when it is set up.
    std::string FormattedQuantity(int amount) const;
};

// Port: filled by game/inventory/core/InventoryManager.h (composed by the boot); stand-in:
// InMemoryInventory.h here.
class IInventoryManager {
public:
    using Tag = std::optional<std::string>;

    virtual ~IInventoryManager() = default;
    // Raised once per effective change, with the change made; never with null from the inventory
    // (a stand-in may raise null for a change without item information).
    virtual engine::EventView<const ItemChangeInfo*> InventoryChanged() = 0;
    // Raised with the item whose reservation changed.
    virtual engine::EventView<const InventoryItem&> InventoryReserveChanged() = 0;
    virtual int Lives() const { return GetAmount(InventoryItem::Life); }
    virtual int Coins() const { return GetAmount(InventoryItem::Coin); }
    // Adds `amount` (a negative amount takes, never below 0).
    virtual void Add(const InventoryItem& item, int amount, const Tag& analyticsTag) = 0;
    virtual void Add(const InventoryItem& item, int amount, const Tag& analyticsTag, const Tag& purchaseSessionId,
                     const Tag& transactionId) = 0;
    // The stored amount less what is reserved; 0 for an item never held.
    virtual int GetAmount(const InventoryItem& item) const = 0;
    // Leaves `newAmount` stored (0 for a negative one).
    virtual void SetAmount(const InventoryItem& item, int newAmount, const Tag& analyticsTag) = 0;
    // Takes `amount`, at most what is stored (a negative amount adds).
    virtual void Consume(const InventoryItem& item, int amount, const Tag& analyticsTag) = 0;
    virtual void ConsumeCoins(int amount, const Tag& analyticsTag) = 0;
    // None for an item without metadata.
    virtual std::shared_ptr<const InventoryItemMetaData> GetMetaData(const InventoryItem& item) const = 0;
};

}  // namespace economy
