// The inventory's transactions: granted at once, shown later, and the counters' pause released
// exactly once whoever ends it.
#include "tests/game/rewards/RewardFlowsFixture.h"

namespace rewardflows_test {
namespace {

// Adds a log of inventory changes to the shared fixture, so a test can tell a real grant from a
// change to the shown amounts alone. The amounts below imply a start of 500 coins.
class TransactionsTest : public RewardFlowsTest {
protected:
    TransactionsTest() {
        // An entry reads item, change, cause, as in "Coin 100 Shop", with "-" when no cause is
        // given. A notification without info is left out of the log.
        changed = inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* info) {
            if (info) events.push_back(info->Item + " " + std::to_string(info->ChangeByAmount) + " " + info->ProductOrCause.value_or("-"));
        });
    }
    std::vector<std::string> events;
    engine::Subscription changed;
};

TEST_F(TransactionsTest, AddingGrantsEachEntryAtOnceWhileTheCountersKeepTheirAmounts) {
    auto transaction = NewTransaction();
    EXPECT_EQ(visual->SnapshotReferences(), 1) << "created paused";
    const int savesBefore = store->saves;
    // The same item twice in one call is granted as two entries, with two events and two saves.
    // GetItems merges them later into a single Coin 150.
    transaction->Add(std::vector<economy::ItemAmount>{{"Coin", 100}, {"Coin", 50}}, "Shop");
    transaction->Add(economy::ItemAmount{"Life", 2}, "Shop");

    EXPECT_EQ(events, (std::vector<std::string>{"Coin 100 Shop", "Coin 50 Shop", "Life 2 Shop"}));
    // One save per entry: two from the list and one from the single item.
    EXPECT_EQ(store->saves - savesBefore, 3);
    EXPECT_EQ(inventory->Coins(), 650);
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 500) << "the counter waits for the items to fly in";
    EXPECT_EQ(transaction->GetItems(), (std::vector<economy::ItemAmount>{{"Coin", 150}, {"Life", 2}}));

    // Clearing empties the transaction's own list and takes nothing back from the inventory.
    transaction->ClearItems();
    EXPECT_TRUE(transaction->GetItems().empty());
    EXPECT_EQ(inventory->Coins(), 650) << "what was granted stays granted";
}

TEST_F(TransactionsTest, TheCountersShowLiveAmountsOnlyOnceEveryTransactionHasBeenAnimated) {
    auto first = NewTransaction();
    auto second = NewTransaction();
    first->Add(economy::ItemAmount{"Coin", 10}, "");
    second->Add(economy::ItemAmount{"Coin", 20}, "");

    // Animate asks the callback where an item flies from; the origin will do here. Its end
    // releases the pause of this transaction, so the count goes from 2 to 1.
    RunToEnd(first->Animate([](const std::string&) { return engine::Vector3{}; }));
    EXPECT_EQ(visual->SnapshotReferences(), 1);
    // 530 is the live amount, 500 + 10 + 20. The check leaves open what exactly is shown while one
    // pause remains.
    EXPECT_NE(visual->GetVisualAmount("Coin"), 530) << "still paused by the second";
    RunToEnd(second->Animate([](const std::string&) { return engine::Vector3{}; }));
    EXPECT_EQ(visual->SnapshotReferences(), 0);
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 530);

    // Animate has already released this pause. A second release must not count again, or it could
    // end a pause that another transaction still holds.
    first->ReleasePause();
    EXPECT_EQ(visual->SnapshotReferences(), 0) << "a pause is released once";
}

TEST_F(TransactionsTest, ATransactionDroppedUnanimatedLetsTheCountersGoLive) {
    auto kept = NewTransaction();
    // The temporary pointer is gone at the end of this statement, and the transaction's
    // destruction releases its pause. The 40 coins stay granted, hence 540 below.
    NewTransaction()->Add(economy::ItemAmount{"Coin", 40}, "");
    EXPECT_EQ(visual->SnapshotReferences(), 1) << "the dropped one released its pause";
    kept.reset();
    EXPECT_EQ(visual->SnapshotReferences(), 0);
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 540);
}

TEST_F(TransactionsTest, ADeltaTransactionWindsTheShownAmountBackAndLeavesTheInventoryAlone) {
    // Written straight into the store, past the inventory, so no change event is raised. The 20
    // coins count as already included in these 120, and the counter is wound back to 100.
    store->state->items["Coin"] = 120;
    auto transaction = std::make_shared<R::VisualInventoryDeltaValuesTransaction>(visual);
    transaction->Add(economy::ItemAmount{"Coin", 20}, "tag");
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 100);
    EXPECT_EQ(inventory->Coins(), 120);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(transaction->GetItems(), (std::vector<economy::ItemAmount>{{"Coin", 20}}));

    RunToEnd(transaction->Animate([](const std::string&) { return engine::Vector3{}; }));
    EXPECT_EQ(visual->SnapshotReferences(), 0);
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 120);
}

// Both constructors refuse null at once, so a missing service shows up at creation and not at the
// first Add.
TEST(TransactionServicesTest, ATransactionWithoutItsServicesIsRefused) {
    EXPECT_THROW(R::InventoryTransaction(nullptr, nullptr), std::invalid_argument);
    EXPECT_THROW(R::VisualInventoryDeltaValuesTransaction(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace rewardflows_test
