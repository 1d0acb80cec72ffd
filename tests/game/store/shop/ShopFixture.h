// The catalogue over a section the test holds and changes, the pipeline with the coin handler,
// the inventory in a one-object store, and a coin provider that stands for the shop screen.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "game/store/purchasing/PurchasingSystemBuilder.h"
#include "game/store/purchasing/coins/CoinPurchasing.h"
#include "game/store/shop/ShopManager.h"
#include "game/store/shop/ShopSystemHelper.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shop_test {

namespace Shop = VantrelModules::Shop;
namespace P = VantrelModules::Purchasing;
using economy::ShopItem;

// Wires the shop and purchase code into one gtest fixture, so that a test can buy a catalogue item
// and read what happened. A test fills the held catalogue and the balance, hands a purchase
// coroutine to Run, then looks at the inventory, the screen counter and the recorded events. The
// coin handler, the screen and the checks share one inventory, so coins the screen adds count for
// the purchase that asked for them.
constexpr float kFrame = 0.05f;

// A price of 0 reads two ways: without an iap the item is free, with one it is bought for real
// money.
inline ShopItem Item(std::string identifier, int price, std::vector<game::ItemAmount> rewards = {}, std::string iap = {}, std::string tag = {}) {
    ShopItem item;
    item.Type = std::move(identifier);
    item.CurrencyPrice = price;
    item.Rewards = std::move(rewards);
    item.IAPIdentifier = std::move(iap);
    item.CustomTag = std::move(tag);
    return item;
}

// Get hands out the same object each time, so a derived fixture can fill the catalogue after the
// manager was built around it.
struct HeldConfig final : VantrelModules::PuzzleGames::Configuration::IConfigGetter<Shop::ShopConfig> {
    std::shared_ptr<Shop::ShopConfig> config = std::make_shared<Shop::ShopConfig>();
    std::shared_ptr<Shop::ShopConfig> Get() override { return config; }
};

// Adds its coins when the shop screen would open, and counts the screens.
struct CoinShopScreen final : P::ICoinPurchaseProvider {
    Fibers::Coroutine TryGetMoreCoins(std::shared_ptr<const P::CoinPurchase>) override {
        ++shown;
        // With the default of 0 the screen is counted but adds nothing, as when the player leaves
        // it without buying.
        if (coinsBought > 0) inventory->AddCoins(coinsBought, std::string("ShopItemCoinPack1"));
        co_return;
    }
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> inventory;
    int coinsBought = 0;
    int shown = 0;
};

class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        auto supported = std::make_shared<VantrelModules::GameItems::SupportedGameItemsRegistry>(analytics);
        supported->RegisterSupportedGameItems(std::make_shared<VantrelModules::GameItems::InventorySupportedGameItems>(inventory));
        // Filled before the lines below, which pass its registry, price formatter and shop on to
        // the coin handler and the helper.
        pipeline = *std::dynamic_pointer_cast<P::PurchasingSystem>(P::PurchasingSystemBuilder(supported, analytics).Build());
        // The screen's pointer starts out null, and TryGetMoreCoins goes through it once
        // coinsBought is above zero.
        screen->inventory = inventory;
        P::CoinPurchasingSystemBuilder(pipeline.purchaseHandlersRegistry, pipeline.purchasePriceFormatter, inventory, screen, analytics).Build();
        helper = std::make_shared<Shop::ShopSystemHelper>(manager, pipeline.shop, analytics);
    }

    // Steps the engine and the routine until it ends; false when it runs past `seconds`.
    bool Run(Fibers::Coroutine routine, float seconds = 10.0f) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(routine));
        // At 0.05 s a pass, 10 seconds allow about 200 passes. The routine steps before the
        // engine, so time moves on after it has yielded.
        for (float t = 0; t < seconds && !fiber.IsTerminated(); t += kFrame) {
            fiber.Step();
            engine.Step(kFrame);
        }
        return fiber.IsTerminated();
    }
    void SetCoins(int coins) { inventory->SetAmount(economy::kCoin, coins, std::nullopt); }

    engine::Engine engine;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<settings_test::OneObjectUserSettings<VantrelModules::Inventory::InventoryPersistableState>> store =
        std::make_shared<settings_test::OneObjectUserSettings<VantrelModules::Inventory::InventoryPersistableState>>("the shop");
    // Members are initialised in the order they are declared, so this must stay below store.
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> inventory = VantrelModules::Inventory::InventoryManager::CreateInstance(store);
    std::shared_ptr<HeldConfig> config = std::make_shared<HeldConfig>();
    std::shared_ptr<Shop::ShopManager> manager = std::make_shared<Shop::ShopManager>(config, std::make_shared<Shop::ShopItemMetaDataManager>());
    std::shared_ptr<CoinShopScreen> screen = std::make_shared<CoinShopScreen>();
    P::PurchasingSystem pipeline;
    std::shared_ptr<Shop::ShopSystemHelper> helper;
};

}  // namespace shop_test
