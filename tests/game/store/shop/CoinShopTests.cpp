// The shop's stand-in: the in-level offers' items at their prices, paid from the
// inventory; a purchase the player cannot pay for fails and takes nothing.
#include "core/fibers/Fiber.h"
#include "game/flow/continues/DeathTriggeredViewController.h"
#include "game/flow/continues/OutOfMovesViewController.h"
#include "engine/scene/Engine.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "game/store/shop/ShopManagerSystemBuilder.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::Inventory::InventoryPersistableState;
using Store = settings_test::OneObjectUserSettings<InventoryPersistableState>;

TEST(CoinShopTest, SellsTheOffersItemsForTheCoinsHeld) {
    engine::Engine engine;
    struct Case {
        const char* item;
        int coins;
        bool bought;
        int coinsAfter;
    };
    // The coins left show the prices: 1000 - 900 = 100 for the continue, and exactly 900 is enough
    // for the special one. 899 does not buy the death offer, and the quick refill succeeds with no
    // coins at all.
    const Case cases[] = {
        {LevelPlaying::OutOfMovesViewController::kContinueItem, 1000, true, 100},
        {LevelPlaying::OutOfMovesViewController::kSpecialContinueItem, 900, true, 0},
        {LevelPlaying::DeathTriggeredViewController::kShopItem, 899, false, 899},
        {LevelPlaying::OutOfMovesViewController::kQuickRefillItem, 0, true, 0},
        {"ShopItemNotSold", 5000, false, 5000},
    };
    for (const Case& c : cases) {
        // Each case gets its own store, with the coins put in before the inventory is created from
        // it, so no balance carries over.
        auto store = std::make_shared<Store>("the coin shop");
        store->state->items["Coin"] = c.coins;
        auto inventory = VantrelModules::Inventory::InventoryManager::CreateInstance(store);
        auto system = std::dynamic_pointer_cast<VantrelModules::Shop::ShopManagerSystem>(
            VantrelModules::Shop::ShopManagerSystemBuilder(inventory).Build());
        ASSERT_NE(system, nullptr);
        std::shared_ptr<const economy::ShopItem> item = system->shopManager->GetShopItem(c.item);
        // The unsold item is null and is still handed to the helper below, which must then report
        // a failure and leave the 5000 coins alone.
        EXPECT_EQ(item != nullptr, std::string(c.item) != "ShopItemNotSold") << c.item;
        Fibers::EnumeratorResult<economy::PurchaseResult> result;
        // The null context means that no coins fly, so the purchase can finish within a few steps.
        Fibers::Coroutine purchase = system->shopSystemHelper->TryPurchaseWithCoinsAnimation(item, "OutOfMoves", result, nullptr);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(purchase));
        // Ten steps at most, so a purchase that never ends fails the assertion instead of hanging
        // the test. The result is read only after that.
        for (int frame = 0; frame < 10 && !fiber.IsTerminated(); ++frame) fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(result.value().Success, c.bought) << c.item << " with " << c.coins;
        EXPECT_EQ(inventory->Coins(), c.coinsAfter) << c.item << " with " << c.coins;
    }
}

}  // namespace
