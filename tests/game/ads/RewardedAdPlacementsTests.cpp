// The game's rewarded-ad placements: the rewards section and its availability draw, the
// out-of-moves video offer over the real presenter, and each attempt's ad figures.
#include "tests/services/ads/AdsFakes.h"
#include "tests/game/ads/RewardedAdFakes.h"

#include "game/ads/AdsDataGatherer.h"
#include "game/ads/OutOfMovesExtraMovesClaimer.h"
#include "game/ads/RewardedAdConfig.h"
#include "game/flow/analytics/MissionEvents.h"
#include "game/flow/analytics/RegisterGameFlowAnalyticsTypes.h"
#include "core/logging/Log.h"
#include "runtime/util/random/IRandom.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/game/board/SessionFakes.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/game/flow/analytics/AttemptFakes.h"

namespace ads_test {
namespace {

namespace Game = Fablewick::Ads;
namespace LP = VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::VantrelLogging::Log;

// Sweeps every value of the asked range in turn, so that a run of as many calls as the range holds
// sees each draw once.
class SweepingRandom final : public VantrelModules::Random::IRandom {
public:
    float GetNextFloat() override { return 0; }
    // next goes on counting between calls and wraps at the span: for 0 to 100, the first hundred
    // calls give 0 to 99 and the next gives 0 again. The range must not be empty, because its span
    // is the divisor.
    int Range(int minValue, int maxValue) override {
        lastMin = minValue;
        lastMax = maxValue;
        return minValue + (next++ % (maxValue - minValue));
    }
    float RangeFloat(float minValue, float) override { return minValue; }
    // A test sets next to 0 to begin a sweep; the last bounds tell it how long the sweep has to
    // be.
    int next = 0, lastMin = 0, lastMax = 0;
};

// Collects what the code under test logs. The log is shared static state, so the fixture resets it
// on both sides of a test.
class PlacementsTest : public AdsTest {
public:
    PlacementsTest() {
        Game::DescribeRewardedAdTypes(types.Get());
        // Reset comes first so that neither a transport nor a level from an earlier test stays,
        // and the Debug level lets the lower messages through to the recorder.
        Log::Reset();
        Log::SetLogLevel(VantrelModules::VantrelLogging::Level::Debug);
        Log::AddTransport(log);
    }
    // Keeps the recorder from receiving messages after its test has ended.
    ~PlacementsTest() override { Log::Reset(); }

    // Only the messages of the ads channel, in the order logged. Tests take back() of it, which
    // needs at least one message.
    std::vector<std::string> AdsLog() const { return log->Messages("ClientAds"); }

    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
    std::shared_ptr<FixedRewardedConfig> rewards = std::make_shared<FixedRewardedConfig>();
    std::shared_ptr<SweepingRandom> random = std::make_shared<SweepingRandom>();
};

// Over one sweep of every draw, how many pass.
int PassesOverOneSweep(Game::AdPlacementAvailabilityProvider& provider, SweepingRandom& random, const std::string& placement) {
    int passes = 0;
    // A trial call, not counted, that makes the provider ask for its range; only then is the span
    // known.
    provider.IsPlacementAvailable(placement);
    const int span = random.lastMax - random.lastMin;
    // The trial call used up a draw, so the sweep starts over to meet each value exactly once.
    random.next = 0;
    for (int i = 0; i < span; ++i) passes += provider.IsPlacementAvailable(placement) ? 1 : 0;
    return passes;
}

TEST_F(PlacementsTest, AvailabilityPassesAsManyDrawsInAHundredAsTheProbabilityAndZeroNever) {
    struct Case {
        int probability;
        int passes;
    };
    // The values on the edges catch a comparison that is off by one: 1 must pass a single draw and
    // 100 must pass all of them. Values outside the scale act as the nearest end, so 150 passes
    // all 100 draws and -5 none.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{50, 50}, Case{100, 100}, Case{150, 100}, Case{-5, 0}}) {
        SCOPED_TRACE(c.probability);
        rewards->Set(R"({"AdsPlacementsRewards": [{"adGroupContext": "OutOfMoves", "probability": )" + std::to_string(c.probability) + "}]}");
        Game::AdPlacementAvailabilityProvider provider(rewards, random);
        EXPECT_EQ(PassesOverOneSweep(provider, *random, "OutOfMoves"), c.passes);
        // The draw is made even where the probability alone would settle the answer, as with 0 and
        // 100.
        EXPECT_EQ(random->lastMax - random->lastMin, 100) << "one draw in a hundred per percent";
    }
}

TEST_F(PlacementsTest, TheFirstEntryCountsAndANameInOtherLetterCaseOrAMissingSectionCountsAsAlways) {
    // The two entries contradict each other on purpose: 0 shows that the first was used, 100 would
    // mean the second.
    rewards->Set(R"({"AdsPlacementsRewards": [{"adGroupContext": "OutOfMoves", "probability": 0},
                                              {"adGroupContext": "OutOfMoves", "probability": 100}]})");
    Game::AdPlacementAvailabilityProvider provider(rewards, random);
    EXPECT_EQ(provider.GetProbability("OutOfMoves"), 0);
    // Names are compared with their letter case, so this one finds no entry and passes all 100
    // draws, although the entry it resembles has a probability of 0.
    EXPECT_EQ(PassesOverOneSweep(provider, *random, "outofmoves"), 100);
    EXPECT_EQ(AdsLog().back(), "No AdsPlacementsRewards config found for outofmoves, using max probability.");

    // A missing section also means 100, but with its own message, logged as a warning.
    rewards->section = nullptr;
    EXPECT_EQ(provider.GetProbability("OutOfMoves"), 100);
    EXPECT_EQ(AdsLog().back(), "No RewardedAdConfig config found, using max probability.");
    EXPECT_EQ(log->lines.back().level, VantrelModules::VantrelLogging::Level::Warning);
}

// The out-of-moves offer over the real presenter and a scripted network, with a 90 s cooldown.
class OutOfMovesTest : public PlacementsTest {
public:
    OutOfMovesTest() {
        // A watched claim in another test leaves its cooldown in the store, which would block the
        // offer here.
        VantrelPrefStore::DeleteKey("RewardedVideoStoreWatchVideoCooldown_OutOfMoves");
        adConfig->Set(R"({"Default": {"RewardedVideoConfiguration": {"RewardedVideoContextConfiguration": [{"RewardedVideoContext": "OutOfMoves",
            "IsActive": true, "CoolDownInSeconds": 90, "dailyLimit": 10}]}, "InterstitialConfiguration": {}}})");
        auto provider = std::make_shared<Cfg::AdConfigurationProvider>(repository, adConfig, nullptr, nullptr);
        auto coolDowns = std::make_shared<Ads::RewardedVideoCoolDowns>(provider, std::make_shared<Ads::RewardedVideoStoreFactory>(clock), clock);
        presenter = std::make_shared<Ads::RewardedVideoPresenter>(std::make_shared<RecordingMusic>(), coolDowns,
                                                                  std::make_shared<Ads::RewardedVideoAnalytics>(analytics),
                                                                  std::make_shared<CountingSession>(), clock);
        presenter->RegisterRewardedVideoProvider(network);
        // The claimer is built before the rewards are set, and the tests later swap the section
        // without any update event. It therefore has to read the section each time it is asked.
        claimer = std::make_unique<Game::OutOfMovesExtraMovesClaimer>(presenter, rewards,
                                                                      std::make_shared<Game::AdPlacementAvailabilityProvider>(rewards, random));
        // Coin stands before Continue, so the moves have to be found by type: 5, not the 100 of
        // the first reward.
        rewards->Set(R"({"AdsPlacementsRewards": [{"adGroupContext": "OutOfMoves", "probability": 100, "attemptsRequired": 3,
            "rewards": [{"Type": "Coin", "Amount": 100}, {"Type": "Continue", "Amount": 5}]}]})");
    }

    // Plays one whole claim, from the request to the video's end, and returns its result.
    LP::RewardContinueClaimResult Claim(bool watched) {
        Fibers::EnumeratorResult<LP::RewardContinueClaimResult> result;
        // Clears the outcome of an earlier claim, which would otherwise be there to answer this
        // one before its video was scripted.
        network->outcome.reset();
        ManualFiber claim(claimer->Claim(result));
        network->outcome = Ads::VideoCompletedParameters{watched, watched ? "" : "closed"};
        claim.Step(5);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // need a void function.
        EXPECT_TRUE(claim.Done());
        return result;
    }

    FakeConfigurationRepository repository;
    std::shared_ptr<FixedAdConfig> adConfig = std::make_shared<FixedAdConfig>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<ScriptedVideos> network = std::make_shared<ScriptedVideos>("Net", 1);
    std::shared_ptr<Ads::RewardedVideoPresenter> presenter;
    std::unique_ptr<Game::OutOfMovesExtraMovesClaimer> claimer;
};

TEST_F(OutOfMovesTest, TheMovesAreTheFirstEntrysContinueReward) {
    struct Case {
        const char* json;
        int moves;
    };
    // The second case is the telling one: the first OutOfMoves entry has only coins, so the answer
    // is 0 although a later entry offers 7 moves. The last two cover a list without the placement
    // and a section without a list.
    const Case cases[] = {
        {R"({"AdsPlacementsRewards": [{"adGroupContext": "OutOfMoves", "rewards": [{"Type": "Coin", "Amount": 100}, {"Type": "Continue", "Amount": 5}]}]})", 5},
        {R"({"AdsPlacementsRewards": [{"adGroupContext": "OutOfMoves", "rewards": [{"Type": "Coin", "Amount": 100}]},
                                      {"adGroupContext": "OutOfMoves", "rewards": [{"Type": "Continue", "Amount": 7}]}]})", 0},
        {R"({"AdsPlacementsRewards": [{"adGroupContext": "InLevel", "rewards": [{"Type": "Continue", "Amount": 7}]}]})", 0},
        {R"({})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        rewards->Set(c.json);
        // Leaves only this case's messages for the count below.
        log->lines.clear();
        EXPECT_EQ(claimer->GetRewardedMoves(), c.moves);
        // The message has to appear exactly once when no moves are found and not at all when there
        // are 5.
        EXPECT_EQ(log->Count("OutOfMovesExtraMovesClaimer::GetRewardedMoves: Did not found config! Giving 0 moves."), c.moves == 0 ? 1 : 0);
    }
}

TEST_F(OutOfMovesTest, TheOfferAppearsFromTheConfiguredAttemptInARow) {
    auto proxy = std::make_shared<board::testing::FakeProxy>();
    board::LevelSession session(proxy, nullptr, nullptr, nullptr);
    // The fail count belongs to the level stored beside it, so that level has to be the session's
    // own for the count to apply.
    VantrelPrefStore::SetInt("gameSessionLastFailedLevelId", proxy->index);
    VantrelPrefStore::SetInt("gameSessionFailsForSameLevel", 1);
    EXPECT_FALSE(claimer->IsAvailableForContext(session));
    // Two fails make the coming attempt the third in a row, which attemptsRequired 3 asks for;
    // after one fail it would be only the second.
    VantrelPrefStore::SetInt("gameSessionFailsForSameLevel", 2);
    EXPECT_TRUE(claimer->IsAvailableForContext(session)) << "attemptsRequired 3: from two fails in a row";
    rewards->Set(R"({})");
    // With no fails at all, the offer can appear only because no entry sets a requirement.
    VantrelPrefStore::SetInt("gameSessionFailsForSameLevel", 0);
    EXPECT_TRUE(claimer->IsAvailableForContext(session)) << "without an entry it appears always";
}

TEST_F(OutOfMovesTest, CanClaimStopsAtTheFirstReasonAndSaysWhich) {
    // The fixture's probability of 100 passes every draw, so this holds wherever the sweep stands.
    EXPECT_TRUE(claimer->Enabled());
    EXPECT_TRUE(claimer->CanClaim());

    // The moves are still configured, so the video is the only reason left to refuse.
    network->available = false;
    EXPECT_FALSE(claimer->CanClaim());
    EXPECT_EQ(AdsLog().back(), "ExtraMovesOutOfMovesViewClaimer::CanClaim: Cannot show rewarded video right now.");

    // The network stays unavailable, so two reasons apply now. The message about the moves shows
    // that they are checked before the video. The probability of 0 is not what CanClaim reports;
    // it shows in Enabled below.
    rewards->Set(R"({"AdsPlacementsRewards": [{"adGroupContext": "OutOfMoves", "probability": 0, "rewards": [{"Type": "Continue", "Amount": 0}]}]})");
    EXPECT_FALSE(claimer->CanClaim());
    EXPECT_EQ(AdsLog().back(), "ExtraMovesOutOfMovesViewClaimer::CanClaim: Rewarded Moves configured to 0!");
    EXPECT_EQ(log->lines.back().level, VantrelModules::VantrelLogging::Level::Error);
    EXPECT_FALSE(claimer->Enabled());
    EXPECT_EQ(AdsLog().back(), "ExtraMovesOutOfMovesViewClaimer::CanClaim: Placement randomly got disabled! Try again next time :)");
}

TEST_F(OutOfMovesTest, AWatchedClaimStartsTheCooldownAndAClosedOneDoesNot) {
    // The closed claim goes first, while no cooldown runs. Its result still carries the 5 moves,
    // so a caller has to go by WasClaimed and not by the amount.
    const LP::RewardContinueClaimResult closed = Claim(false);
    EXPECT_FALSE(closed.WasClaimed);
    EXPECT_EQ(closed.Moves, 5);
    EXPECT_FALSE(claimer->IsInCooldown());

    // Counted after the closed claim, so the increase comes from the watched one alone.
    const int requestsBefore = network->requests;
    const LP::RewardContinueClaimResult watched = Claim(true);
    EXPECT_TRUE(watched.WasClaimed);
    EXPECT_EQ(watched.Moves, 5);
    EXPECT_GT(network->requests, requestsBefore) << "a video is asked for the next time";
    EXPECT_TRUE(claimer->IsInCooldown());
    clock->now = clock->now.AddSeconds(15);
    // 90 s of cooldown less the 15 passed leave 75, shown as minutes and seconds. The suffix is
    // part of the compared text.
    EXPECT_EQ(claimer->GetTimeLeft(), "01:15 [NW]");
    EXPECT_FALSE(claimer->CanClaim());
}

// The smallest end event that can be logged: it takes over the base constructors and adds only an
// attribute.
class EndedEvent final : public LP::MissionEndEvent {
public:
    using MissionEndEvent::MissionEndEvent;
    VantrelModules::Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return {"testEnded", true}; }
};

// Each start view begins a new record; the end event carries the current one's ad continues.
TEST_F(PlacementsTest, EachAttemptsAdContinuesReachTheEndEventAndARetryStartsFromZero) {
    VantrelModules::PuzzleCore::LevelPlaying::RegisterGameFlowAnalyticsTypes(types.Get());
    auto analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    // The builder's result is cast to the concrete system to reach its gatherer. system must stay
    // alive for the whole test, since gatherer is only a reference to what it holds.
    auto system = std::static_pointer_cast<Game::AdsAnalyticsSystem>(Game::AdsAnalyticsSystemBuilder(analytics).Build());
    auto& gatherer = *system->adsDataGatherer;
    flow_analytics_test::SetAttempt attempt;
    // Logs a new end event for the same attempt and returns the two ad figures found on it, so
    // each call shows the gatherer's record at that moment.
    auto endEvent = [&] {
        // Drops the earlier events, so that at(0) is the one logged just below.
        analytics->events.clear();
        EndedEvent event(attempt);
        analytics->LogEvent(event);
        const auto& record = analytics->events.at(0);
        return std::pair{record.Param("AdContinuesUsed"), record.Param("MovesAddedByAdsContinue")};
    };
    EXPECT_EQ(endEvent(), (std::pair<std::optional<std::string>, std::optional<std::string>>{"0", "0"})) << "before any start view";

    flow_fakes::FlowEvents flows;
    // The gatherer gets the events before the flow exists, so it is in place when the flow's start
    // view hook is invoked.
    gatherer.Initialize(flows);
    auto flow = flows.NewFlow();
    // Runs the flow's start view hook to its end; this is what makes the gatherer begin a new
    // record.
    auto startView = [&](bool retry) {
        ManualFiber run(flow->StartViewInitializedHook().InvokeAll(flow->proxy, retry));
        EXPECT_TRUE(run.Done());
    };
    startView(false);
    for (int video = 0; video < 2; ++video) {
        // Stands for the out-of-moves offer adding its figures: two videos of 5 moves make 2
        // continues and 10 moves.
        gatherer.LevelData().AdContinuesUsed += 1;
        gatherer.LevelData().MovesAddedByAdsContinue += 5;
    }
    EXPECT_EQ(endEvent(), (std::pair<std::optional<std::string>, std::optional<std::string>>{"2", "10"}));
    // The same flow again, this time as a retry, so the zeros come from the start view and not
    // from a new flow.
    startView(true);
    EXPECT_EQ(endEvent(), (std::pair<std::optional<std::string>, std::optional<std::string>>{"0", "0"})) << "a retry starts anew";
}

}  // namespace
}  // namespace ads_test
