// The inventory's stand-ins as the composed game relies on them: amounts kept in the user settings'
// inventory object and saved on every change, never below 0, and nothing given while the store
// holds no such object; the boosters for saga tell boosters from other items and unlock none; the
// start view offers the boosters held, as many as are held.
#include "game/inventory/BoostersForSagaSystemBuilder.h"
#include "game/inventory/InventoryPersistableState.h"
#include "game/inventory/InventorySystemBuilder.h"
#include "game/inventory/StoredInventory.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using VantrelModules::Inventory::InventoryPersistableState;
using VantrelModules::Inventory::StoredInventory;
using Store = settings_test::OneObjectUserSettings<InventoryPersistableState>;

// One inventory runs through the whole table, so the rows depend on their order: each starts from
// the amounts and the save count the rows before it left.
TEST(StoredInventoryTest, KeepsEveryChangeInTheStoredObjectAndSavesIt) {
    auto store = std::make_shared<Store>("the stored inventory");
    store->state->items["Coin"] = 100;
    StoredInventory inventory(store);
    std::vector<economy::ItemChangeInfo> changes;
    engine::Subscription heard = inventory.InventoryChanged().Subscribe([&](const economy::ItemChangeInfo* info) {
        // A null info would crash the copy on the next line. ASSERT returns from this lambda
        // alone, so the test itself goes on.
        ASSERT_NE(info, nullptr);
        changes.push_back(*info);
    });

    struct Case {
        const char* item;
        int add;
        int held;    // after the change
        int change;  // as the event tells it
    };
    // Coin starts at 100: adding 50 holds 150, then taking 200 would give -50, so 0 is held and
    // the event tells -150, not -200. BoosterShield has no entry yet and counts from 0. Life adds
    // 0 and still has to save and raise its event.
    const Case cases[] = {
        {"Coin", 50, 150, 50},
        {"Coin", -200, 0, -150},  // never below 0: the change is what was there
        {"BoosterShield", 2, 2, 2},
        {"Life", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The store's counter runs on over the rows, so each row compares with the count just
        // before its own change.
        const int saves = store->saves;
        inventory.Add(c.item, c.add);
        EXPECT_EQ(inventory.GetAmount(c.item), c.held) << c.item << " " << c.add;
        EXPECT_EQ(store->state->items[c.item], c.held) << "kept in the store's object";
        EXPECT_EQ(store->saves, saves + 1) << "saved at once";
        // back() on an empty vector is undefined, so an empty list has to end the test here.
        ASSERT_FALSE(changes.empty());
        // The list is never cleared. A row that raised no event would find the previous row's
        // entry here, and its item or its change would differ.
        EXPECT_EQ(changes.back().Item, c.item);
        EXPECT_EQ(changes.back().ChangeByAmount, c.change);
    }
    // An item without an entry reads as 0 instead of failing.
    EXPECT_EQ(inventory.GetAmount("NeverHeld"), 0);
    EXPECT_EQ(inventory.GetMetaData("Coin"), nullptr);

    // A synchronisation that replaces the store's object is read from then on.
    store->state = std::make_shared<InventoryPersistableState>();
    // The old object's coins ended at 0. An inventory that had kept a pointer to it from its
    // construction would still answer 0 here, not 7.
    store->state->items["Coin"] = 7;
    EXPECT_EQ(inventory.Coins(), 7);
}

// Reading and adding differ when the store's object is null: a read answers 0, while Add throws
// before it saves or raises its event. A caller therefore cannot show a gain that no object holds.
TEST(StoredInventoryTest, WithoutTheStoredObjectNothingIsGivenThatWouldNotBeKept) {
    auto store = std::make_shared<Store>("the stored inventory");
    store->state = nullptr;
    StoredInventory inventory(store);
    int changes = 0;
    engine::Subscription heard = inventory.InventoryChanged().Subscribe([&](const economy::ItemChangeInfo*) { ++changes; });
    EXPECT_EQ(inventory.Coins(), 0);
    EXPECT_THROW(inventory.Add("Coin", 5), std::logic_error);
    EXPECT_EQ(store->saves, 0);
    EXPECT_EQ(changes, 0);
    // A missing store is refused in the constructor, unlike a store whose object is missing, which
    // is accepted above.
    EXPECT_THROW(StoredInventory(nullptr), std::invalid_argument);
}

TEST(InventorySystemBuilderTest, OffersOneInventoryUnderItsInterfaceAndItsClass) {
    auto store = std::make_shared<Store>("the inventory's builder");
    // Build returns a more general pointer, so the cast is what gives access to the system's
    // fields. It yields null if the builder makes another type, hence the ASSERT that follows.
    auto system = std::dynamic_pointer_cast<VantrelModules::Inventory::InventorySystem>(
        VantrelModules::Inventory::InventorySystemBuilder(store, nullptr).Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->storedInventory, nullptr);
    // Both fields have to point at one object. With two, a change made through one would raise its
    // event on the other's listeners never.
    EXPECT_EQ(system->inventoryManager.get(), system->storedInventory.get());
}

TEST(NoBoosterUnlocksTest, TellsBoostersFromOtherItemsAndUnlocksNone) {
    const VantrelModules::Inventory::NoBoosterUnlocks boosters;
    struct Case {
        const char* item;
        bool booster;
    };
    // Coin and Life stand for items that are no boosters. The unlock query answers false for both
    // kinds, even at level index 1000, so being a booster and being unlocked are separate answers.
    for (const Case& c : {Case{"BoosterShield", true}, Case{"BoosterPaintbrush", true}, Case{"Coin", false}, Case{"Life", false}}) {
        EXPECT_EQ(boosters.IsInventoryItemABooster(c.item), c.booster) << c.item;
        EXPECT_FALSE(boosters.IsBoosterUnlocked(c.item, 1000)) << c.item;
    }
    EXPECT_FALSE(boosters.GetBoosterUnlockingAt(0).has_value());
    // The factory has to return an object even when its three arguments are null, so that a caller
    // gets something to hold.
    EXPECT_NE(VantrelModules::Inventory::NoBoosterSuggestions().Create(nullptr, nullptr, nullptr), nullptr);
}

TEST(HeldStartBoostersTest, OffersTheBoostersHeldAndFollowsTheInventory) {
    auto store = std::make_shared<Store>("the start view's boosters");
    store->state->items["BoosterSuperQueue"] = 2;
    store->state->items["Coin"] = 900;
    auto inventory = std::make_shared<StoredInventory>(store);
    auto system = std::dynamic_pointer_cast<VantrelModules::Inventory::BoostersForSagaSystem>(
        VantrelModules::Inventory::BoostersForSagaSystemBuilder(inventory).Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->startViewBoosters, nullptr);
    // The reference points into the system, which stays alive in the local above until the test
    // ends.
    const auto& boosters = *system->startViewBoosters;

    struct Case {
        const char* item;
        bool usable;
        int held;
        bool booster;  // has booster metadata
    };
    // Usable here follows the amount held and nothing else: 2 queues are usable, 0 shields are
    // not, and 900 coins are, although Coin has no booster metadata. The metadata is the part that
    // tells boosters apart.
    for (const Case& c : {Case{"BoosterSuperQueue", true, 2, true}, Case{"BoosterShield", false, 0, true}, Case{"Coin", true, 900, false}}) {
        EXPECT_EQ(boosters.IsBoosterUnlocked(c.item), c.usable) << c.item;
        EXPECT_EQ(boosters.GetNumberOfBoosters(c.item), c.held) << c.item;
        EXPECT_FALSE(boosters.IsBoosterUnlockedAtLevelIndex(c.item, 0)) << c.item;
        const auto metadata = boosters.GetBoosterMetaData(c.item);
        ASSERT_EQ(metadata.has_value(), c.booster) << c.item;
        // The metadata is optional and empty for Coin, so it is read only when present.
        if (metadata) EXPECT_EQ(metadata->Id, c.item);
    }
    // Spent or given later, the view reads the amount held then.
    inventory->Add("BoosterSuperQueue", -2);
    // The queue goes from 2 to 0 and the shield from 0 to 1, so the two answers from the table
    // swap without the view being built again.
    inventory->Add("BoosterShield", 1);
    EXPECT_FALSE(boosters.IsBoosterUnlocked("BoosterSuperQueue"));
    EXPECT_TRUE(boosters.IsBoosterUnlocked("BoosterShield"));
    EXPECT_THROW(VantrelModules::Inventory::HeldStartBoosters(nullptr), std::invalid_argument);
}

}  // namespace
