// "snlWheelSpun" and "snlPlayed": what a spin and a played level report, and that both listeners
// hear the event map's flow only while it is the top flow.
#include "game/mapevents/slidesandladders/analytics/SlidesAndLaddersAnalytics.h"

#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/mapevents/slidesandladders/flow/SnlFlowFakes.h"

namespace snl_analytics_test {

using namespace snl_flow_test;
namespace VA = VantrelModules::Analytics;

// Feeds two analytics listeners and reads the events back from a recording sink. Some tests call
// the listeners directly to check parameter values, and one drives a real map flow through stack
// changes to check when they are subscribed. Expected flags are built with the same conversion the
// events use, so their spelling is not fixed here. The played listener gathers a session, chest
// rewards and ladder use, then sends them when the result flow completes.
std::string Text(bool value) { return VA::EventParamText(VA::EventParamValue(value)); }

class SnlAnalyticsTest : public SnlFlowTest {
protected:
    // Puts treasures on 3 and 6, which gives them ranks 1 and 2, a ladder from 5 up to 9, and the
    // end chest on 19. The expected values below follow from these numbers.
    SnlAnalyticsTest() {
        meta->value->Rewards = {Item("Coin", 50), Item("Hammer", 1)};
        map->treasures = {3, 6};
        map->ladders = {{5, 9}};
        progression->endChest = 19;
    }
    // Needs at least one recorded event, since back() on an empty vector is undefined.
    const VA::RecordingAnalytics::Record& Last() const { return analytics->events.back(); }

    // Declared before the two listeners because their initialisers below read it, and members are
    // built in declaration order.
    std::shared_ptr<VA::RecordingAnalytics> analytics = std::make_shared<VA::RecordingAnalytics>();
    SNL::SlidesAndLaddersWheelAnalytics wheel{stack, analytics, map, progression, rewards};
    SNL::SlidesAndLaddersGameSessionAnalytics played{stack, analytics, map};
};

TEST_F(SnlAnalyticsTest, EachSpinReportsItsResultTheChestItReachesAndTheFinalChest) {
    // Level 3 counts as claimed from the start, so landing on it reports no chest and rank 0.
    R().RewardsClaimed = {3};
    struct Case {
        const char* what;
        WheelSlot slot;
        int before, after;
        std::string result, movedUp, chestReached, chestRank, ladder;
        // An empty optional means the parameter is absent from the event, which differs from an
        // empty text.
        std::optional<std::string> finalChest;
    };
    // The chest is judged by the level after the spin, not by movement: the item slot stays on 6,
    // moves 0, and still reports the unclaimed chest of rank 2. From 3 to 5 the move is 2, with
    // the ladder flagged but its climb to 9 not counted.
    const Case cases[] = {
        {"three steps onto a chest not yet paid", {3, ""}, 3, 6, "3", "3", Text(true), "2", Text(false), std::nullopt},
        {"an item slot", {0, "Hammer"}, 6, 6, "Hammer", "0", Text(true), "2", Text(false), std::nullopt},
        {"onto a claimed chest", {1, ""}, 2, 3, "1", "1", Text(false), "0", Text(false), std::nullopt},
        {"onto a ladder", {2, ""}, 3, 5, "2", "2", Text(false), "0", Text(true), std::nullopt},
        {"onto the end chest", {4, ""}, 15, 19, "4", "4", Text(false), "0", Text(false), "Coin,Hammer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wheel.OnWheelSpinResult(c.slot, c.before, c.after, 7);
        // Taken anew in each round, because the next recorded event may move the vector's storage.
        const auto& event = Last();
        EXPECT_EQ(event.EventName, "snlWheelSpun");
        EXPECT_EQ(event.Param("LevelNumber"), std::to_string(c.after));
        EXPECT_EQ(event.Param("WheelResult"), c.result);
        EXPECT_EQ(event.Param("MovedUp"), c.movedUp);
        EXPECT_EQ(event.Param("ChestReached"), c.chestReached);
        EXPECT_EQ(event.Param("ChestRank"), c.chestRank);
        EXPECT_EQ(event.Param("LadderReached"), c.ladder);
        EXPECT_EQ(event.Param("SpinCount"), "7");
        // The coin amount is sent with all five spins, while the reward list appears just for the
        // spin that ends on 19.
        EXPECT_EQ(event.Param("FinalChestCoinsAmount"), "50");
        EXPECT_EQ(event.Param("FinalChestReward"), c.finalChest);
    }
    EXPECT_EQ(analytics->events.size(), 5u);
}

TEST_F(SnlAnalyticsTest, APlayedLevelIsReportedOnceWithWhatItsResultDid) {
    played.OnGameSessionReceived("session-1", 5);
    // Two rewards arrive, but the event describes the first: amount 30 and type Coin.
    played.OnChestRewardsReceived({Item("Coin", 30), Item("Life", 1)}, 2);
    played.OnLaddderUsed(4);
    played.OnLevelResultFlowCompleted();
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(Last().EventName, "snlPlayed");
    EXPECT_EQ(Last().Param("LevelNumber"), "5");
    EXPECT_EQ(Last().Param("LadderUsed"), Text(true));
    EXPECT_EQ(Last().Param("SlideUsed"), Text(false));
    EXPECT_EQ(Last().Param("MovedUp"), "4");
    EXPECT_EQ(Last().Param("MovedDown"), "0");
    EXPECT_EQ(Last().Param("ChestRank"), "2");
    EXPECT_EQ(Last().Param("RewardAmount"), "30");
    EXPECT_EQ(Last().Param("RewardType"), "Coin");
    EXPECT_EQ(Last().Param("LevelSessionId"), "session-1");

    // Right after: no session, nothing sent.
    played.OnLevelResultFlowCompleted();
    EXPECT_EQ(analytics->events.size(), 1u);

    // The second session gets no chest or ladder, so anything left from the first, such as 30
    // coins or 4 levels up, would show here.
    played.OnGameSessionReceived("session-2", 8);
    played.OnLevelResultFlowCompleted();
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(Last().Param("RewardAmount"), "0");
    EXPECT_EQ(Last().Param("RewardType"), std::nullopt);
    EXPECT_EQ(Last().Param("MovedUp"), "0");
    EXPECT_EQ(Last().Param("MovedDown"), "0");
    EXPECT_EQ(Last().Param("LadderUsed"), Text(false));
}

TEST_F(SnlAnalyticsTest, TheListenersHearTheMapFlowOnlyWhileItIsOnTop) {
    R().FarthestUnlockedLevelIndex = R().CurrentLevelIndex = 5;
    auto flow = Enter();
    // The first argument is the flow now on top; passing the map flow is what makes the listeners
    // subscribe to it.
    stack.changed.Invoke(flow, nullptr);
    Spin(*flow, {0, "Coin"});
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"snlWheelSpun"});
    // A won ladder level: the session arrives, then the result is processed on the map.
    played.OnGameSessionReceived("s", 5);
    R().State = ResultState::Completed;
    // The win on level 5 climbs the ladder to 9, hence MovedUp of 4 below.
    BackOnTop(*flow);
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"snlWheelSpun", "snlPlayed"}));
    EXPECT_EQ(Last().Param("MovedUp"), "4");
    EXPECT_EQ(Last().Param("LadderUsed"), Text(true));

    // Another flow on top: neither the spin nor the result reaches the listeners.
    stack.changed.Invoke(nullptr, flow);
    Spin(*flow, {0, "Coin"});
    // The session comes by a direct call and not through the flow, so it is stored although the
    // flow's events are not heard.
    played.OnGameSessionReceived("t", 9);
    R().State = ResultState::Completed;
    map->ladders.clear();
    BackOnTop(*flow);
    EXPECT_EQ(analytics->events.size(), 2u);
    // Back on top, the session kept is reported with the next result.
    stack.changed.Invoke(flow, nullptr);
    R().State = ResultState::Failed;
    BackOnTop(*flow);
    ASSERT_EQ(analytics->events.size(), 3u);
    // Level 9 belongs to session "t", which shows that the unheard result did not use it up.
    EXPECT_EQ(Last().Param("LevelNumber"), "9");
    EXPECT_EQ(Last().Param("LadderUsed"), Text(false));
}

}  // namespace snl_analytics_test
