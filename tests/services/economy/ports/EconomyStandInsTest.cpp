// The in-memory inventory's events, item quantities, the stand-in shop's catalogue and purchases,
// and the record of played sounds.
#include "core/fibers/Fiber.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/economy/ports/SoundDefinition.h"
#include "services/economy/ports/StandInShop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using economy::InMemoryInventory;
using economy::StandInShop;

TEST(InMemoryInventoryTest, EveryChangeIsRaisedWithTheChangeMadeAndNeverGoesBelowZero) {
    InMemoryInventory inventory;
    std::vector<std::string> log;
    // The handler takes a pointer because a change can be raised without an item; that null is
    // logged as "none".
    engine::Subscription changed = inventory.InventoryChanged().Subscribe([&](const economy::ItemChangeInfo* info) {
        log.push_back(info ? info->Item + ":" + std::to_string(info->ChangeByAmount) : "none");
    });
    engine::Subscription reserved =
        inventory.InventoryReserveChanged().Subscribe([&](const economy::InventoryItem& item) { log.push_back("reserve " + item); });
    inventory.Add(economy::kCoin, 50);
    // 80 coins are taken from a balance of 50, so the balance stops at 0 and the event carries the
    // -50 really applied, not the -80 asked for.
    inventory.Add(economy::kCoin, -80);
    inventory.SetAmount(economy::kLife, 5);
    inventory.RaiseChangeWithoutItem();
    inventory.RaiseReserveChanged("");
    EXPECT_EQ(log, (std::vector<std::string>{"Coin:50", "Coin:-50", "Life:5", "none", "reserve "}));
    EXPECT_EQ(inventory.Coins(), 0);
    EXPECT_EQ(inventory.Lives(), 5);
    EXPECT_EQ(inventory.GetAmount("BoosterShield"), 0);
    EXPECT_EQ(inventory.GetMetaData("BoosterShield"), nullptr);
}

TEST(InMemoryInventoryTest, QuantitiesAreUnitsOrPeriods) {
    struct Case {
        economy::QuantityFormat format;
        int amount;
        const char* text;
    };
    // Seconds are shown in hours or minutes: 7200 / 3600 gives "2h", and 900 / 60 gives "15m".
    for (const Case& c : {Case{economy::QuantityFormat::Units, 12, "x12"}, Case{economy::QuantityFormat::Seconds, 7200, "2h"},
                          Case{economy::QuantityFormat::Seconds, 900, "15m"}}) {
        economy::InventoryItemMetaData data;
        data.quantityFormat = c.format;
        EXPECT_EQ(data.FormattedQuantity(c.amount), c.text);
    }
}

// Runs a purchase to its end, stepping at most `frames` times; nothing when it is still running.
std::optional<bool> Buy(StandInShop& shop, const std::string& item, int frames = 3, std::function<void(int)> each = {}) {
    Fibers::EnumeratorResult<economy::PurchaseResult> result;
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // GetShopItem returns null for an unknown item, and that null is passed on to the purchase,
    // which has to cope with it.
    fiber.Start(shop.TryPurchaseWithCoinsAnimation(shop.GetShopItem(item), "tag", result, nullptr));
    // The callback runs after each step that leaves the fiber running, with a count from 0, so a
    // test can change the shop in the middle of a purchase.
    for (int i = 0; i < frames && fiber.Step(); ++i)
        if (each) each(i);
    if (!fiber.IsTerminated()) return std::nullopt;
    return result.value().Success;
}

TEST(StandInShopTest, PurchasesSucceedFailOrWaitAsTheTestSays) {
    auto inventory = std::make_shared<InMemoryInventory>();
    inventory->SetAmount(economy::kCoin, 100);
    StandInShop shop(inventory);
    shop.AddItem("Shield", 60, "Buy shield");
    shop.AddItem("Plain", 10);
    EXPECT_NE(dynamic_cast<const economy::FWShopItemMetaData*>(shop.GetMetaDataForShopItem(*shop.GetShopItem("Shield")).get()), nullptr);
    EXPECT_EQ(shop.GetMetaDataForShopItem(*shop.GetShopItem("Plain")), nullptr);
    EXPECT_EQ(shop.GetShopItem("Unknown"), nullptr);

    EXPECT_EQ(Buy(shop, "Shield"), true);
    EXPECT_EQ(inventory->Coins(), 40);
    EXPECT_EQ(Buy(shop, "Shield"), false);  // 40 coins do not pay for it
    // Plain costs 10 and 40 coins are left, so this failure comes from the outcome setting and not
    // from the price.
    shop.outcome = StandInShop::Outcome::Fail;
    EXPECT_EQ(Buy(shop, "Plain"), false);
    EXPECT_EQ(inventory->Coins(), 40);
    shop.outcome = StandInShop::Outcome::Pending;
    EXPECT_EQ(Buy(shop, "Plain"), std::nullopt);
    // The fifth step still waits; the callback then resolves the purchase and a later step ends
    // it. The price of 10 is taken once, 40 to 30, so the abandoned wait before it cost nothing.
    EXPECT_EQ(Buy(shop, "Plain", 10, [&](int i) { if (i == 4) shop.ResolvePending(true); }), true);
    EXPECT_EQ(inventory->Coins(), 30);
    shop.outcome = StandInShop::Outcome::Succeed;
    EXPECT_EQ(Buy(shop, "Unknown"), false);
    // Attempts are recorded whatever their end: two for Shield, three for Plain and one for
    // Unknown, whose missing item leaves an empty name.
    ASSERT_EQ(shop.Purchases().size(), 6u);
    EXPECT_EQ(shop.Purchases()[5].item, "");
    EXPECT_EQ(shop.Purchases()[0].analyticsTag, "tag");
}

TEST(SoundDefinitionTest, PlayedSoundsAreRecordedAndSilentOnesAreNot) {
    // The record of sounds is shared rather than owned by this test, so it is cleared both before
    // and after use.
    economy::SoundPlayback::Reset();
    economy::SoundDefinition{"Sounds/click"}.Play();
    economy::SoundDefinition{}.Play();
    EXPECT_EQ(economy::SoundPlayback::Played(), std::vector<std::string>{"Sounds/click"});
    economy::SoundPlayback::Reset();
    EXPECT_TRUE(economy::SoundPlayback::Played().empty());
}

}  // namespace
