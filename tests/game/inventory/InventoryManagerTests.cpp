// The change routine, reservations and amounts as callers see them.
#include "tests/game/inventory/InventoryFixture.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace inventory_test {
namespace {

using economy::InventoryItem;

// Each case gives the stored amount, one call and the outcome. The expected change is the
// effective one, so an amount cut at 0 reports less than was asked for: setting 3 coins to -5
// stores 0 and announces -3.
TEST_F(InventoryTest, EveryEffectiveChangeIsKeptRaisedOnceAndThenSaved) {
    struct Case {
        const char* name;
        int stored;
        std::function<void(InventoryManager&)> call;
        int storedAfter;
        // Optional because a change of 0 is not announced at all, rather than announced with the
        // amount 0.
        std::optional<int> change;  // none: no event and no save
    };
    const Case cases[] = {
        {"add of 0", 5, [](InventoryManager& m) { m.Add("Coin", 0, "tag"); }, 5, std::nullopt},
        {"more coins consumed than held", 10, [](InventoryManager& m) { m.ConsumeCoins(25, "tag"); }, 0, -10},
        {"set above", 3, [](InventoryManager& m) { m.SetAmount("Coin", 7, "tag"); }, 7, 4},
        {"set below 0", 3, [](InventoryManager& m) { m.SetAmount("Coin", -5, "tag"); }, 0, -3},
        {"set to what is held", 3, [](InventoryManager& m) { m.SetAmount("Coin", 3, "tag"); }, 3, std::nullopt},
        {"negative add takes", 10, [](InventoryManager& m) { m.Add("Coin", -4, "tag"); }, 6, -4},
        {"negative consume adds", 10, [](InventoryManager& m) { m.Consume("Coin", -4, "tag"); }, 14, 4},
        {"add coins", 1, [](InventoryManager& m) { m.AddCoins(9, std::nullopt); }, 10, 9},
        {"consume from nothing", 0, [](InventoryManager& m) { m.Consume("Coin", 3, "tag"); }, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // Sets the start directly in the state, without an event or a save that would be counted
        // below.
        Stored("Coin", c.stored);
        changes.clear();
        // The store counts saves over the whole test, so each case compares with the count at its
        // own start.
        const int saves = store->saves;
        c.call(*manager);
        EXPECT_EQ(store->state->items["Coin"], c.storedAfter) << c.name;
        if (!c.change) {
            EXPECT_TRUE(changes.empty()) << c.name;
            EXPECT_EQ(store->saves, saves) << c.name;
            continue;
        }
        ASSERT_EQ(changes.size(), 1u) << c.name;
        EXPECT_EQ(changes[0].change.Item, "Coin") << c.name;
        EXPECT_EQ(changes[0].change.ChangeByAmount, *c.change) << c.name;
        // The fixture notes the save count inside the handler. An unchanged count there and one
        // more afterwards show that handlers run before the amount is saved.
        EXPECT_EQ(changes[0].savesBefore, saves) << c.name << ": raised before the save";
        EXPECT_EQ(store->saves, saves + 1) << c.name;
    }
}

TEST_F(InventoryTest, TheChangeCarriesItsCauseSessionAndTransaction) {
    manager->Add("BoosterShield", 2, "ShopPack", "session-1", "transaction-1");
    manager->Add("BoosterShield", 1, std::nullopt);
    manager->Add("BoosterShield", 1, "");
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].change.ProductOrCause, "ShopPack");
    EXPECT_EQ(changes[0].change.PurchaseSessionId, "session-1");
    EXPECT_EQ(changes[0].change.TransactionId, "transaction-1");
    EXPECT_EQ(changes[1].change.ProductOrCause, std::nullopt);
    EXPECT_EQ(changes[1].change.PurchaseSessionId, std::nullopt);
    // An empty cause is kept as an empty string and not turned into a missing one; the event
    // logger treats the two differently.
    EXPECT_EQ(changes[2].change.ProductOrCause, std::optional<std::string>(""));
}

TEST_F(InventoryTest, AChangeMadeInsideTheEventReachesTheRemainingHandlersFirst) {
    std::vector<std::string> later;
    // Subscribed ahead of the listener below, and that order matters. The nested Add raises its
    // event to all handlers before the outer one goes on, so the listener hears the converted item
    // first. The nested event comes back here too, but its item does not match, which ends the
    // recursion.
    engine::Subscription converts = manager->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        if (change->Item == "BoosterShield_Unlimited") manager->Add("BoosterShield", change->ChangeByAmount, "converted");
    });
    engine::Subscription listens = manager->InventoryChanged().Subscribe([&](const economy::ItemChangeInfo* change) { later.push_back(change->Item); });
    manager->Add("BoosterShield_Unlimited", 1, "gift");
    EXPECT_EQ(later, (std::vector<std::string>{"BoosterShield", "BoosterShield_Unlimited"}));
    EXPECT_EQ(manager->GetAmount("BoosterShield"), 1);
}

TEST_F(InventoryTest, CallersSeeTheStoredAmountLessTheReservation) {
    Stored("Coin", 100);
    manager->Reserve("Coin", 30);
    EXPECT_EQ(manager->Coins(), 70);
    EXPECT_EQ(manager->GetAmount("Coin"), 70);
    // Reserving leaves the stored amount alone; only what callers see drops, 100 - 30 = 70.
    EXPECT_EQ(manager->GetStoredAmount("Coin"), 100);
    // Paying the reserved price uses the reservation up.
    manager->ConsumeCoins(30, "ScheduledBooster");
    // Stored and reserved both fall by 30, so the visible amount is 70 before and after the
    // payment.
    EXPECT_EQ(store->state->items["Coin"], 70);
    EXPECT_EQ(manager->GetReservedAmount("Coin"), 0);
    EXPECT_EQ(manager->Coins(), 70);
    EXPECT_EQ(manager->GetAmount("NeverHeld"), 0);
    EXPECT_EQ(manager->Lives(), 0);
}

TEST_F(InventoryTest, AReservationStaysBetweenZeroAndTheStoredAmount) {
    Stored("Coin", 1000);
    manager->Reserve("Coin", 300);
    // A purchase larger than the reservation takes it all, and no more: what shows is what is left.
    manager->ConsumeCoins(700, "CoinPack");
    // 1000 - 700 leaves 300 stored, and the reservation of 300 stops at 0.
    EXPECT_EQ(store->state->items["Coin"], 300);
    EXPECT_EQ(manager->GetReservedAmount("Coin"), 0);
    EXPECT_EQ(manager->Coins(), 300);
    // Nor does releasing more than was reserved, or reserving more than is held, show more or less.
    manager->Reserve("Coin", 100);
    manager->Unreserve("Coin", 250);
    // 100 - 250 is cut to 0. A reservation of -150 would make 450 coins visible with only 300
    // stored.
    EXPECT_EQ(manager->GetReservedAmount("Coin"), 0);
    EXPECT_EQ(manager->Coins(), 300);
    manager->Reserve("Coin", 5000);
    // Reserving 5000 is capped at the 300 stored, so the visible amount is 0 and not negative.
    EXPECT_EQ(manager->GetReservedAmount("Coin"), 300);
    EXPECT_EQ(manager->Coins(), 0);
    // Taking part of it leaves the reservation within what is left.
    manager->ConsumeCoins(100, "tag");
    // Consuming draws on the stored amount, so it works even with 0 visible: 300 - 100 leaves 200
    // stored and 200 reserved.
    EXPECT_EQ(manager->GetReservedAmount("Coin"), 200);
    EXPECT_EQ(manager->Coins(), 0);
}

TEST_F(InventoryTest, ReservationsAreAnnouncedAndClearedInIdOrder) {
    Stored("Coin", 50);
    Stored("Life", 5);
    std::vector<std::string> announced;
    // The announcement carries only the item, so a handler has to ask the manager for the new
    // amount.
    engine::Subscription reserves = manager->InventoryReserveChanged().Subscribe([&](const InventoryItem& item) { announced.push_back(item); });
    manager->Reserve("Life", 1);
    manager->Reserve("Coin", 20);
    manager->Unreserve("Coin", 5);
    EXPECT_EQ(announced, (std::vector<std::string>{"Life", "Coin", "Coin"}));
    announced.clear();
    manager->ClearReservations();
    // Life was reserved first, yet Coin is announced first: clearing goes by id and not by the
    // order of reserving.
    EXPECT_EQ(announced, (std::vector<std::string>{"Coin", "Life"}));
    EXPECT_EQ(manager->GetReservedAmount("Coin"), 0);
    EXPECT_EQ(manager->GetReservedAmount("Life"), 0);
    EXPECT_EQ(manager->Coins(), 50);
    // Never stored.
    EXPECT_EQ(store->saves, 0);
}

TEST_F(InventoryTest, WithoutTheStoredObjectNothingIsGivenThatWouldNotBeKept) {
    store->state = nullptr;
    // Reading without a stored object gives 0, whereas changing throws before any event or save.
    // Callers can tell a true 0 from a missing object through HasStoredState.
    EXPECT_EQ(manager->Coins(), 0);
    EXPECT_FALSE(manager->HasStoredState());
    EXPECT_THROW(manager->Add("Coin", 5, "tag"), std::logic_error);
    EXPECT_EQ(store->saves, 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_THROW(InventoryManager::CreateInstance(nullptr), std::invalid_argument);
}

TEST_F(InventoryTest, AnObjectTheStorePutsInPlaceIsReadFromThenOn) {
    auto replaced = std::make_shared<InventoryPersistableState>();
    replaced->items["Coin"] = 7;
    // The manager was created with another object. It must look the current one up from the store,
    // or the coin added below would go into an object no longer in use.
    store->state = replaced;
    EXPECT_EQ(manager->Coins(), 7);
    manager->AddCoins(1, "tag");
    EXPECT_EQ(replaced->items["Coin"], 8);
}

}  // namespace
}  // namespace inventory_test
