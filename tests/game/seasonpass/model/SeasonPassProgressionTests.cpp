// The player's standing in the running season: the stage their points reach, the points still
// missing, claims, the pass and the reminder's bookkeeping, each saved before its event.
#include <gtest/gtest.h>

#include "tests/game/seasonpass/model/SeasonPassFakes.h"

namespace seasonpass_test {
namespace {

using runtime::util::DateTime;
using Stages = std::vector<std::int32_t>;

using SeasonPassProgressionTest = SeasonPassModelTest;

// The stage is the highest index whose threshold the points have reached. With {0, 100, 250, 500},
// 249 points give stage 1 and 250 give stage 2.
TEST_F(SeasonPassProgressionTest, PointsReachTheLastStageAtOrBelowThem) {
    struct Case {
        std::vector<int> stagePoints;
        int points, stage;
    };
    // A first threshold that is out of reach still answers stage 0, as {50, 100} with 0 points
    // shows. Only an empty list gives -1.
    const std::vector<Case> cases = {
        {{0, 100, 250, 500}, 0, 0},    {{0, 100, 250, 500}, 99, 0},  {{0, 100, 250, 500}, 100, 1}, {{0, 100, 250, 500}, 249, 1},
        {{0, 100, 250, 500}, 250, 2},  {{0, 100, 250, 500}, 10000, 3}, {{50, 100}, 0, 0},          {{-1, 100}, 0, 0},
        {{}, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stagePoints.size() << " stages, " << c.points << " points");
        // Both lists are emptied so that the previous case's season cannot stay the running one.
        // The new id uses the case's offset in the vector, which works only while c is a reference
        // into cases; a copy would make the pointer subtraction meaningless.
        manager->activated.clear();
        manager->available.clear();
        RunSeason(c.stagePoints, "season-" + std::to_string(&c - cases.data()))->AccumulatedPoints = c.points;
        EXPECT_EQ(progression->GetStage(), c.stage);
    }
}

// The answer is the stage's threshold minus the points, held at zero: stage 3 at 420 points needs
// 500 - 420 = 80, and at 520 it needs 0.
TEST_F(SeasonPassProgressionTest, PointsRemainingForAStageNeverGoBelowZeroNorPastTheLastStage) {
    struct Case {
        std::vector<int> stagePoints;
        int points, stage, remaining;
    };
    // A stage past the end is read as the last one, so stage 7 of five stages at 150 points needs
    // 400 - 150 = 250. A negative stage and an empty list both answer 0.
    const std::vector<Case> cases = {
        {{0, 100, 250, 500}, 420, 3, 80},
        {{0, 100, 250, 500}, 520, 3, 0},
        {{0, 100, 250, 500}, 120, 1, 0},
        {{0, 100, 200, 300, 400}, 150, 7, 250},  // the extra stages added past the end: the last one
        {{0, 100}, 0, -2, 0},
        {{}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " at " << c.points << " points");
        manager->activated.clear();
        manager->available.clear();
        RunSeason(c.stagePoints, "season-" + std::to_string(&c - cases.data()))->AccumulatedPoints = c.points;
        EXPECT_EQ(progression->GetPointsRemainingForStage(c.stage), c.remaining);
    }
}

TEST_F(SeasonPassProgressionTest, ChangesAreSavedBeforeTheirEvents) {
    RunSeason({0, 100});
    // The entries that starting the season may have written are dropped, so the comparison below
    // can list the whole log.
    log.clear();
    // The handler reads the total while the event is being raised, so "points 40" and then "points
    // 110" (40 + 70) also prove that the total is updated before subscribers hear of it.
    auto points = progression->SeasonPassPointsAdded().Subscribe([this] { log.push_back("points " + std::to_string(progression->GetPoints())); });
    auto pass = progression->SeasonPassPurchased().Subscribe([this] { log.push_back("pass"); });
    progression->OnPointsAdded(40);
    progression->OnPointsAdded(70);
    progression->OnSeasonPassPurchased();
    EXPECT_EQ(log, (std::vector<std::string>{"save", "points 40", "save", "points 110", "save", "pass"}));
    EXPECT_TRUE(progression->HasPurchasedSeasonPass());

    log.clear();
    // A claim saves once and raises neither of the two events subscribed above. Free and premium
    // claims are kept apart, each by stage: claiming free stage 1 leaves free stage 0 open.
    progression->OnRewardsClaimed(SP::SeasonPassRewardsCategoryEnum::Free, 1);
    progression->OnRewardsClaimed(SP::SeasonPassRewardsCategoryEnum::Premium, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"save", "save"}));
    EXPECT_TRUE(progression->HasCollectedFreeReward(1));
    EXPECT_FALSE(progression->HasCollectedFreeReward(0));
    EXPECT_TRUE(progression->HasCollectedPremiumReward(0));
    EXPECT_FALSE(progression->HasCollectedPremiumReward(1));
}

// 300 points on {0, 100, 250, 500} reach stage 2, so stages 0 to 2 are claimed and stage 3 stays
// out of both lists.
TEST_F(SeasonPassProgressionTest, ClaimingUnclaimedRewardsRecordsEveryReachedStageOnce) {
    struct Case {
        const char* name;
        bool purchased;
        Stages free, premium, expectedFree, expectedPremium;
    };
    // Stages already claimed keep their place and the missing ones are appended in rising order,
    // hence {1} becomes {1, 0, 2}. Without the pass the premium list is left alone.
    const std::vector<Case> cases = {
        {"with the pass", true, {0}, {}, {0, 1, 2}, {0, 1, 2}},
        {"without the pass", false, {1}, {}, {1, 0, 2}, {}},
        {"nothing new", true, {0, 1, 2}, {2, 1, 0}, {0, 1, 2}, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->activated.clear();
        manager->available.clear();
        auto record = RunSeason({0, 100, 250, 500}, std::string("season-") + c.name);
        record->AccumulatedPoints = 300;
        record->SeasonPassPurchased = c.purchased;
        record->FreeRewardsStagesCollected = c.free;
        record->PremiumRewardsStagesCollected = c.premium;
        int raised = 0;
        // The event is expected exactly once per call, not once per stage, and also when there was
        // nothing new to claim.
        auto claimed = progression->UnclaimedRewardsClaimed().Subscribe([&] { ++raised; });
        progression->OnUnclaimedRewardsClaimed(*provider->GetSeasonPassMetadata());
        EXPECT_EQ(record->FreeRewardsStagesCollected, c.expectedFree);
        EXPECT_EQ(record->PremiumRewardsStagesCollected, c.expectedPremium);
        EXPECT_EQ(raised, 1);
    }
}

// A reminder that was never shown answers with the Unix epoch and a count of 0, so callers get a
// comparable date without a separate "never" case.
TEST_F(SeasonPassProgressionTest, TheReminderIsCountedWithItsStamp) {
    RunSeason({0});
    EXPECT_EQ(progression->GetAboutToEndViewShownTimestamp().Ticks(), DateTime(1970, 1, 1, 0, 0, 0).Ticks());
    EXPECT_EQ(progression->GetNumberOfTimesAboutToEndViewShown(), 0);
    const DateTime t(2026, 5, 1, 18, 0, 0, runtime::util::DateTimeKind::Utc);
    log.clear();
    progression->OnAboutToEndViewShown(t);
    // The stamp and the count go out in a single save, so a stored record cannot hold one without
    // the other.
    EXPECT_EQ(log, std::vector<std::string>{"save"});
    EXPECT_EQ(progression->GetAboutToEndViewShownTimestamp().Ticks(), t.Ticks());
    EXPECT_EQ(progression->GetNumberOfTimesAboutToEndViewShown(), 1);
}

TEST_F(SeasonPassProgressionTest, WhileDisabledOrWithoutASeasonNothingCountsOrChanges) {
    // The same answers must hold in both states, so one lambda checks them twice. It calls the
    // mutators first and reads afterwards, so a change that slipped through would show up in the
    // getters.
    auto check = [this](const char* when) {
        SCOPED_TRACE(when);
        int events = 0;
        auto a = progression->SeasonPassPointsAdded().Subscribe([&] { ++events; });
        auto b = progression->SeasonPassPurchased().Subscribe([&] { ++events; });
        // The save counter runs on through the whole test, so the check compares it with its value
        // at entry and not with zero.
        const auto saves = settings->saves;
        progression->OnPointsAdded(10);
        progression->OnSeasonPassPurchased();
        progression->OnRewardsClaimed(SP::SeasonPassRewardsCategoryEnum::Free, 0);
        progression->OnAboutToEndViewShown(DateTime(2026, 1, 1, 0, 0, 0));
        EXPECT_EQ(events, 0);
        EXPECT_EQ(settings->saves, saves);
        EXPECT_EQ(progression->GetPoints(), 0);
        // This is 0, not the -1 that a running season with an empty stage list gives.
        EXPECT_EQ(progression->GetStage(), 0);
        EXPECT_EQ(progression->GetPointsRemainingForStage(1), 0);
        EXPECT_FALSE(progression->HasPurchasedSeasonPass());
        EXPECT_FALSE(progression->HasCollectedFreeReward(0));
        EXPECT_EQ(progression->GetNumberOfTimesAboutToEndViewShown(), 0);
        EXPECT_EQ(progression->GetAboutToEndViewShownTimestamp().Ticks(), DateTime(1970, 1, 1, 0, 0, 0).Ticks());
    };
    check("without a season");
    auto record = RunSeason({0, 100});
    // With 150 points in the record, a GetPoints() of 0 in the second check can only come from the
    // disabled feature, not from an empty record.
    record->AccumulatedPoints = 150;
    config->section->FeatureEnabled = false;
    check("disabled while a season runs");
    // The 10 points added while disabled are dropped and not stored for later: the record shows
    // 150, not 160.
    EXPECT_EQ(record->AccumulatedPoints, 150) << "the record is kept";
    EXPECT_FALSE(record->SeasonPassPurchased);
}

// The rewards controller subscribes before the persister: it must hear the purchase first.
TEST_F(SeasonPassProgressionTest, SubscribersAreCalledInTheOrderTheySubscribed) {
    RunSeason({0});
    std::vector<std::string> order;
    auto controller = progression->SeasonPassPurchased().Subscribe([&] { order.push_back("rewards controller"); });
    auto persister = progression->SeasonPassPurchased().Subscribe([&] { order.push_back("persister"); });
    // Both handlers have run by the time this call returns, so the order can be compared at once.
    progression->OnSeasonPassPurchased();
    EXPECT_EQ(order, (std::vector<std::string>{"rewards controller", "persister"}));
}

}  // namespace
}  // namespace seasonpass_test
