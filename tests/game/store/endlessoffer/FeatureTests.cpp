// The "endless-offer" feature over the real feature manager: activation at full-screen changes,
// the kill switch and the level requirement, the global cooldown of the popup, merges with the
// cloud copy, and an instance withdrawn from the schedule.
#include <gtest/gtest.h>

#include "tests/game/store/endlessoffer/EndlessOfferFakes.h"

namespace endless_test {
namespace {

class FeatureTest : public EndlessTest {
public:
    // Nothing is scheduled here, so each test starts without an active instance, at server time T.
    FeatureTest() { Build(); }
};

TEST_F(FeatureTest, ANewInstanceStartsAtProgressZeroAtTheNextScreenChange) {
    ScheduleAbXyz();
    EXPECT_FALSE(system->activation->HasActiveFeature()) << "only a screen change activates";
    ScreenChange();
    ASSERT_TRUE(system->activation->HasActiveFeature());
    EXPECT_EQ(Progress(), 0);
    EXPECT_EQ(system->featureHandler->GetFeatureId(), "endless-1");
    EXPECT_GT(settings->saves, 0);
    // With progress 0 the next tier is the first default one, worth a single coin.
    EXPECT_EQ(system->tierDataProvider->GetNextTiers(1, 0).at(0).Rewards, (std::vector<EO::ItemAmount>{{"Coin", 1}}));
}

// The tested level is the one before the farthest unlocked. With 25 required, index 25 looks at
// index 24, which is level 25 and passes; index 24 looks at level 24 and fails. Index 0 has no
// level before it and so counts as level 1.
TEST_F(FeatureTest, TheKillSwitchAndTheLevelRequirementHoldActivationBack) {
    struct Case {
        const char* what;
        bool enabled;
        int levelRequired;
        int farthestIndex;
        bool activates;
    } cases[] = {
        {"disabled", false, 1, 100, false},
        // The level before the farthest unlocked one counts: index 24 is level 25.
        {"the level before the farthest is below", true, 25, 24, false},
        {"the level before the farthest is just enough", true, 25, 25, true},
        {"the first level counts as itself", true, 1, 0, true},
    };
    int run = 0;
    for (const auto& c : cases) {
        // An ended instance never comes back, so each case schedules one of its own.
        const std::string id = "endless-" + std::to_string(++run);
        section->section->Enabled = c.enabled;
        section->section->LevelRequired = c.levelRequired;
        mainLevels->index = c.farthestIndex;
        EXPECT_EQ(system->activation->ShouldActivate(), false) << c.what << ": nothing scheduled yet";
        ScheduleAbXyz(id);
        EXPECT_EQ(system->activation->ShouldActivate(), c.activates) << c.what;
        ScreenChange();
        EXPECT_EQ(system->activation->HasActiveFeature(), c.activates) << c.what;
        // The active instance is ended and the schedule emptied, so the next round's first check
        // again finds nothing to activate.
        if (system->activation->HasActiveFeature()) manager->DeactivateFeature(*system->featureHandler);
        Offer({});
    }
}

// The stamp starts at 0 and T is 200000, beyond the cooldown of 86400, so the first popup shows at
// once.
TEST_F(FeatureTest, ThePopupWaitsOutTheCooldownThatEveryShowingRestarts) {
    ScheduleAbXyz();
    ScreenChange();
    RunPlacement();
    EXPECT_EQ(screens->shown, 1);
    EXPECT_EQ(Gct(), T);

    SetServerTime(T + 100);
    RunPlacement();
    EXPECT_EQ(screens->shown, 1) << "cooling down";
    RunFlow();  // the map button opens it whatever the cooldown
    EXPECT_EQ(screens->shown, 2);
    EXPECT_EQ(Gct(), T + 100);

    // 86401 seconds have passed since the popup at T but only 86301 since the button's showing at
    // T + 100, so silence here proves that the later stamp counts.
    SetServerTime(T + 86401);
    RunPlacement();
    EXPECT_EQ(screens->shown, 2) << "the cooldown now counts from the button's showing";
    // Exactly 86400 seconds after the stamp still counts as cooling down; one second more is
    // needed.
    SetServerTime(T + 100 + 86400);
    RunPlacement();
    EXPECT_EQ(screens->shown, 2) << "silent up to the cooldown's last second";
    SetServerTime(T + 100 + 86401);
    RunPlacement();
    EXPECT_EQ(screens->shown, 3);
}

// Without an instance the getters return fixed values instead of failing: a null offer, an empty
// id, zero seconds left, but -1 for the end time. The placement is registered by the build itself,
// whether or not an instance runs.
TEST_F(FeatureTest, WithoutAnActiveInstanceThePlacementAndTheControllerOfferNothing) {
    RunPlacement();
    EXPECT_EQ(screens->shown, 0);
    EXPECT_EQ(system->controller->GetEndlessOffer(), nullptr);
    EXPECT_EQ(system->featureHandler->GetFeatureId(), "");
    EXPECT_EQ(system->featureHandler->GetFeatureEndTime(), -1);
    EXPECT_EQ(system->activation->GetSecondsLeft(), 0);
    ASSERT_EQ(placementRegistry->runnables.size(), 1u);
    EXPECT_EQ(placementRegistry->runnables[0]->ID(), "EndlessOfferPopup");
}

// Progress and the cooldown stamp take the larger of both sides, so neither copy can move them
// back: 3 and 5 give 5, 7 and 2 give 7. Pending tiers are not joined; the cloud's entry is
// dropped.
TEST_F(FeatureTest, TheMergeKeepsTheHigherProgressTheLaterStampAndTheLocalPendingTiers) {
    struct Case {
        int localProgress, cloudProgress, merged;
    } progress[] = {{3, 5, 5}, {7, 2, 7}, {0, 0, 0}};
    for (const auto& c : progress) {
        EO::EndlessOfferInstanceCustomData local, cloud, merged;
        local.Progress = c.localProgress;
        cloud.Progress = c.cloudProgress;
        system->featureHandler->MergeFeatureInstanceStates(merged, &local, &cloud);
        EXPECT_EQ(merged.Progress, c.merged);
    }

    EO::EndlessOfferTypeCustomData local, cloud, merged;
    local.GlobalCooldownTimestamp = 500;
    local.PendingTiers = {{"endless-1", 1, {{"Coin", 2}}}};
    cloud.GlobalCooldownTimestamp = 900;
    cloud.PendingTiers = {{"elsewhere", 4, {}}};
    system->featureHandler->MergeFeatureTypeState(merged, &local, &cloud);
    EXPECT_EQ(merged.GlobalCooldownTimestamp, 900);
    ASSERT_EQ(merged.PendingTiers.size(), 1u) << "only this device can deliver its own payments";
    EXPECT_EQ(merged.PendingTiers[0].FeatureInstanceId, "endless-1");

    EO::EndlessOfferTypeCustomData fromCloud;
    // With no local state the stamp still comes from the cloud, but its pending tiers are left out
    // here too.
    system->featureHandler->MergeFeatureTypeState(fromCloud, nullptr, &cloud);
    EXPECT_EQ(fromCloud.GlobalCooldownTimestamp, 900);
    EXPECT_TRUE(fromCloud.PendingTiers.empty());
}

TEST_F(FeatureTest, AnInstanceWithdrawnFromTheScheduleEndsAtTheNextScreenChange) {
    Schedule("short", CoinTier("", 1), CoinTier("", 10), 1000000, 3600);
    ScreenChange();
    ASSERT_TRUE(system->activation->HasActiveFeature());
    EXPECT_GT(system->activation->GetSecondsLeft(), 0);
    // Taken after activation, which saves as well, so a higher count below is due to the removal.
    const int savesBefore = settings->saves;

    // Called on the handler directly, while the schedule still lists the instance. The time left
    // falls to zero at once, yet the instance stays active, so the two must be checked separately.
    system->featureHandler->FeatureRemovedFromDashboard(manager->GetActivatedFeature(*system->featureHandler));
    EXPECT_EQ(system->activation->GetSecondsLeft(), 0);
    EXPECT_EQ(system->controller->GetEndlessOffer()->GetTimeLeft(), "Ended");
    EXPECT_GT(settings->saves, savesBefore);
    EXPECT_TRUE(system->activation->HasActiveFeature()) << "until the next screen change";

    // The schedule is emptied before the screen change, so that change ends the old instance and
    // finds no other to start.
    Offer({});
    ScreenChange();
    EXPECT_FALSE(system->activation->HasActiveFeature());
}

TEST_F(FeatureTest, TheTimeLeftReadsInTheColumnSeparatedForm) {
    // The server's clock stands at T, so the time left is exactly 11109 seconds: 3 hours, 5
    // minutes and 9 seconds.
    Schedule("timed", CoinTier("", 1), CoinTier("", 10), T + 11109);
    ScreenChange();
    EXPECT_EQ(system->controller->GetEndlessOffer()->GetTimeLeft(), "03:05:09");
    EXPECT_EQ(system->featureHandler->GetFeatureEndTime(), T + 11109);
}

}  // namespace
}  // namespace endless_test
