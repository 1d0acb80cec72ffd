// The season's two analytics events, logged from the play-level controller's awards and the claims.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/seasonpass/model/SeasonPassAnalytics.h"
#include "game/seasonpass/points/SeasonPassPoints.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/seasonpass/points/SeasonPassPointsFakes.h"
#include "tests/game/seasonpass/rewards/SeasonPassRewardsFakes.h"

namespace seasonpass_rewards_test {
namespace {

using Category = SeasonPassRewardsCategoryEnum;
using seasonpoints_test::Level;
using Params = std::map<std::string, std::string>;

// Checks that awarded points and granted claims become analytics events with the right parameters.
// The fixture builds a play-level controller over the shared season objects, then hands its points
// event and the claim controller's event to the analytics object, which logs into a recorder. Most
// tests play a level or claim a reward and read the recorder, while the last calls the handlers
// directly with no season running.
class SeasonAnalyticsTest : public SeasonPassRewardsTest {
public:
    // A first attempt is worth 10 points, the base for the amounts expected below.
    SeasonAnalyticsTest() { config->section->PointsPerLevelAttemptForRegularLevels = std::vector<SP::PointsPerLevelAttempt>{{"", 1, 10}}; }

    std::shared_ptr<SP::SeasonPassInstanceCustomData> RunningSeason(int points = 0) {
        auto record = Season(EvenStages(5), points);
        record->HasSeenIntroView = true;
        return record;
    }
    // The event's own parameters, by name.
    Params Logged(std::size_t index, const std::vector<std::string>& names) const {
        Params params;
        for (const auto& name : names)
            if (auto value = recorded->events.at(index).Param(name)) params[name] = *value;
        return params;
    }

    seasonpoints_test::AttemptsWorld world;
    std::shared_ptr<SP::SeasonPassPointsPerLevelAttempt> table = std::make_shared<SP::SeasonPassPointsPerLevelAttempt>(config, nullptr);
    std::shared_ptr<SP::SeasonPassTokensMultiplier> multiplier = std::make_shared<SP::SeasonPassTokensMultiplier>();
    std::shared_ptr<SP::SeasonPassPlayLevelContext> context = std::make_shared<SP::SeasonPassPlayLevelContext>();
    std::shared_ptr<SP::SeasonPassPlayLevelController> play = std::make_shared<SP::SeasonPassPlayLevelController>(
        SP::SeasonPassPlayLevelServices{progression, table, activation, provider, context, std::make_shared<SP::NoClientUpdateRequired>(), multiplier,
                                        world.attempts, world.levels},
        world.flows);
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> recorded = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    // Declared last because it takes the recorder and the controller's event when it is built. It
    // is also destroyed first, before either of them.
    SP::SeasonPassAnalytics analytics{recorded, manager, handler, progression, play->PointsForLevelAttemptCalculated(), controller->RewardsClaimed()};
};

TEST_F(SeasonAnalyticsTest, AMultipliedAwardLogsItsPointsWithTheTotalAfterThem) {
    RunningSeason(30);
    multiplier->SetMultiplier(2);
    world.Play(Level(12), 1, true);
    ASSERT_EQ(recorded->Names(), std::vector<std::string>{"seasonPassReceivePoints"});
    // The award is 10 times 2, so 20, and the total is 30 + 20 = 50. The total is therefore read
    // after the points were added; read earlier it would be 30.
    EXPECT_EQ(Logged(0, {"FeatureInstanceId", "Points", "TotalPoints", "Level", "PurchasedSeasonPass"}),
              (Params{{"FeatureInstanceId", "season-s1"}, {"Points", "20"}, {"TotalPoints", "50"}, {"Level", "12"}, {"PurchasedSeasonPass", "False"}}));
    EXPECT_EQ(recorded->events[0].OverrideEventTimestamp, -1.0);
    EXPECT_EQ(recorded->events[0].OverrideSessionId, std::nullopt);
}

TEST_F(SeasonAnalyticsTest, AnAttemptWorthNothingLogsNothing) {
    RunningSeason();
    world.Play(Level(12), 1);
    // The first play left out the last argument and logged nothing, although its row was worth 10.
    // The next play passes true, like the one that logs in the test above, so here the zero in the
    // row keeps the log empty.
    config->section->PointsPerLevelAttemptForRegularLevels = std::vector<SP::PointsPerLevelAttempt>{{"", 1, 0}};
    world.Play(Level(13), 1, true);
    EXPECT_TRUE(recorded->events.empty());
}

TEST_F(SeasonAnalyticsTest, AGrantedClaimLogsItsStageAndCategoryAndThePassComesWithoutOne) {
    // With 150 points the second stage, at 100, is reached, so its premium reward can be claimed
    // once the pass is there.
    RunningSeason(150);
    BuyPass();
    EXPECT_TRUE(recorded->events.empty()) << "the first premium stage that comes with the pass is no claim";
    EXPECT_TRUE(controller->TryClaimRewards(Category::Premium, 2).didPurchase);
    EXPECT_TRUE(controller->TryClaimRewards(Category::Free, 1).didPurchase);
    // A repeated claim is refused and must add no event, which is why the count below is two after
    // three calls.
    EXPECT_FALSE(controller->TryClaimRewards(Category::Free, 1).didPurchase);
    ASSERT_EQ(recorded->events.size(), 2u);
    const std::vector<std::string> names{"FeatureInstanceId", "Stage", "Category", "PurchasedSeasonPass"};
    EXPECT_EQ(Logged(0, names), (Params{{"FeatureInstanceId", "season-s1"}, {"Stage", "2"}, {"Category", "Premium"}, {"PurchasedSeasonPass", "True"}}));
    EXPECT_EQ(Logged(1, names), (Params{{"FeatureInstanceId", "season-s1"}, {"Stage", "1"}, {"Category", "Free"}, {"PurchasedSeasonPass", "True"}}));
}

TEST_F(SeasonAnalyticsTest, WithoutASeasonTheInstanceIdIsEmptyAndEveryParameterIsRequired) {
    // The handlers are called directly, since no claim or award could be granted without a season.
    // The events are still logged, with the instance id present but empty.
    analytics.RewardsClaimedEventHandler(Category::Free, 3);
    analytics.PointsForLevelAttemptCalculatedEventHandler(5, 9);
    ASSERT_EQ(recorded->events.size(), 2u);
    for (const auto& event : recorded->events) EXPECT_EQ(event.Param("FeatureInstanceId"), "") << event.EventName;
    SP::SeasonPassReceivePointsEvent points;
    SP::SeasonPassClaimRewardEvent claim;
    for (const auto* event : std::vector<const VantrelModules::Analytics::AnalyticsEvent*>{&points, &claim}) {
        const auto params = event->Params();
        // Without this check an event with no parameters would pass the loop below without testing
        // anything.
        EXPECT_FALSE(params.empty());
        for (const auto& param : params) EXPECT_TRUE(param.Required) << param.MemberName;
    }
}

}  // namespace
}  // namespace seasonpass_rewards_test
