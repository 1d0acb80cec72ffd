// Catalogue items bought through the shop: coins from the inventory, the shop screen offered when
// they fall short, free items, and the items the catalogue lacks or cannot sell yet.
#include "tests/game/store/shop/ShopFixture.h"

namespace shop_test {
namespace {

// Buys items by identifier through the shop helper and checks the balance, the rewards, the number
// of coin screens and the analytics. The constructor puts five items in the held catalogue, and
// Buy runs one purchase to its end and returns its success flag. The real-money test steps its own
// fiber instead, because there the purchase ends in an exception. Inventory and analytics last for
// a whole test, so cases in a loop see what earlier ones left unless they reset it.
class ShopPurchaseTest : public ShopTest {
protected:
    ShopPurchaseTest() {
        // The in-level offers' items.
        config->config->ShopItems = {Item("ShopItemContinue", 900), Item("ShopItemContinueSpecial", 900),
                                     Item("ShopItemQuickRefill", 0), Item("ContinueAfterDeathWithBooster", 900, {{"BoosterShield", 1}}),
                                     Item("ShopItemCoinPack1", 0, {{"Coin", 200}}, "CoinPack1")};
    }
    // Buys the item of that identifier to the end; the result.
    bool Buy(const std::string& identifier, const std::string& tag = "OutOfMoves") {
        // Filled by the coroutine while Run steps it, so it has to live in this frame until the
        // value is read below.
        Fibers::EnumeratorResult<economy::PurchaseResult> result;
        EXPECT_TRUE(Run(helper->TryPurchase(economy::ShopItemIdentifier(identifier), tag, result))) << identifier;
        return result.value().Success;
    }
};

TEST_F(ShopPurchaseTest, SellsTheOffersItemsForTheCoinsHeld) {
    struct Case {
        const char* item;
        int coins;
        int coinsBought;  // on the shop screen
        bool bought;
        int coinsAfter;
        int screens;
    };
    // The fourth row shows the sum: 100 coins are short of 900, the screen adds 1000, and 1100 -
    // 900 leaves 200. The third is one coin short and gets none, so the purchase fails and keeps
    // its 899.
    const Case cases[] = {
        {"ShopItemContinue", 1000, 0, true, 100, 0},
        {"ShopItemContinueSpecial", 900, 0, true, 0, 0},
        {"ContinueAfterDeathWithBooster", 899, 0, false, 899, 1},
        {"ContinueAfterDeathWithBooster", 100, 1000, true, 200, 1},
        {"ShopItemQuickRefill", 0, 0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SetCoins(c.coins);
        screen->coinsBought = c.coinsBought;
        screen->shown = 0;
        EXPECT_EQ(Buy(c.item), c.bought) << c.item << " with " << c.coins;
        EXPECT_EQ(inventory->Coins(), c.coinsAfter) << c.item << " with " << c.coins;
        EXPECT_EQ(screen->shown, c.screens) << c.item << " with " << c.coins;
    }
    // Two rows try for the booster and the inventory is not emptied between them, so 1 also proves
    // that the failed row granted nothing.
    EXPECT_EQ(inventory->GetAmount("BoosterShield"), 1) << "the bought booster reached the inventory";
}

TEST_F(ShopPurchaseTest, TheItemsGoIntoTheInventoryWithTheTagAsCause) {
    SetCoins(900);
    // Recording starts after SetCoins, which keeps the setup's own change out of the list.
    std::vector<std::pair<std::string, std::optional<std::string>>> changes;
    auto heard = inventory->InventoryChanged().Subscribe(
        [&](const economy::ItemChangeInfo* info) { changes.emplace_back(info->Item, info->ProductOrCause); });
    ASSERT_TRUE(Buy("ContinueAfterDeathWithBooster", "DeathTriggered"));
    // The order matters too: the payment is taken before the reward is delivered.
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::optional<std::string>>>{{"Coin", "DeathTriggered"}, {"BoosterShield", "DeathTriggered"}}));
    const auto names = analytics->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "shopPurchaseCompleted"), 1);
    EXPECT_EQ(analytics->events.back().Param("CurrencyType"), "Coin");
}

TEST_F(ShopPurchaseTest, AnIdentifierTheCatalogueLacksFailsWithAClientErrorNamingIt) {
    SetCoins(5000);
    EXPECT_FALSE(Buy("ShopItemNotSold"));
    EXPECT_EQ(inventory->Coins(), 5000);
    // The whole list is compared, so this also shows that no shopPurchaseStarted is logged for an
    // unknown identifier.
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"clientError"});
    EXPECT_EQ(analytics->events[0].Param("errorName"), std::string(Shop::ShopSystemHelper::kMissingItemError));
    EXPECT_EQ(analytics->events[0].Param("data0"), "ShopItemNotSold");

    // Starts as a success, so the false below must have been written by TryPurchase. The typed
    // null pointer picks the overload that takes an item.
    Fibers::EnumeratorResult<economy::PurchaseResult> result(economy::PurchaseResult{true});
    EXPECT_TRUE(Run(helper->TryPurchase(std::shared_ptr<const ShopItem>(), "tag", result)));
    EXPECT_FALSE(result.value().Success) << "no item, no purchase";
}

TEST_F(ShopPurchaseTest, ARealMoneyItemHasNoHandlerUntilTheBillingComes) {
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(helper->TryPurchase(economy::ShopItemIdentifier::CoinPack1, "Shop", result));
    // The exception leaves through the step that runs the coroutine, and the start event has been
    // logged by then.
    EXPECT_THROW(fiber.Step(), P::ArgumentError);
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"shopPurchaseStarted"});
    EXPECT_EQ(analytics->events[0].Param("CurrencyType"), "IAP");
    EXPECT_EQ(inventory->Coins(), 0);
}

}  // namespace
}  // namespace shop_test
