/*
 * Runs a small coin-priced shop for the continue offers and registers the system that exposes it.
 * CoinShop fills its catalogue on construction, lets the base class carry out a purchase, and then
 * takes the coins in a second coroutine that waits for the first. Both coroutines report through
 * the same result, so its final value stands only once the outer one has ended.
 */
#include "game/store/shop/ShopManagerSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/flow/continues/DeathTriggeredViewController.h"
#include "game/flow/continues/OutOfMovesViewController.h"

#include <stdexcept>

namespace VantrelModules::Shop {

namespace LevelPlaying = PuzzleCore::LevelPlaying;

CoinShop::CoinShop(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {
    if (!inventory_) throw std::invalid_argument("CoinShop needs the inventory");
    AddItem(LevelPlaying::OutOfMovesViewController::kContinueItem, kContinuePrice);
    AddItem(LevelPlaying::OutOfMovesViewController::kSpecialContinueItem, kContinuePrice);
    AddItem(LevelPlaying::OutOfMovesViewController::kQuickRefillItem, 0);
    AddItem(LevelPlaying::DeathTriggeredViewController::kShopItem, kContinuePrice);
}

Fibers::Coroutine CoinShop::TryPurchaseWithCoinsAnimation(std::shared_ptr<const economy::ShopItem> item, std::string analyticsTag,
                                                         Fibers::EnumeratorResult<economy::PurchaseResult> result,
                                                         engine::GameObject* context) {
    // The catalogue's purchase first (it records the purchase while the context is alive), then the coins.
    Fibers::Coroutine purchase = StandInShop::TryPurchaseWithCoinsAnimation(item, analyticsTag, result, context);
    // The base call above receives copies of the item, the tag and the result because Pay still
    // needs all three after it.
    return Pay(this, std::move(purchase), std::move(item), std::move(analyticsTag), result);
}

// Static, with the item and tag held by value, so they last across the wait; self is a plain
// pointer, so the shop must outlive the running payment.
Fibers::Coroutine CoinShop::Pay(CoinShop* self, Fibers::Coroutine purchase, std::shared_ptr<const economy::ShopItem> item,
                                std::string analyticsTag, Fibers::EnumeratorResult<economy::PurchaseResult> result) {
    co_yield std::move(purchase);
    if (!result.value().Success || !item) co_return;
    // Turns a purchase already reported as successful into a failure: 899 coins against 900 fail
    // and stay untouched, while exactly 900 pass and are spent. Nothing yields between this check
    // and the spending, so no other fiber runs in between. An item priced 0 passes too and
    // consumes 0.
    if (self->inventory_->Coins() < item->CurrencyPrice) {
        result.value().Success = false;
        co_return;
    }
    self->inventory_->ConsumeCoins(item->CurrencyPrice, analyticsTag);
}

std::shared_ptr<VantrelModules::Foundation::ISystem> ShopManagerSystemBuilder::Build() {
    // One object serves as both catalogue and purchase helper, so the items found through one
    // field are those sold through the other. A null inventory makes this constructor throw.
    auto shop = std::make_shared<CoinShop>(inventory_);
    auto system = std::make_shared<ShopManagerSystem>();
    system->shopManager = shop;
    system->shopSystemHelper = shop;
    return system;
}

void ShopManagerSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<CoinShop>().Implements<economy::IShopManager, economy::IShopSystemHelper>();
    registry.Class<ShopManagerSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("shopManager", &ShopManagerSystem::shopManager)
        .Field("shopSystemHelper", &ShopManagerSystem::shopSystemHelper);
    VantrelModules::Foundation::RegisterSystemBuilder<ShopManagerSystemBuilder>(registry)
        .Constructor<std::shared_ptr<economy::IInventoryManager>>();
}

void RegisterStoreShopTypes(core::reflection::Registry& registry) {
    ShopManagerSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Shop
