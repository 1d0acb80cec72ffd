// The stand-in catalogue and its steerable purchases.
#include "services/economy/ports/StandInShop.h"

#include "engine/scene/GameObject.h"

namespace economy {

void StandInShop::AddItem(const ShopItemIdentifier& identifier, int coinPrice, const std::string& buyButtonText) {
    auto item = std::make_shared<ShopItem>();
    item->Identifier = identifier;
    item->Type = "Coins";
    item->CurrencyPrice = coinPrice;
    items[identifier] = item;
    if (buyButtonText.empty()) {
        metaData.erase(identifier);
    } else {
        auto data = std::make_shared<FWShopItemMetaData>();
        data->BuyButtonText = buyButtonText;
        metaData[identifier] = data;
    }
}

void StandInShop::SetFullIAPIdentifier(const ShopItemIdentifier& identifier, const std::string& fullIAPIdentifier) {
    const auto found = items.find(identifier);
    if (found == items.end()) return;
    auto item = std::make_shared<ShopItem>(*found->second);
    item->FullIAPIdentifier = fullIAPIdentifier;
    found->second = item;
}

std::shared_ptr<const ShopItem> StandInShop::GetShopItem(const ShopItemIdentifier& identifier) const {
    const auto found = items.find(identifier);
    return found == items.end() ? nullptr : found->second;
}

std::shared_ptr<const ShopItemMetaData> StandInShop::GetMetaDataForShopItem(const ShopItem& item) const {
    const auto found = metaData.find(item.Identifier);
    return found == metaData.end() ? nullptr : found->second;
}

Fibers::Coroutine StandInShop::TryPurchaseWithCoinsAnimation(std::shared_ptr<const ShopItem> item, std::string analyticsTag,
                                                            Fibers::EnumeratorResult<PurchaseResult> result,
                                                            engine::GameObject* context) {
    purchases.push_back({item ? item->Identifier : std::string(), analyticsTag, context ? context->name() : std::string()});
    bool success = outcome == Outcome::Succeed;
    if (outcome == Outcome::Pending) {
        pendingResolution = -1;
        while (pendingResolution < 0) co_yield nullptr;
        success = pendingResolution == 1;
    }
    // A purchase the player cannot pay for fails like any other.
    if (success && item && inventory) {
        if (inventory->Coins() < item->CurrencyPrice) success = false;
        else inventory->Add(kCoin, -item->CurrencyPrice);
    }
    result.value().Success = success && item != nullptr;
}

}  // namespace economy
