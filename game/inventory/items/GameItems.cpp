/*
 * Routes granted items to the handlers that can deliver them, and offers helpers for lists of item
 * amounts. The registry reports what no handler supports, then passes the full list on, and each
 * handler picks out its own entries. The inventory handler turns its entries into Add calls that
 * carry the purchase's details along.
 */
#include "game/inventory/items/GameItems.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/console/StackTrace.h"
#include "runtime/json/JsonAttributes.h"
#include "services/analytics/events/ClientErrorEvent.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::GameItems {

void SupportedGameItemsRegistry::RegisterSupportedGameItems(std::shared_ptr<ISupportedGameItems> supportedGameItems) {
    if (!supportedGameItems) throw std::invalid_argument("RegisterSupportedGameItems needs a handler");
    // Compares pointers, so it catches the same object twice but not two separate handlers that
    // support the same item type; those would both deliver.
    if (std::find(handlers_.begin(), handlers_.end(), supportedGameItems) != handlers_.end())
        throw std::invalid_argument("This game items handler is registered already: it would deliver every list twice");
    handlers_.push_back(std::move(supportedGameItems));
}

void SupportedGameItemsRegistry::GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) {
    if (items.empty()) return;
    for (const GameItem& item : items) {
        const bool supported = std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& handler) { return handler->IsItemSupported(item); });
        // An unsupported item is only reported. It stays in the list, and the other items are
        // still delivered.
        if (supported || !analytics_) continue;
        VantrelModules::Analytics::ClientErrorEvent event("GameItemNotSupported", engine::CaptureStackTrace(1), std::nullopt,
                                                          "GameItem With Type=" + item.ItemType + " and Id=" + item.ItemId + " is not supported.");
        analytics_->LogEvent(event);
    }
    // A copy: a handler may register another while it delivers.
    const std::vector<std::shared_ptr<ISupportedGameItems>> handlers = handlers_;
    // A handler registered during this loop gets its first items with the next list, since the
    // copy was taken before.
    for (const auto& handler : handlers) handler->GiveItems(items, info);
}

InventorySupportedGameItems::InventorySupportedGameItems(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {
    if (!inventory_) throw std::invalid_argument("InventorySupportedGameItems needs the inventory");
}

void InventorySupportedGameItems::GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) {
    // One Add per entry: two entries with the same id make two inventory changes, not one summed
    // change.
    for (const GameItem& item : items)
        if (IsItemSupported(item)) inventory_->Add(item.ItemId, item.Amount, info.AnalyticsTag, info.SessionId, info.TransactionDataId);
}

namespace ItemPackageExtensions {

int GetAmount(const std::vector<economy::ItemAmount>& items, std::string_view itemId) {
    // Stops at the first match. For a list with 2 and then 3 of the same id the answer is 2; pass
    // the list through GetMergedItems first to get 5.
    const auto found = std::find_if(items.begin(), items.end(), [&](const economy::ItemAmount& entry) { return entry.ItemId == itemId; });
    return found == items.end() ? 0 : found->Amount;
}

std::vector<economy::ItemAmount> GetMergedItems(const std::vector<economy::ItemAmount>& items) {
    std::vector<economy::ItemAmount> merged;
    for (const economy::ItemAmount& entry : items) {
        const auto found = std::find_if(merged.begin(), merged.end(), [&](const economy::ItemAmount& m) { return m.ItemId == entry.ItemId; });
        // Works on a copy of the entry, so the caller's list stays unchanged. For example a:2,
        // b:1, a:3 becomes a:5, b:1.
        if (found == merged.end()) merged.push_back(entry);
        else found->Amount += entry.Amount;
    }
    return merged;
}

}  // namespace ItemPackageExtensions

void DescribeGameItems(core::reflection::Registry& registry) {
    registry.Class<GameItem>()
        .Constructor<>()
        .Property("ItemType", &GameItem::ItemType, JsonSerializable("itemType"))
        .Property("ItemId", &GameItem::ItemId, JsonSerializable("itemId"))
        .Property("Amount", &GameItem::Amount, JsonSerializable("amount"));
    // The package's key is "Items" with a capital, unlike the lower-case first letters of
    // GameItem's keys.
    registry.Class<ItemPackage>().Constructor<>().Property("Items", &ItemPackage::Items, JsonSerializable("Items"));
}

}  // namespace VantrelModules::GameItems
