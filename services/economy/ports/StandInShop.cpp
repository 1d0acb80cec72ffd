// The stand-in catalogue and its steerable purchases.
#include "services/economy/ports/StandInShop.h"

#include "engine/scene/GameObject.h"

namespace economy {

// Adding an identifier a second time replaces its item whole, so an IAP identifier set before has
// to be set again.
void StandInShop::AddItem(const ShopItemIdentifier& identifier, int coinPrice, const std::string& buyButtonText) {
    auto item = std::make_shared<ShopItem>();
    item->Type = identifier;
    item->CurrencyPrice = coinPrice;
    items[identifier] = item;
    if (buyButtonText.empty()) {
        // Drops metadata left by an earlier add of the same identifier, so GetMetaDataForShopItem
        // gives null instead of the old text.
        metaData.erase(identifier);
    } else {
        auto data = std::make_shared<FWShopItemMetaData>();
        data->buyButtonText = buyButtonText;
        metaData[identifier] = data;
    }
}

void StandInShop::SetFullIAPIdentifier(const ShopItemIdentifier& identifier, const std::string& fullIAPIdentifier) {
    const auto found = items.find(identifier);
    if (found == items.end()) return;
    // Items are handed out as shared const pointers, so the change goes into a copy that replaces
    // the map entry. Pointers given out earlier keep the old identifier.
    auto item = std::make_shared<ShopItem>(*found->second);
    item->IAPIdentifier = fullIAPIdentifier;
    found->second = item;
}

std::shared_ptr<const ShopItem> StandInShop::GetShopItem(const ShopItemIdentifier& identifier) const {
    const auto found = items.find(identifier);
    return found == items.end() ? nullptr : found->second;
}

std::shared_ptr<const ShopItemMetaData> StandInShop::GetMetaDataForShopItem(const ShopItem& item) const {
    // The lookup goes by the item's Type, not its address, so an item replaced since still finds
    // the current metadata.
    const auto found = metaData.find(item.Type);
    return found == metaData.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<const ShopItem>> StandInShop::ShopItemsWithIAPForItems(std::string_view itemId) const {
    std::vector<std::shared_ptr<const ShopItem>> found;
    for (const auto& [identifier, item] : items)
        if (!item->IAPIdentifier.empty() && item->Amount(itemId) > 0) found.push_back(item);
    return found;
}

// Matches by substring: the tag "sale" also finds an item tagged "presale", and an empty tag finds
// every item whose CustomTag is not empty.
std::vector<std::shared_ptr<const ShopItem>> StandInShop::ShopItemsWithCustomTag(std::string_view tag) const {
    std::vector<std::shared_ptr<const ShopItem>> found;
    for (const auto& [identifier, item] : items)
        if (!item->CustomTag.empty() && item->CustomTag.find(tag) != std::string::npos) found.push_back(item);
    return found;
}

Fibers::Coroutine StandInShop::TryPurchaseWithCoinsAnimation(const ShopItemIdentifier& identifier, std::string analyticsTag,
                                                            Fibers::EnumeratorResult<PurchaseResult> result, engine::GameObject* context) {
    // This is a plain function, not a coroutine: the identifier is looked up at the call, so the
    // reference need not outlive it. The item then travels by value in the other overload's
    // coroutine.
    return TryPurchaseWithCoinsAnimation(GetShopItem(identifier), std::move(analyticsTag), std::move(result), context);
}

Fibers::Coroutine StandInShop::TryPurchaseWithCoinsAnimation(std::shared_ptr<const ShopItem> item, std::string analyticsTag,
                                                            Fibers::EnumeratorResult<PurchaseResult> result,
                                                            engine::GameObject* context) {
    // Logged before the outcome is known, so failed and still pending attempts appear in Purchases
    // too. The context is used here only, for its name, and not after a yield.
    purchases.push_back({item ? item->Type.ToString() : std::string(), analyticsTag, context ? context->name() : std::string()});
    bool success = outcome == Outcome::Succeed;
    if (outcome == Outcome::Pending) {
        // Clears the answer to an earlier purchase, so ResolvePending counts only when called
        // after this point. The field is shared by all purchases that wait.
        pendingResolution = -1;
        while (pendingResolution < 0) co_yield nullptr;
        success = pendingResolution == 1;
    }
    // A purchase the player cannot pay for fails like any other.
    if (success && item && inventory) {
        // With a price of 50, 49 coins fail and nothing is taken, while exactly 50 pass and -50 is
        // added. Without an inventory this whole step is skipped and the purchase succeeds unpaid.
        if (inventory->Coins() < item->CurrencyPrice) success = false;
        else inventory->Add(kCoin, -item->CurrencyPrice);
    }
    // Set only once the wait is over. An unknown item fails even under Outcome::Succeed, and no
    // coins were touched for it.
    result.value().Success = success && item != nullptr;
}

}  // namespace economy
