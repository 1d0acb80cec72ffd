// The popups over one popup sequence at a time: starts, reminders, hand-outs by tier, the end.
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/mapevents/levelrush/popups/PopupFakes.h"

namespace levelrush_popups_test {

TEST_F(PopupTest, ReachedPresentsAreGivenInOrderAsGiftsOfTheirTierAndTheLastEndsTheRun) {
    struct Case {
        const char* what;
        int rewards;
        std::vector<std::string> tiers;
    };
    // The first present is bronze, the last gold and those between silver. The case of four is
    // needed to tell "second" from "neither first nor last".
    const Case cases[] = {
        {"three presents", 3, {"BRONZE", "SILVER", "GOLD"}},
        {"four presents", 4, {"BRONZE", "SILVER", "SILVER", "GOLD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gifts->gifts.clear();
        configGetter->config.LevelRushRewards.clear();
        // Present i lies 1 + i levels past the start and holds one item named A, B, C and so on.
        // With the start at 40, B is reached when index 42 is unlocked.
        for (int i = 0; i < c.rewards; ++i) configGetter->config.LevelRushRewards.push_back(Present(1 + i, std::string(1, static_cast<char>('A' + i))));
        // Presents count from the level unlocked when the run starts, so this must be set back to
        // 40 before activation; the case before left it higher.
        progression->farthestUnlockedIndex = 40;
        activation->ActivateLocalLevelRush();

        // The level before the first present completed: only it is given.
        progression->farthestUnlockedIndex = 41;
        EXPECT_EQ(RunSequence(-1), (std::vector<int>{Startup, RewardPopup}));
        ASSERT_EQ(gifts->gifts.size(), 1u);
        EXPECT_EQ(gifts->gifts[0].firstItem, "A");
        EXPECT_EQ(gifts->gifts[0].tag, "LevelRushReward");
        EXPECT_EQ(rush->GetUnclaimedRewards().size(), static_cast<std::size_t>(c.rewards - 1));

        // Every other present reached at once: handed out one right after the other, then the run ends.
        progression->farthestUnlockedIndex = 40 + c.rewards;
        RunSequence(-1);
        // The gifts are not cleared between the two sequences, so this list also holds the bronze
        // one from the first sequence.
        std::vector<std::string> tiers;
        for (const auto& gift : gifts->gifts) tiers.push_back(gift.tier);
        EXPECT_EQ(tiers, c.tiers);
        EXPECT_FALSE(activation->HasActiveFeature());
        EXPECT_GT(plugin->rebuilds, 0);
        // The last claim has already ended the run, so not even the Ended popup has anything to
        // offer.
        EXPECT_TRUE(RunSequence(-1).empty());
    }
}

TEST_F(PopupTest, ASecondTapWhileAGiftShowsClaimsNothingAndTheClaimRefusesAnUnreachedPresent) {
    // The gift routine yields five times, so a single step of the first flow leaves its gift still
    // open when the second flow starts.
    gifts->framesOpen = 5;
    activation->ActivateLocalLevelRush();
    progression->farthestUnlockedIndex = 43;  // the first two presents reached
    // This fiber is stepped by hand, which lets the test stop halfway through a gift and run
    // another flow in between.
    Fibers::Fiber first(rewardFlow->Run(activation, rush, plugin, views), Fibers::FiberBucket::Manual);
    first.Step();
    ASSERT_TRUE(rewardFlow->IsRunning());
    RunToEnd(rewardFlow->Run(activation, rush, plugin, views));
    // The overlapping flow ran to its end without giving anything; the one gift is still that of
    // the first flow.
    EXPECT_EQ(gifts->gifts.size(), 1u);
    while (!first.IsTerminated()) first.Step();
    EXPECT_EQ(gifts->gifts.size(), 2u);
    // Claims are counted by place from 0, so 1 means that the second present was the latest one
    // taken.
    EXPECT_EQ(rush->LatestRewardClaimed(), 1);
    EXPECT_FALSE(rewardFlow->IsRunning());

    // The third present is two levels ahead: a flow started anyway gives nothing.
    RunToEnd(rewardFlow->Run(activation, rush, plugin, views));
    EXPECT_EQ(gifts->gifts.size(), 2u);
    EXPECT_EQ(rush->LatestRewardClaimed(), 1);
    EXPECT_TRUE(activation->HasActiveFeature());
}

TEST_F(PopupTest, AScheduledOfferAndATriggerLevelInOneSequenceStartOneRun) {
    OfferScheduled();
    // Every popup is asked before any routine runs, so the scheduled start and the local one are
    // both offered. The scheduled one plays first, and the local one must then find a run active
    // and do nothing: hence one start view, one drop and the id rush-1.
    const auto offered = RunSequence(19);
    EXPECT_EQ(offered, (std::vector<int>{Started, LocalStarted}));
    ASSERT_TRUE(activation->HasActiveFeature());
    EXPECT_EQ(manager->GetActivatedFeature(*handler)->Id(), "rush-1");
    EXPECT_EQ(views->startViews, std::vector<bool>{false});
    EXPECT_EQ(plugin->drops, 1);

    // The next sequence reminds of the running rush.
    RunSequence(-1);
    // The list keeps the earlier entry: false is the start view of the last sequence, true the
    // reminder of this one.
    EXPECT_EQ(views->startViews, (std::vector<bool>{false, true}));
}

TEST_F(PopupTest, ARunOverEndsWithTheEndedViewOnlyAfterProgress) {
    struct Case {
        const char* what;
        int unlockedDuringRun;
        int endedViews;
    };
    const Case cases[] = {{"no level unlocked", 0, 0}, {"one level unlocked", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The views are shared by both cases, so the count has to start again from zero.
        views->endedViews = 0;
        // A single present five levels away stays out of reach in both cases (41 is short of 45),
        // so no reward popup mixes into the sequence.
        configGetter->config.LevelRushRewards = {Present(5, "A")};
        progression->farthestUnlockedIndex = 40;
        activation->ActivateLocalLevelRush();
        progression->farthestUnlockedIndex += c.unlockedDuringRun;
        Advance(3600);
        // Time running out does not by itself end the run; the Ended popup does so in this
        // sequence. It is offered in both cases, and only the view depends on progress.
        EXPECT_EQ(RunSequence(-1), std::vector<int>{Ended});
        EXPECT_FALSE(activation->HasActiveFeature());
        EXPECT_EQ(views->endedViews, c.endedViews);
    }
}

TEST_F(PopupTest, TheDefaultFlowAddsEachReachedPresentToTheInventoryAndShowsItsRewardView) {
    auto inventory = std::make_shared<economy::InMemoryInventory>();
    std::vector<std::string> tags;
    const auto recorded = inventory->InventoryChanged().Subscribe([&](const economy::ItemChangeInfo* change) {
        if (change && change->ProductOrCause) tags.push_back(*change->ProductOrCause);
    });
    // This progression shares the handler with the fixture, so it sees the run that activation
    // starts, but its claims go to the inventory made above, where the test can read them.
    auto withInventory = std::make_shared<LR::LevelRushProgression>(handler, inventory, indices, configGetter, progression);
    auto flow = std::make_shared<LR::LevelRushDefaultRewardFlow>();
    activation->ActivateLocalLevelRush();
    progression->farthestUnlockedIndex = 43;  // the first two presents reached
    RunToEnd(flow->Run(activation, withInventory, plugin, views));
    EXPECT_EQ(views->rewardViews, (std::vector<std::pair<std::string, int>>{{"A", 0}, {"B", 1}}));
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("A")), 1);
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("B")), 1);
    EXPECT_EQ(tags, (std::vector<std::string>{"LevelRushReward", "LevelRushReward"}));
    // One rebuild for each present claimed, so the map drops A before B is shown as the next one.
    EXPECT_EQ(plugin->rebuilds, 2);
    EXPECT_TRUE(activation->HasActiveFeature());

    // The third present lies five levels past the start at 40.
    progression->farthestUnlockedIndex = 45;
    RunToEnd(flow->Run(activation, withInventory, plugin, views));
    EXPECT_EQ(inventory->GetAmount(economy::InventoryItem("C")), 1);
    EXPECT_FALSE(activation->HasActiveFeature()) << "the last present ends the run";
}

TEST(LevelRushViewHelperTest, TheLookFollowsThePlaceAndTheListsLength) {
    auto config = std::make_shared<EditableConfig>();
    LR::LevelRushViewHelper helper(config);
    config->config.LevelRushRewards.resize(3);
    EXPECT_EQ(helper.GetSkinNameForReward(0), "Regular");
    EXPECT_EQ(helper.GetSkinNameForReward(1), "Silver");
    EXPECT_EQ(helper.GetSkinNameForReward(2), "Gold");
    // The list grows after the helper was built, so the length must be read on each call. Place 2
    // turns from gold to silver, and with five presents the last two are both gold.
    config->config.LevelRushRewards.resize(5);
    EXPECT_EQ(helper.GetSkinNameForReward(2), "Silver");
    EXPECT_EQ(helper.GetSkinNameForReward(3), "Gold");
    EXPECT_EQ(helper.GetSkinNameForReward(4), "Gold");
}

}  // namespace levelrush_popups_test
