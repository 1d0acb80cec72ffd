// Game items: what purchases and campaign rewards grant, by delivering kind ("Inventory" items go
// into the inventory; features with goods of their own deliver theirs), and the registry that hands
// every list to all the delivering handlers.
#pragma once

#include "services/analytics/events/IAnalytics.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::GameItems {

struct GameItem {
    static constexpr std::string_view QualifiedName = "VantrelModules.GameItems.GameItem";
    std::string ItemType;  // "itemType": the delivering kind
    std::string ItemId;    // "itemId": for inventory items, the item id
    int Amount = 0;        // "amount"
    bool operator==(const GameItem&) const = default;
};

// Travels with a list of game items; not stored.
struct PurchaseInfoDto {
    // The cause recorded with inventory changes.
    std::optional<std::string> AnalyticsTag;
    // Of an in-app purchase only.
    std::optional<std::string> TransactionDataId;
    std::optional<std::string> SessionId;
};

class ISupportedGameItems {
public:
    virtual ~ISupportedGameItems() = default;
    virtual bool IsItemSupported(const GameItem& item) = 0;
    // Delivers the items of the list that it supports, ignores the others.
    virtual void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) = 0;
};

class ISupportedGameItemsRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GameItems.ISupportedGameItemsRegistry";
    virtual ~ISupportedGameItemsRegistry() = default;
    virtual void RegisterSupportedGameItems(std::shared_ptr<ISupportedGameItems> supportedGameItems) = 0;
    virtual void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) = 0;
};

class SupportedGameItemsRegistry final : public ISupportedGameItemsRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GameItems.SupportedGameItemsRegistry";
    // Without analytics, unsupported items are dropped without a report.
    explicit SupportedGameItemsRegistry(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics_(std::move(analytics)) {}

    // Appends the handler. std::invalid_argument for none, and for one already registered: a list
    // would be delivered twice.
    void RegisterSupportedGameItems(std::shared_ptr<ISupportedGameItems> supportedGameItems) override;
    // Reports every item no handler supports ("GameItemNotSupported"), then hands the whole list to
    // every handler in registration order. An empty list does nothing.
    void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
    std::vector<std::shared_ptr<ISupportedGameItems>> handlers_;
};

// Delivers "Inventory" items (exactly that, case counts) into the inventory, with the info's tag,
// purchase session and transaction.
class InventorySupportedGameItems final : public ISupportedGameItems {
public:
    static constexpr std::string_view kInventoryType = "Inventory";
    // std::invalid_argument without the inventory.
    explicit InventorySupportedGameItems(std::shared_ptr<economy::IInventoryManager> inventory);
    bool IsItemSupported(const GameItem& item) override { return item.ItemType == kInventoryType; }
    void GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
};

// A named list of item amounts in configuration ("Items").
struct ItemPackage {
    static constexpr std::string_view QualifiedName = "VantrelModules.GameItems.ItemPackage";
    std::vector<economy::ItemAmount> Items;
    // Entry by entry, in order, amounts included.
    bool operator==(const ItemPackage&) const = default;
};

namespace ItemPackageExtensions {
// The amount of the first entry with that id; 0 without one.
int GetAmount(const std::vector<economy::ItemAmount>& items, std::string_view itemId);
// One entry per id, in order of first appearance, with the sum of that id's amounts.
std::vector<economy::ItemAmount> GetMergedItems(const std::vector<economy::ItemAmount>& items);
}  // namespace ItemPackageExtensions

// GameItem's and ItemPackage's JSON forms.
void DescribeGameItems(core::reflection::Registry& registry);

}  // namespace VantrelModules::GameItems
