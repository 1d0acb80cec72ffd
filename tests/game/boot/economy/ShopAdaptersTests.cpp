// The shop behind the boot: coin purchasing built by hand over the pipeline, with the shop
// screen's provider in the repository (no view manager here, so its screen closes at once); the
// beehive's lookup over the catalogue; the purchase count; the store's screens behind the map's
// and the gate's ports.
#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/boot/economy/ShopAdapters.h"
#include "game/boot/economy/ShopScreenAdapters.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "game/store/purchasing/PurchasingSystemBuilder.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/economy/ports/StandInShop.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

namespace {

namespace Economy = Fablewick::Economy;
namespace P = VantrelModules::Purchasing;
using VantrelModules::Foundation::ManagerRepository;

// Runs the shop adapters against in-memory stores, with fibers stepped by hand so that each
// purchase or dialog must finish within one step. The first test sends coin purchases through the
// real pipeline: the handler takes coins from the inventory, turns to the shop screen when they
// fall short, and tries again with what was added there. The other two cover the beehive and the
// store screens built without a view manager, where a request to show a view must still answer its
// caller with false.
TEST(ShopAdaptersTest, CoinPurchasingPaysWithTheInventoryAndRecordsTheShopScreen) {
    engine::Engine engine;
    // The repository is shared by the whole process, so it is emptied first, to find only this
    // test's provider, and again at the end, to leave none behind for later tests.
    ManagerRepository::Reset();
    auto analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    auto store = std::make_shared<settings_test::OneObjectUserSettings<VantrelModules::Inventory::InventoryPersistableState>>("the shop");
    // The coins are placed in the stored state before the inventory is created over it.
    store->state->items["Coin"] = 100;
    auto inventory = VantrelModules::Inventory::InventoryManager::CreateInstance(store);
    auto items = std::make_shared<VantrelModules::GameItems::SupportedGameItemsRegistry>(analytics);
    const auto pipeline = std::dynamic_pointer_cast<P::PurchasingSystem>(P::PurchasingSystemBuilder(items, analytics).Build());
    const auto counter = std::make_shared<Economy::ShopPurchaseCounter>();
    // The counter learns of purchases from the analytics events, so it has to be registered before
    // the first one starts.
    analytics->RegisterDecorator(counter);

    const auto provider = Economy::BuildCoinPurchasing(pipeline->purchaseHandlersRegistry, pipeline->purchasePriceFormatter, inventory, analytics);
    // Building also registers the provider: the repository must hand out the very object that was
    // returned.
    EXPECT_EQ(ManagerRepository::TryGet<P::ICoinPurchaseProvider>(), provider);
    EXPECT_EQ(pipeline->purchasePriceFormatter->GetFormattedPrice(std::make_shared<P::CoinPurchase>(std::vector<P::GameItem>{}, 1500).get()),
              "1500");

    // Zero plays a player who leaves the shop screen without buying; any other amount is added
    // while the screen is being shown, before the purchase looks at the coins again.
    int addOnScreen = 0;
    auto heard = provider->ShopScreenShown().Subscribe([&](int) {
        if (addOnScreen) inventory->AddCoins(addOnScreen, std::string("ShopItemCoinPack1"));
    });
    auto buy = [&](int price) {
        Fibers::EnumeratorResult<P::PurchaseResult> result;
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(pipeline->shop->Purchase(std::make_shared<P::CoinPurchase>(std::vector<P::GameItem>{}, price), "ShopItemContinue", result));
        fiber.Step();
        EXPECT_TRUE(fiber.IsTerminated()) << "the recorded screen closes at once";
        return result.value().Success;
    };
    // 100 coins do not cover 900 and the screen adds none, so the purchase fails and takes
    // nothing.
    EXPECT_FALSE(buy(900));
    EXPECT_EQ(inventory->Coins(), 100);
    addOnScreen = 1000;
    EXPECT_TRUE(buy(900));
    // 100 + 1000 added on the screen - 900 paid = 200.
    EXPECT_EQ(inventory->Coins(), 200);
    // The price equals the 200 coins left, which is enough, so no third screen is recorded below.
    EXPECT_TRUE(buy(200));
    // What is recorded is the full price, not the shortfall: 900, although only 800 coins were
    // missing the first time.
    EXPECT_EQ(provider->ScreensShown(), (std::vector<int>{900, 900}));
    EXPECT_EQ(provider->CoinsNeeded(), 900);
    EXPECT_EQ(counter->started, 3);
    // All three purchases count as started, but the failed one does not count as completed.
    EXPECT_EQ(counter->completed, 2);
    EXPECT_THROW(Economy::BuildCoinPurchasing(nullptr, pipeline->purchasePriceFormatter, inventory, analytics), std::invalid_argument);
    ManagerRepository::Reset();
}

TEST(ShopAdaptersTest, TheBeehiveFindsItsRefillInTheCatalogue) {
    auto catalogue = std::make_shared<economy::StandInShop>();
    catalogue->AddItem("ShopItemFillBeehive", 90);
    Economy::BeehiveShop beehive(catalogue);
    EXPECT_EQ(beehive.GetShopItem("ShopItemFillBeehive"), "ShopItemFillBeehive");
    EXPECT_EQ(beehive.GetShopItem("ShopItemFillPurple"), "");
    std::vector<bool> closed;
    // The callback runs inside this call, since there is no view to wait for.
    beehive.ShowBuyPowerView("ShopItemFillBeehive", false, [&](bool bought) { closed.push_back(bought); });
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_THROW(Economy::BeehiveShop(nullptr), std::invalid_argument);
}

TEST(ShopAdaptersTest, TheStoreScreensWithoutAViewShownReportNoPurchaseAndCountTheInventorysLives) {
    engine::Engine engine;
    auto inventory = std::make_shared<economy::InMemoryInventory>();
    inventory->SetAmount(economy::kLife, 2);
    auto shop = std::make_shared<economy::StandInShop>(inventory);
    shop->AddItem("ShopItemShield", 90, "Buy");
    Economy::StoreScreens screens(shop, inventory);
    EXPECT_EQ(screens.LivesInInventory(), 2);
    // An item on sale and one the catalogue lacks must end alike: the fiber finishes and the
    // callback hears false exactly once, so a waiting caller is never left hanging.
    for (const char* identifier : {"ShopItemShield", "ShopItemGone"}) {
        std::vector<bool> heard;
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(screens.ShowBuyItemViewAndWait(identifier, [&heard](bool bought) { heard.push_back(bought); }));
        fiber.Step();
        EXPECT_TRUE(fiber.IsTerminated()) << identifier;
        EXPECT_EQ(heard, std::vector<bool>{false}) << identifier;
    }
    EXPECT_TRUE(shop->Purchases().empty());
}

}  // namespace
