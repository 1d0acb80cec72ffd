// The boosters for saga until booster unlocks are built: they tell boosters from other items and
// unlock none; the start view offers the boosters held, with the inventory's booster metadata.
#include "game/inventory/BoostersForSagaSystemBuilder.h"
#include "tests/game/inventory/InventoryFixture.h"

#include <stdexcept>

namespace inventory_test {
namespace {

TEST(NoBoosterUnlocksTest, TellsBoostersFromOtherItemsAndUnlocksNone) {
    const VantrelModules::Inventory::NoBoosterUnlocks boosters;
    struct Case {
        const char* item;
        bool booster;
    };
    for (const Case& c : {Case{"BoosterShield", true}, Case{"BoosterPaintbrush", true}, Case{"Coin", false}, Case{"Life", false}}) {
        EXPECT_EQ(boosters.IsInventoryItemABooster(c.item), c.booster) << c.item;
        EXPECT_FALSE(boosters.IsBoosterUnlocked(c.item, 1000)) << c.item;
    }
    EXPECT_FALSE(boosters.GetBoosterUnlockingAt(0).has_value());
    EXPECT_NE(VantrelModules::Inventory::NoBoosterSuggestions().Create(nullptr, nullptr, nullptr), nullptr);
}

TEST_F(InventoryTest, TheStartViewOffersTheBoostersHeldAndFollowsTheInventory) {
    Stored("BoosterSuperQueue", 2);
    Stored("Coin", 900);
    auto system = std::dynamic_pointer_cast<VantrelModules::Inventory::BoostersForSagaSystem>(
        VantrelModules::Inventory::BoostersForSagaSystemBuilder(manager).Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->startViewBoosters, nullptr);
    const auto& boosters = *system->startViewBoosters;

    struct Case {
        const char* item;
        bool usable;
        int held;
        bool booster;  // has booster metadata
    };
    for (const Case& c : {Case{"BoosterSuperQueue", true, 2, true}, Case{"BoosterShield", false, 0, true}, Case{"Coin", true, 900, false}}) {
        EXPECT_EQ(boosters.IsBoosterUnlocked(c.item), c.usable) << c.item;
        EXPECT_EQ(boosters.GetNumberOfBoosters(c.item), c.held) << c.item;
        EXPECT_FALSE(boosters.IsBoosterUnlockedAtLevelIndex(c.item, 0)) << c.item;
        const auto metadata = boosters.GetBoosterMetaData(c.item);
        ASSERT_EQ(metadata.has_value(), c.booster) << c.item;
        if (metadata) {
            EXPECT_EQ(metadata->Id, c.item);
        }
    }
    // The shield's asset speaks for it; the super queue has none in this folder.
    EXPECT_EQ(boosters.GetBoosterMetaData("BoosterShield")->unlockAtLevelIndex, 4);
    EXPECT_EQ(boosters.GetBoosterMetaData("BoosterShield")->PreGameShopItemIdentifier, "ShopShield");
    EXPECT_EQ(boosters.GetBoosterMetaData("BoosterSuperQueue")->PreGameShopItemIdentifier, "ShopBoosterSuperQueue");
    // Spent or given later, the view reads the amount held then.
    manager->Consume("BoosterSuperQueue", 2, "tag");
    manager->Add("BoosterShield", 1, "tag");
    EXPECT_FALSE(boosters.IsBoosterUnlocked("BoosterSuperQueue"));
    EXPECT_TRUE(boosters.IsBoosterUnlocked("BoosterShield"));
    EXPECT_THROW(VantrelModules::Inventory::HeldStartBoosters(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace inventory_test
