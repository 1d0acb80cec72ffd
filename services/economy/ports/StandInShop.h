// StandInShop: a catalogue of coin-priced items and a purchase helper whose purchases succeed, fail
// or stay pending as a test says.
#pragma once

#include "services/economy/ports/IShopManager.h"
#include "services/economy/ports/InMemoryInventory.h"

#include <map>
#include <vector>

namespace economy {

class StandInShop : public IShopManager, public IShopSystemHelper {
public:
    enum class Outcome { Succeed, Fail, Pending };
    struct Purchase {
        ShopItemIdentifier item;
        std::string analyticsTag;
        std::string contextName;  // "" without a context
    };

    // `inventory`, when given, pays for successful purchases in coins.
    explicit StandInShop(std::shared_ptr<InMemoryInventory> inventory = nullptr) : inventory(std::move(inventory)) {}

    // A "" button text adds the item without metadata.
    void AddItem(const ShopItemIdentifier& identifier, int coinPrice, const std::string& buyButtonText = {});
    // The store product an added item is sold as (no store prefix is set in tests, so it is the
    // item's IAP identifier); nothing for an unknown item.
    void SetFullIAPIdentifier(const ShopItemIdentifier& identifier, const std::string& fullIAPIdentifier);

    std::shared_ptr<const ShopItem> GetShopItem(const ShopItemIdentifier& identifier) const override;
    std::shared_ptr<const ShopItemMetaData> GetMetaDataForShopItem(const ShopItem& item) const override;
    // In identifier order.
    std::vector<std::shared_ptr<const ShopItem>> ShopItemsWithIAPForItems(std::string_view itemId) const override;
    std::vector<std::shared_ptr<const ShopItem>> ShopItemsWithCustomTag(std::string_view tag) const override;
    using IShopSystemHelper::TryPurchaseWithCoinsAnimation;
    Fibers::Coroutine TryPurchaseWithCoinsAnimation(std::shared_ptr<const ShopItem> item, std::string analyticsTag,
                                                   Fibers::EnumeratorResult<PurchaseResult> result,
                                                   engine::GameObject* context) override;
    // As the item form with the item of that identifier, none for an unknown one.
    Fibers::Coroutine TryPurchaseWithCoinsAnimation(const ShopItemIdentifier& identifier, std::string analyticsTag,
                                                   Fibers::EnumeratorResult<PurchaseResult> result, engine::GameObject* context) override;

    // How the next purchases end; a pending purchase waits, a frame at a time, for ResolvePending.
    Outcome outcome = Outcome::Succeed;
    void ResolvePending(bool success) { pendingResolution = success ? 1 : 0; }
    const std::vector<Purchase>& Purchases() const { return purchases; }

private:
    std::shared_ptr<InMemoryInventory> inventory;
    std::map<ShopItemIdentifier, std::shared_ptr<const ShopItem>> items;
    std::map<ShopItemIdentifier, std::shared_ptr<const ShopItemMetaData>> metaData;
    std::vector<Purchase> purchases;
    int pendingResolution = -1;  // -1 unresolved, 0 failed, 1 succeeded
};

}  // namespace economy
