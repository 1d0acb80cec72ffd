// How the game's screens buy a catalogue item: the item becomes a purchase of its currency, runs
// through the shop, and the coins spent can fly from the screen to the coin counter.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/store/purchasing/Shop.h"
#include "services/economy/ports/IShopManager.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Shop {

class ShopSystemHelper final : public economy::IShopSystemHelper {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Shop.ShopSystemHelper";
    static constexpr std::string_view kMissingItemError = "ShopItemNotFound";
    static constexpr float kWaitBeforeCoins = 0.4f;
    static constexpr float kCoinsFlight = 0.5f;
    static constexpr float kWaitForCoins = 0.6f;

    // `analytics` receives the client error of an identifier the catalogue lacks. std::invalid_argument
    // without the catalogue or the shop.
    ShopSystemHelper(std::shared_ptr<economy::IShopManager> shopManager, std::shared_ptr<Purchasing::IShop> shop,
                     std::shared_ptr<Analytics::IAnalytics> analytics = nullptr);

    // The item's rewards as inventory items; real money with an IAP identifier, else free below 1
    // coin, else coins.
    static std::shared_ptr<const Purchasing::Purchase> ConstructPurchaseFromShopItem(const economy::ShopItem& item);

    // No item: a failed result.
    Fibers::Coroutine TryPurchase(std::shared_ptr<const economy::ShopItem> item, std::string analyticsTag,
                                  Fibers::EnumeratorResult<economy::PurchaseResult> result) override;
    using economy::IShopSystemHelper::TryPurchase;
    Fibers::Coroutine TryPurchaseWithCoinsAnimation(std::shared_ptr<const economy::ShopItem> item, std::string analyticsTag,
                                                   Fibers::EnumeratorResult<economy::PurchaseResult> result,
                                                   engine::GameObject* context) override;
    // An identifier the catalogue lacks: a failed result and a client error naming it.
    Fibers::Coroutine TryPurchaseWithCoinsAnimation(const economy::ShopItemIdentifier& identifier, std::string analyticsTag,
                                                   Fibers::EnumeratorResult<economy::PurchaseResult> result,
                                                   engine::GameObject* context) override;

    // Nothing without a context or for a price below 1. Otherwise input is off and the coin
    // counter keeps its old amount while 1 coin (a price below 2) or 5 fly from the counter to the
    // context, then both come back; a context gone during the first wait ends it at once.
    static Fibers::Coroutine AnimateCoinsSpent(int price, engine::GameObject* context);

private:
    static Fibers::Coroutine Buy(std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<const economy::ShopItem> item, std::string analyticsTag,
                                 Fibers::EnumeratorResult<economy::PurchaseResult> result, engine::GameObject* context);
    static Fibers::Coroutine Fail(Fibers::EnumeratorResult<economy::PurchaseResult> result);

    std::shared_ptr<economy::IShopManager> shopManager_;
    std::shared_ptr<Purchasing::IShop> shop_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

struct ShopClientSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Shop.ShopClientSystem";
    std::shared_ptr<economy::IShopSystemHelper> shopSystemHelper;
};

class ShopClientSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<ShopClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Shop.ShopClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    ShopClientSystemBuilder(std::shared_ptr<economy::IShopManager> shopManager, std::shared_ptr<Purchasing::IShop> shop,
                            std::shared_ptr<Analytics::IAnalytics> analytics)
        : shopManager_(std::move(shopManager)), shop_(std::move(shop)), analytics_(std::move(analytics)) {}
    // std::invalid_argument without the catalogue or the shop.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<economy::IShopManager> shopManager_;
    std::shared_ptr<Purchasing::IShop> shop_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

}  // namespace VantrelModules::Shop
