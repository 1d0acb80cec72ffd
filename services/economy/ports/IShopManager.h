// The shop as screens read it: items with their coin prices and metadata, and coin purchases.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {
class GameObject;
}

namespace economy {

using ShopItemIdentifier = std::string;

struct ShopItem {
    ShopItemIdentifier Identifier;
    std::string Type;
    int CurrencyPrice = 0;  // coins
    std::string PartialIAPIdentifier;
    std::string FullIAPIdentifier;
};

struct ShopItemMetaData {
    virtual ~ShopItemMetaData() = default;
};

// The game's own metadata of a shop item.
struct FWShopItemMetaData : ShopItemMetaData {
    std::string BuyButtonText;
};

struct PurchaseResult {
    bool Success = false;
};

// Port: filled by the store subsystem (not built yet); stand-ins: StandInShop.h here, game/store/shop/ShopManagerSystemBuilder.h
// (CoinShop, composed by the boot).
class IShopManager {
public:
    virtual ~IShopManager() = default;
    // None for an unknown identifier.
    virtual std::shared_ptr<const ShopItem> GetShopItem(const ShopItemIdentifier& identifier) const = 0;
    // None for an item without metadata.
    virtual std::shared_ptr<const ShopItemMetaData> GetMetaDataForShopItem(const ShopItem& item) const = 0;
};

// Port: filled by the store subsystem (not built yet); stand-in: StandInShop.h here.
class IShopSystemHelper {
public:
    virtual ~IShopSystemHelper() = default;
    // Buys the item and, on success, animates the coins spent from `context`; result.value().Success
    // tells the outcome. The item and the result are held by the coroutine; `context` is only read
    // while it is alive (a handle is kept).
    [[nodiscard]] virtual Fibers::Coroutine TryPurchaseWithCoinsAnimation(std::shared_ptr<const ShopItem> item,
                                                                         std::string analyticsTag,
                                                                         Fibers::EnumeratorResult<PurchaseResult> result,
                                                                         engine::GameObject* context) = 0;
    // The same purchase without the coins animation.
    [[nodiscard]] virtual Fibers::Coroutine TryPurchase(std::shared_ptr<const ShopItem> item, std::string analyticsTag,
                                                        Fibers::EnumeratorResult<PurchaseResult> result) {
        return TryPurchaseWithCoinsAnimation(std::move(item), std::move(analyticsTag), std::move(result), nullptr);
    }
};

}  // namespace economy
