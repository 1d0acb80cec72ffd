// The level rush's record, start rules, presents' levels and claims, merges and notification text.
#include "tests/game/mapevents/levelrush/model/LevelRushFakes.h"

#include "game/mapevents/levelrush/model/LevelRushNotificationProvider.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/accounts/api/RecordingAccount.h"
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"

namespace levelrush_model_test {

using namespace levelrush_test;

using LevelRushModelTest = LevelRushTest;

// Checks the level rush from its first record to its notification text, mostly on the shared
// fixture. A run starts at the farthest unlocked level, and the presents' levels are counted from
// there. Unlocking a present's level makes it claimable, while the record keeps the progress and
// the latest claim. Tests therefore activate a run first, then move the farthest level, and then
// ask the rush or activation object. The notification test stands apart and needs only an account
// and a localisation runtime.
TEST_F(LevelRushModelTest, ANewRecordIsUnsetAndBothKindsOfActivationFixTheStartLevel) {
    const auto fresh = handler->NewFeatureInstanceCustomData(nullptr);
    EXPECT_EQ(fresh->StartLevel, -1);
    EXPECT_EQ(fresh->Progress, -1);
    EXPECT_EQ(fresh->LatestRewardClaimed, -1);
    EXPECT_EQ(handler->FeatureType(), "level-rush");
    EXPECT_FALSE(handler->AllowMultipleFeatureInstances());
    EXPECT_EQ(handler->MetaDataVersion(), 0);
    EXPECT_THROW(handler->UpgradeMetaData(nullptr, 0, 1), std::logic_error);

    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "scheduled");
        // Index 19 is human number 20, one of the trigger levels, so the local pass has a reason
        // to start; the scheduled pass uses 40 and an offer instead.
        progression->farthestUnlockedIndex = local ? 19 : 40;
        if (local) {
            ASSERT_TRUE(activation->HasActivationTriggerForLevel(19));
            activation->ActivateLocalLevelRush();
        } else {
            OfferScheduled();
            ASSERT_TRUE(activation->ShouldActivateLevelRush());
            activation->ActivateLevelRush();
        }
        const auto instance = manager->GetActivatedFeature(*handler);
        ASSERT_TRUE(instance);
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test: local runs carry the prefix and scheduled ones do not.
        EXPECT_EQ(instance->Id().rfind("local-", 0) == 0, local);
        EXPECT_EQ(Data()->StartLevel, progression->farthestUnlockedIndex);
        EXPECT_EQ(Data()->Progress, 0);
        EXPECT_EQ(Data()->LatestRewardClaimed, -1);
        EXPECT_GT(settings->saves, 0);
        if (local) {
            EXPECT_EQ(activation->GetSecondsLeft(), 3600);
        }
        // Ends the run so that the second pass begins without an active one, and shows that the
        // seconds left read -1 when there is none.
        activation->DeactivateLevelRush();
        EXPECT_FALSE(activation->HasActiveFeature());
        EXPECT_EQ(activation->GetSecondsLeft(), -1);
    }
}

TEST_F(LevelRushModelTest, PresentsSitAtTheirOffsetsAndAreReachedByUnlockingTheirLevel) {
    activation->ActivateLocalLevelRush();
    ASSERT_EQ(rush->StartLevel(), 40);
    EXPECT_EQ(rush->GetLevelIndexFromRewardIndex(0), 41);
    EXPECT_EQ(rush->GetLevelIndexFromRewardIndex(1), 43);
    EXPECT_EQ(rush->GetLevelIndexFromRewardIndex(2), 45);
    // There is no fourth present. Its level comes back as the largest int, which places it beyond
    // any farthest unlocked level, as the last check of this block confirms.
    EXPECT_EQ(rush->GetLevelIndexFromRewardIndex(3), 2147483647);
    EXPECT_EQ(rush->GetUnclaimedRewards().size(), 3u);
    EXPECT_FALSE(rush->HasUnclaimedRewards());
    // Level 40 is the next to complete, and completing it unlocks 41, where the first present
    // sits. The second, at 43, is still two levels further on.
    EXPECT_TRUE(rush->IsRewardOnNextLevelToComplete(0));
    EXPECT_FALSE(rush->IsRewardOnNextLevelToComplete(1));
    EXPECT_FALSE(rush->IsRewardOnNextLevelToComplete(3));
    EXPECT_TRUE(rush->IsRewardBeyondFarthestUnlockedLevel(3));

    progression->farthestUnlockedIndex = 41;  // level index 40 completed
    EXPECT_TRUE(rush->HasUnclaimedRewards());
    EXPECT_FALSE(rush->IsRewardBeyondFarthestUnlockedLevel(0));
    EXPECT_TRUE(rush->IsRewardBeyondFarthestUnlockedLevel(1));
    EXPECT_TRUE(rush->IsRewardBeyondFarthestUnlockedLevel(2));
    // A present is found by its content, since this one is newly built; the same offset with
    // another item is no match.
    EXPECT_EQ(rush->GetRewardIndex(Present(3, "B")), 1);
    EXPECT_EQ(rush->GetRewardIndex(Present(3, "Z")), -1);
}

TEST_F(LevelRushModelTest, OnlyPresentsOnExistingLevelsAreListed) {
    configGetter->config.LevelRushRewards = {Present(1, "A"), Present(2, "B"), Present(3, "C")};
    // From start level 297 the presents fall on 298, 299 and 300. The last index in the database
    // is 299, so the third is left out of the list.
    progression->farthestUnlockedIndex = 297;
    activation->ActivateLocalLevelRush();
    const auto listed = rush->GetUnclaimedRewards();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(rush->GetLevelIndexFromReward(listed[0]), 298);
    EXPECT_EQ(rush->GetLevelIndexFromReward(listed[1]), 299);
    activation->DeactivateLevelRush();
    EXPECT_TRUE(rush->GetUnclaimedRewards().empty());
    EXPECT_EQ(rush->StartLevel(), -1);
}

TEST_F(LevelRushModelTest, TheScheduledRuleNeedsTheFirstPresentsLevelTheRequiredLevelAndAnOffer) {
    struct Case {
        const char* what;
        int farthest;
        bool offered;
        bool enabled;
        bool expected;
    };
    // The first present sits one level past the farthest: 298 + 1 = 299 exists, while 299 + 1 =
    // 300 does not. Index 8 is human number 9, below the required 10. The last two cases fail just
    // on the offer and on the switch.
    const Case cases[] = {
        {"first present on the last level", 298, true, true, true},
        {"first present one past the database", 299, true, true, false},
        {"below the required level", 8, true, true, false},
        {"no scheduled offer", 40, false, true, false},
        {"switched off", 40, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        progression->farthestUnlockedIndex = c.farthest;
        configGetter->config.FeatureEnabled = c.enabled;
        // The empty list takes away the offer made by the case before; without it that offer would
        // still count here.
        Offer(c.offered ? std::vector<std::shared_ptr<FM::FeatureData>>{Feature("rush-1", "level-rush", 100, T + 7200)}
                        : std::vector<std::shared_ptr<FM::FeatureData>>{});
        EXPECT_EQ(activation->ShouldActivateLevelRush(), c.expected);
    }
}

TEST_F(LevelRushModelTest, TriggerLevelsStartLocalRunsOnlyWhileNoneIsActive) {
    // Higher than both trigger levels, so the passing cases show that a trigger does not depend on
    // the required level.
    configGetter->config.LevelRequired = 50;
    struct Case {
        const char* what;
        int unlockedIndex;
        bool expected;
    };
    // The argument is an index and the config holds human numbers, so 19 matches 20 and 20, as
    // human number 21, matches nothing. A value of -1 stands for no new unlock.
    const Case cases[] = {
        {"human number 20", 19, true}, {"human number 35", 34, true}, {"human number 21", 20, false}, {"nothing newly unlocked", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(activation->HasActivationTriggerForLevel(c.unlockedIndex), c.expected);
    }
    OfferScheduled();
    activation->ActivateLevelRush();
    // The same level triggered a moment ago; the active scheduled run is what blocks it now.
    EXPECT_FALSE(activation->HasActivationTriggerForLevel(19));
    activation->DeactivateLevelRush();
    configGetter->config.UseTriggerLevels = false;
    EXPECT_FALSE(activation->HasActivationTriggerForLevel(19));
}

TEST_F(LevelRushModelTest, WithoutPresentsNoRunStartsAndTheSectionIsReported) {
    configGetter->config.LevelRushRewards.clear();
    OfferScheduled();
    EXPECT_FALSE(activation->ShouldActivateLevelRush());
    EXPECT_FALSE(activation->HasActivationTriggerForLevel(19));
    // One error for each of the two checks above: both the scheduled and the trigger rule report
    // the missing presents.
    EXPECT_EQ(ClientErrors(), 2);
    bool named = false;
    for (const auto& record : analytics->events)
        for (const auto& [key, value] : record.Params) named = named || value.find("LevelRushConfig") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(LevelRushModelTest, ClaimsGoInOrderOnlyToReachedPresentsAndStopAfterTheLast) {
    activation->ActivateLocalLevelRush();
    // At the start no present's level is unlocked, so the claim yields nothing and the latest
    // claim stays at -1.
    EXPECT_FALSE(rush->ClaimNextUnclaimedReward());
    EXPECT_EQ(rush->LatestRewardClaimed(), -1);

    // Unlocks the levels of all three presents at once. Each call still gives one present, in
    // order, and the fourth gives none, which ends the loop.
    progression->farthestUnlockedIndex = 45;
    std::vector<std::string> claimed;
    while (const auto reward = rush->ClaimNextUnclaimedReward()) claimed.push_back(reward->Items.front().ItemId);
    EXPECT_EQ(claimed, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(rush->LatestRewardClaimed(), 2);
    EXPECT_TRUE(rush->IsLastReward(rush->GetReward(2)));
    EXPECT_FALSE(rush->IsLastReward(rush->GetReward(1)));
    EXPECT_FALSE(rush->HasUnclaimedRewards());
    EXPECT_TRUE(rush->GetUnclaimedRewards().empty());
}

TEST_F(LevelRushModelTest, ProgressFollowsTheFarthestLevelSoAMergeKeepsThePresentsAndTheEndedViewShows) {
    activation->ActivateLocalLevelRush();
    EXPECT_FALSE(activation->HasPlayerAnyProgress());
    progression->farthestUnlockedIndex = 43;
    activation->UpdateProgress();
    // Progress is the distance from the start level: 43 - 40 = 3.
    EXPECT_EQ(Data()->Progress, 3);
    EXPECT_TRUE(activation->HasPlayerAnyProgress());

    // The two copies are each ahead in one field: the device has progress 3 but claim 1, the cloud
    // progress 0 but claim 2. The merge keeps the higher value of each, so no progress is lost and
    // no present can be claimed twice.
    LR::LevelRushInstanceCustomData device = *Data();
    device.LatestRewardClaimed = 1;
    LR::LevelRushInstanceCustomData cloud;
    cloud.StartLevel = 40;
    cloud.Progress = 0;
    cloud.LatestRewardClaimed = 2;
    LR::LevelRushInstanceCustomData merged;
    handler->MergeFeatureInstanceStates(merged, &device, &cloud);
    EXPECT_EQ(merged.StartLevel, 40);
    EXPECT_EQ(merged.Progress, 3);
    EXPECT_EQ(merged.LatestRewardClaimed, 2);

    // Two copies never activated keep no start level.
    LR::LevelRushInstanceCustomData unset;
    // The target still holds start level 40 from the merge before, so -1 proves that it is
    // overwritten. A missing second copy is accepted.
    handler->MergeFeatureInstanceStates(merged, &unset, nullptr);
    EXPECT_EQ(merged.StartLevel, -1);
}

TEST_F(LevelRushModelTest, TheRunEndsWhenItsTimeIsUpAndItsDeactivationIsAnnounced) {
    std::vector<std::string> deactivated;
    const auto subscription = activation->FeatureDeactivated().Subscribe([&](LR::InstancePtr instance) { deactivated.push_back(instance->Id()); });
    activation->ActivateLocalLevelRush();
    EXPECT_FALSE(activation->ShouldDeactivateLevelRush());
    // Exactly the local duration of 3600 seconds, so a run counts as over at its last second. The
    // check only reports this; the run ends with the explicit deactivation, which raises the event
    // once.
    Advance(3600);
    EXPECT_TRUE(activation->ShouldDeactivateLevelRush());
    activation->DeactivateLevelRush();
    ASSERT_EQ(deactivated.size(), 1u);
    EXPECT_EQ(deactivated[0].rfind("local-", 0), 0u);
}

TEST(LevelRushNotificationTest, GreetsASignedInPlayerByAFirstNameOfAtMostTwentyCharacters) {
    // This test has no fixture, so it installs the localisation runtime itself and clears it at
    // the end.
    VantrelModules::Localization::L::SetRuntime(std::make_shared<SourceTexts>());
    const std::string sentence = "Time to get going! You only have 2.5 hours left to complete the Level Rush!";
    struct Case {
        const char* what;
        bool signedIn;
        std::string displayName;
        std::string expected;
    };
    // The name is cut at the first space and then to 20 characters: the long word keeps
    // "Bartholomewandersons" and loses "mith". The first case has a display name too, so a name
    // alone brings no greeting.
    const Case cases[] = {
        {"nobody signed in", false, "Ada Lovelace", sentence},
        {"two words", true, "Ada Lovelace", "Hi Ada. " + sentence},
        {"a long first word", true, "Bartholomewandersonsmith Jones", "Hi Bartholomewandersons. " + sentence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto account = std::make_shared<VantrelModules::AccountModule::RecordingAccount>();
        if (c.signedIn) {
            account->externalUser = VantrelModules::AccountModule::ExternalUser{};
            account->cloudUser = VantrelModules::AccountModule::CloudUser{"cloud-1"};
        }
        account->displayName = c.displayName;
        LR::LevelRushNotificationProvider provider(account);
        EXPECT_EQ(provider.GetTextForNotification(runtime::util::TimeSpan::FromHours(2.5), nullptr), c.expected);
    }
    VantrelModules::Localization::L::SetRuntime(nullptr);
}

}  // namespace levelrush_model_test
