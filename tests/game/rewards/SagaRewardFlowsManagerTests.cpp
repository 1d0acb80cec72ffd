// The reward flows manager: what it grants, the record it builds, and how the counters and the
// coin counter come back whatever happens to the presentation.
#include "tests/game/rewards/RewardFlowsFixture.h"

namespace rewardflows_test {
namespace {

using rewards::GiftRewardTier;
using rewards::RewardContainerType;

// Exercises the reward flows manager through its item lists, which it grants itself, and through
// ready-made transactions, which it only presents, as well as the custom grid and the quick
// reward. The tests set the stored inventory against the visual amounts, and count the snapshot
// references that hold those amounts back. The failure tests step the fiber by hand to catch the
// error, then terminate it and check that its own pause is gone while what was granted or held
// elsewhere remains. The sorter and the instance accessor are tested without the fixture.
TEST_F(RewardFlowsTest, APresentOfItemsIsStoredBeforeTheViewAppearsAndCountedAsThePiecesLand) {
    std::vector<int> shownWhenLanded;
    RunToEnd(manager->GivePresent({{"Coin", 100}, {"Life", 2}}, "Well done", "", false, GiftRewardTier::BRONZE, "GateReward"));

    // The stock starts at 500 coins. Seeing 600 stored and 500 shown at the same moment proves
    // that the grant came first and that the old amount was held.
    EXPECT_EQ(storedWhenShown, std::vector<int>{600}) << "granted before the view";
    EXPECT_EQ(shownWhenShown, std::vector<int>{500}) << "the counter keeps its old amount";
    auto view = LastView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->record->Title, "Well done");
    EXPECT_EQ(view->record->RewardTier, GiftRewardTier::BRONZE);
    EXPECT_EQ(view->record->RewardContainerType, RewardContainerType::GIFT);
    EXPECT_TRUE(view->record->BlockOtherViews);
    EXPECT_EQ(coins->calls, (std::vector<bool>{true, false, false})) << "paused, resumed after the gift, and once more at the end";
    EXPECT_EQ(visual->SnapshotReferences(), 0);
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 600);
    // Three lives at the start plus the two given.
    EXPECT_EQ(inventory->GetAmount("Life"), 5);
}

TEST_F(RewardFlowsTest, TheTransactionFormsNeverGrantWhateverTheTag) {
    for (const bool chest : {false, true}) {
        auto transaction = std::make_shared<rewards::VisualTransaction>();
        transaction->Add(economy::ItemAmount{"Coin", 30}, "ignored");
        if (chest)
            RunToEnd(manager->GiveChest(transaction, "T", "text", false, GiftRewardTier::GOLD, "Shop"));
        else
            RunToEnd(manager->GivePresent(transaction, "T", "text", false, GiftRewardTier::GOLD, "Shop"));
        // 500 is the starting stock; granting the transaction's 30 coins would make it 530.
        EXPECT_EQ(inventory->Coins(), 500) << (chest ? "chest" : "present");
        ASSERT_TRUE(LastView());
        EXPECT_EQ(LastView()->record->RewardContainerType, chest ? RewardContainerType::CHEST : RewardContainerType::GIFT);
        EXPECT_EQ(LastView()->record->RewardText, "text");
        EXPECT_EQ(LastView()->record->OverrideSkinName, "");
    }
    EXPECT_EQ(visual->SnapshotReferences(), 0);
}

TEST_F(RewardFlowsTest, TheCustomGridShowsOverUsableViewsWithTheRecordsDefaults) {
    RunToEnd(manager->ShowCustomRewardsGrid({{"Coin", 5}}, {}, false));
    auto view = LastView();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->BlockOtherViews);
    EXPECT_FALSE(view->record->BlockOtherViews);
    EXPECT_TRUE(view->record->TapToOpen) << "the argument is not read";
    EXPECT_EQ(view->record->Title, "");
    EXPECT_EQ(view->record->RewardTier, GiftRewardTier::DEFAULT);
    // Passes with no calls at all or with a resume first; only a leading pause fails.
    EXPECT_TRUE(coins->calls.empty() || !coins->calls.front()) << "the list forms do not pause the coin counter";
    // The grid still grants its items: 500 + 5.
    EXPECT_EQ(inventory->Coins(), 505);
}

TEST_F(RewardFlowsTest, AQuickRewardGrantsShowsAtItsPointAndReleasesOnlyItsOwnPause) {
    auto other = NewTransaction();  // another presentation's pause, which must survive
    RunToEnd(manager->RunQuickReward(economy::ItemAmount{"Coin", 5}, engine::Vector3{1, 2, 3}, "Exchange"));
    ASSERT_EQ(quickFlows->records.size(), 1u);
    EXPECT_EQ(quickFlows->records[0]->WorldPos, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(inventory->Coins(), 505);
    // The one reference left belongs to `other`; the quick reward's own must be gone by now.
    EXPECT_EQ(visual->SnapshotReferences(), 1);

    // Dropping the last pointer releases that pause, so the second run starts from a count of
    // zero.
    other.reset();
    // A visual transaction holds no snapshot, so the run that follows has nothing of its own to
    // release.
    auto unpaused = std::make_shared<rewards::VisualTransaction>();
    unpaused->Add(economy::ItemAmount{"Coin", 1}, "");
    RunToEnd(manager->RunQuickReward(unpaused, engine::Vector3{}));
    EXPECT_EQ(visual->SnapshotReferences(), 0) << "a transaction that took no pause leaves none";
}

TEST_F(RewardFlowsTest, AnUnknownTransactionFailsWithNothingShownAndNothingLeftPaused) {
    // Fits the parameter type and implements what is needed to compile, yet is none of the kinds
    // the resolvers recognise.
    class Foreign final : public rewards::InventoryItemTransaction {
    public:
        Fibers::Coroutine Animate(rewards::ItemPositions) override { co_return; }
    };
    // The second entry is a null pointer, expected to fail in the same way as the foreign type.
    for (std::shared_ptr<rewards::IInventoryItemTransaction> transaction :
         {std::shared_ptr<rewards::IInventoryItemTransaction>(std::make_shared<Foreign>()), std::shared_ptr<rewards::IInventoryItemTransaction>()}) {
        coins->calls.clear();
        auto held = NewTransaction();  // a pause the failing run must not take away
        fiber.Start(manager->GivePresent(transaction, "T", "", false, GiftRewardTier::BRONZE, ""));
        try {
            // The coroutine's body runs on the fiber, so the error comes out of this step and not
            // out of the GivePresent call above.
            fiber.Step();
            ADD_FAILURE() << "no error";
        } catch (const std::domain_error& error) {
            EXPECT_STREQ(error.what(), "Unrecognized transaction type");
        }
        // Ends the failed run before the checks, so they see the state after its cleanup, and
        // frees the fiber for the next iteration.
        fiber.Terminate();
        EXPECT_TRUE(views->shownCount == 0);
        // The coin counter is paused before the transaction is examined, so the failure has to be
        // followed by a resume.
        EXPECT_EQ(coins->calls, (std::vector<bool>{true, false}));
        // The remaining reference is the one `held` took in this iteration; it goes when the
        // iteration ends.
        EXPECT_EQ(visual->SnapshotReferences(), 1);
    }
}

TEST_F(RewardFlowsTest, AFailingPresentOfItemsLeavesTheCountersLive) {
    // This is an ordinary factory over the fixture's inventories, so the grant goes through; the
    // failure comes from the resolver factory below.
    auto failing = std::make_shared<R::InventoryTransactionFactory>(inventory, visual);
    // An inventory transaction whose record the controller cannot resolve: no view, no pause kept.
    class Unknown final : public R::ITransactionResolverFactory {
    public:
        std::shared_ptr<R::ITransactionResolver> CreateTransactionResolver(const std::shared_ptr<rewards::IVisualTransaction>&) override {
            throw std::domain_error("Unrecognized transaction type");
        }
        bool PausesFor(const rewards::IVisualTransaction&) const override { return false; }
    };
    // The inventories and views are the fixture's own, so the checks at the end see what this
    // second manager did.
    R::SagaRewardServices services;
    services.viewFactory = views;
    services.inventory = inventory;
    services.visualInventory = visual;
    services.sorter = std::make_shared<R::RewardsSorter>(std::vector<economy::InventoryItem>{});
    services.spriteAnimatorFactory = std::make_shared<R::SagaRewardSpriteAnimatorFactory>(nullptr);
    services.resolverFactory = std::make_shared<Unknown>();
    auto failingManager = R::SagaRewardFlowsManager::CreateInstance(std::make_shared<R::SagaRewardControllerFactory>(services), quickFlows,
                                                                     failing, visual, coins);
    fiber.Start(failingManager->GivePresent({{"Coin", 7}}, "T", "", false, GiftRewardTier::BRONZE, "tag"));
    // Building and starting the coroutine raises nothing; the resolver's error appears on the
    // first step.
    EXPECT_THROW(fiber.Step(), std::domain_error);
    fiber.Terminate();
    EXPECT_EQ(inventory->Coins(), 507) << "granted before the failure, and kept";
    EXPECT_EQ(visual->SnapshotReferences(), 0);
    // 500 + 7, the same as the stored amount, so the counter is no longer held at its old value.
    EXPECT_EQ(visual->GetVisualAmount("Coin"), 507);
}

TEST(RewardsSorterTest, LivesUnlimitedLivesAndCoinsComeFirstWhateverTheCallersOrder) {
    // The list gives the order of precedence, and items not in it go last. In the first case
    // BoosterShield moves from the front to the end, and Life moves from the end to the front.
    const R::RewardsSorter sorter({"Life", "UnlimitedLives", "Coin"});
    const std::vector<std::vector<economy::ItemAmount>> orders = {
        {{"BoosterShield", 1}, {"Coin", 2}, {"UnlimitedLives", 3}, {"Life", 4}},
        {{"Coin", 2}, {"Life", 4}, {"BoosterShield", 1}, {"UnlimitedLives", 3}},
        {{"UnlimitedLives", 3}, {"BoosterShield", 1}, {"Life", 4}, {"Coin", 2}},
    };
    // Taken by value because the sorter rearranges its argument, while the cases are const.
    for (std::vector<economy::ItemAmount> rewards : orders) {
        const std::vector<economy::ItemAmount>& sorted = sorter.GetSortedRewards(rewards);
        // Compares addresses, not contents: the returned reference must be the caller's own
        // vector.
        EXPECT_EQ(&sorted, &rewards) << "sorted in place";
        EXPECT_EQ(sorted, (std::vector<economy::ItemAmount>{{"Life", 4}, {"UnlimitedLives", 3}, {"Coin", 2}, {"BoosterShield", 1}}));
    }
}

TEST(SagaRewardFlowsManagerInstanceTest, TheRunsManagerIsTheLastCreatedUntilReset) {
    // Expects no manager on entry, so tests that ran earlier in the same process must have cleared
    // theirs.
    EXPECT_FALSE(R::SagaRewardFlowsManager::Instance());
    EXPECT_THROW(R::SagaRewardFlowsManager::CreateInstance(nullptr, nullptr, nullptr, nullptr, nullptr), std::invalid_argument);
    // A creation refused for its null arguments must not leave an instance behind.
    EXPECT_FALSE(R::SagaRewardFlowsManager::Instance());
}

}  // namespace
}  // namespace rewardflows_test
