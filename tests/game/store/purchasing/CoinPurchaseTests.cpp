// Coin purchases through the shop, paid from the inventory, with a provider that stands for the
// shop screen and may add coins while it is open.
#include "engine/scene/Engine.h"
#include "game/inventory/analytics/InventoryEventLogger.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "game/store/purchasing/coins/CoinPurchasing.h"
#include "tests/game/store/purchasing/PurchasingFixture.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

namespace purchasing_test {
namespace {

using VantrelModules::Inventory::InventoryManager;
using VantrelModules::Inventory::InventoryPersistableState;

// Stays open a frame, adds its coins, and remembers what was asked.
struct ScriptedCoinProvider final : P::ICoinPurchaseProvider {
    // Notes the price, then yields once before adding coins. A handler that checked the balance
    // without waiting for this routine to end would miss them.
    Fibers::Coroutine TryGetMoreCoins(std::shared_ptr<const P::CoinPurchase> purchase) override {
        asked.push_back(purchase->CoinPrice());
        co_yield nullptr;
        // With 0 nothing is added, which plays the part of a player who closes the shop without
        // buying.
        if (coinsToAdd > 0) inventory->Add(economy::kCoin, coinsToAdd, std::string("ShopItemCoinPack1"));
    }
    std::shared_ptr<InventoryManager> inventory;
    int coinsToAdd = 0;
    std::vector<int> asked;
};

struct CoinPipeline : Pipeline {
    // The members are initialised before this body runs, so the inventory already exists over
    // `store` when its coins are written into the state.
    explicit CoinPipeline(int coins) {
        store->state->items["Coin"] = coins;
        // The provider adds to the same inventory the purchase is paid from, so bought coins count
        // towards the price.
        provider->inventory = inventory;
        P::CoinPurchasingSystemBuilder(system.purchaseHandlersRegistry, system.purchasePriceFormatter, inventory, provider, analytics).Build();
    }
    engine::Engine engine;
    // Declared before the inventory, whose initialiser needs it.
    std::shared_ptr<settings_test::OneObjectUserSettings<InventoryPersistableState>> store =
        std::make_shared<settings_test::OneObjectUserSettings<InventoryPersistableState>>("the coin purchases");
    std::shared_ptr<InventoryManager> inventory = InventoryManager::CreateInstance(store);
    std::shared_ptr<ScriptedCoinProvider> provider = std::make_shared<ScriptedCoinProvider>();
};

// One life at the given price, with no check on it, so a negative price reaches the handler
// unchanged.
std::shared_ptr<P::CoinPurchase> Costing(int coins) { return std::make_shared<P::CoinPurchase>(std::vector<GameItem>{Item("Life", 1)}, coins); }

TEST(CoinPurchaseTest, PaysWhenTheCoinsSufficeAfterAtMostOneOfferOfMore) {
    struct Case {
        const char* name;
        int coins;
        int price;
        int added;  // by the provider
        bool bought;
        int coinsAfter;
        std::vector<int> asked;
    };
    // With 100 coins and a price of 900, adding 1000 leaves 1100 - 900 = 200. Adding 500 leaves
    // 600, still too few: the purchase fails, the 600 are kept and no second offer is made.
    const Case cases[] = {
        {"exactly the price", 900, 900, 0, true, 0, {}},
        {"a price of 0", 0, 0, 0, true, 0, {}},
        {"bought coins cover it", 100, 900, 1000, true, 200, {900}},
        {"bought too few", 100, 900, 500, false, 600, {900}},
        {"closed the shop", 899, 900, 0, false, 899, {900}},
    };
    for (const Case& c : cases) {
        CoinPipeline pipeline(c.coins);
        pipeline.provider->coinsToAdd = c.added;
        EXPECT_EQ(pipeline.Buy(Costing(c.price)), c.bought) << c.name;
        EXPECT_EQ(pipeline.inventory->Coins(), c.coinsAfter) << c.name;
        // The provider is told the full price of 900, not the missing 800, and is not asked at all
        // when the coins suffice.
        EXPECT_EQ(pipeline.provider->asked, c.asked) << c.name;
        EXPECT_EQ(pipeline.items->deliveries.size(), c.bought ? 1u : 0u) << c.name;
    }
}

TEST(CoinPurchaseTest, TheCoinsTakenCarryTheTagIntoTheInventorysAnalytics) {
    CoinPipeline pipeline(1000);
    // Must listen before the purchase, because "coinsUsed" is logged in answer to the inventory's
    // change.
    VantrelModules::Inventory::InventoryEventLogger logger(pipeline.inventory, pipeline.analytics, nullptr);
    std::vector<std::optional<std::string>> causes;
    auto heard = pipeline.inventory->InventoryChanged().Subscribe([&](const economy::ItemChangeInfo* info) { causes.push_back(info->ProductOrCause); });
    ASSERT_TRUE(pipeline.Buy(Costing(300), "ShopItemContinue"));
    // A single cause: the price is taken in one change, and the delivered life does not pass
    // through this inventory.
    EXPECT_EQ(causes, (std::vector<std::optional<std::string>>{"ShopItemContinue"}));
    // The coins are logged between the start and the completion, which is why the event at index 1
    // is examined next.
    EXPECT_EQ(pipeline.analytics->Names(), (std::vector<std::string>{"shopPurchaseStarted", "coinsUsed", "shopPurchaseCompleted"}));
    EXPECT_EQ(pipeline.analytics->events[1].Param("ShopItemProduct"), "ShopItemContinue");
}

TEST(CoinPurchaseTest, ANegativePriceIsRefusedAndReported) {
    CoinPipeline pipeline(50);
    // A plain balance check would let this through, as 50 is more than -100, and taking -100 coins
    // would raise the balance to 150. The price has to be refused before the balance, the provider
    // or the delivery comes into play.
    EXPECT_FALSE(pipeline.Buy(Costing(-100), "ShopItemBroken"));
    EXPECT_EQ(pipeline.inventory->Coins(), 50);
    EXPECT_TRUE(pipeline.provider->asked.empty());
    EXPECT_TRUE(pipeline.items->deliveries.empty());
    // Stops the test on a mismatch, since the lines below read the second event.
    ASSERT_EQ(pipeline.analytics->Names(), (std::vector<std::string>{"shopPurchaseStarted", "clientError"}));
    const auto& error = pipeline.analytics->events[1];
    EXPECT_EQ(error.Param("errorName"), std::string(P::CoinPurchaseHandler::kNegativePriceError));
    std::string named;
    // The values are joined into one string, so the checks ask that the report names the item, the
    // price and the tag, whichever parameter carries them.
    for (const auto& [name, value] : error.Params) named += value + ";";
    EXPECT_NE(named.find("Lifex1"), std::string::npos) << named;
    EXPECT_NE(named.find("-100"), std::string::npos) << named;
    EXPECT_NE(named.find("ShopItemBroken"), std::string::npos) << named;
}

}  // namespace
}  // namespace purchasing_test
