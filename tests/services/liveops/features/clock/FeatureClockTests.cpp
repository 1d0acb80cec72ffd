// The feature clocks on fake device time: the server time, the stabilized time, their timers
// across a restart, and every time query with the duration rule.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "runtime/config/timers/TimeTrackingSystemBuilder.h"
#include "runtime/json/MiniJSON.h"
#include "services/liveops/features/clock/FeatureClock.h"
#include "services/liveops/features/clock/FeatureTimeQueries.h"
#include "services/liveops/features/data/InMemoryFeatureStateGetter.h"
#include "tests/runtime/config/TestSupport.h"
#include "tests/services/liveops/features/FeatureFakes.h"

using namespace features_test;
using VantrelModules::TimeTracking::ITimeTracker;
using VantrelModules::TimeTracking::TimeTrackingSystem;
using VantrelModules::TimeTracking::TimeTrackingSystemBuilder;

namespace {

constexpr std::int32_t kDay = 24 * 60 * 60;
constexpr std::int64_t kNoEnd = std::numeric_limits<std::int64_t>::max();

class FeatureClockTest : public ::testing::Test {
protected:
    FeatureClockTest() { Start(); }
    ~FeatureClockTest() override {
        queries.reset();
        clock.reset();
        stabilized.reset();
        tracker.reset();
        system.reset();
    }

    // One process start on the same device: timers come back from the stored preferences, the
    // feature state from its stored form, the stabilized time starts at 0.
    void Start(std::shared_ptr<FeatureManagerPersistableState> state = std::make_shared<FeatureManagerPersistableState>()) {
        queries.reset();
        clock.reset();
        stabilized.reset();
        tracker.reset();
        system.reset();
        device.Start();
        lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
        system = std::static_pointer_cast<TimeTrackingSystem>(TimeTrackingSystemBuilder(lifeCycle).Build());
        tracker = system->TimeTracker;
        getter = std::make_shared<InMemoryFeatureStateGetter>(std::move(state));
        stabilized = std::make_shared<StabilizedTime>(tracker);
        clock = std::make_shared<FeatureClock>(tracker, getter, stabilized);
        queries = std::make_unique<FeatureTimeQueries>(*clock, *stabilized, lookup);
    }
    // The state as it comes back after a save and a new start.
    std::shared_ptr<FeatureManagerPersistableState> Stored() {
        auto descriptor = FeatureManagerPersistableState::Descriptor();
        auto text = JSON::MiniJSON::jsonEncode(descriptor.encode(*getter->Get()));
        return std::dynamic_pointer_cast<FeatureManagerPersistableState>(descriptor.decode(JSON::MiniJSON::jsonDecode(text)));
    }
    void Advance(double seconds) {
        device.clock->AdvanceSeconds(seconds);
        device.running->Step();
    }
    std::int64_t DurationOf(const char* key) { return tracker->GetTimer(key)->GetDuration(); }

    FeatureTypes types;
    config_test::Device device;
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle;
    std::shared_ptr<TimeTrackingSystem> system;
    std::shared_ptr<ITimeTracker> tracker;
    std::shared_ptr<InMemoryFeatureStateGetter> getter;
    std::shared_ptr<StabilizedTime> stabilized;
    std::shared_ptr<FeatureClock> clock;
    FakeFeatureLookup lookup;
    std::unique_ptr<FeatureTimeQueries> queries;
};

TEST_F(FeatureClockTest, ANewServerTimeMovesTheServerClockAtOnceAndTheStabilizedClockAtTheNextSync) {
    clock->ServerTimeUpdated(1000);
    Advance(30);
    EXPECT_EQ(clock->ServerTime(), 1030);
    EXPECT_EQ(stabilized->ServerTime(), 1030) << "the first server time of a run syncs the stabilized clock";
    EXPECT_EQ(getter->Get()->ServerTimestamp, 1000);

    clock->ServerTimeUpdated(2000);
    EXPECT_EQ(clock->ServerTime(), 2000);
    EXPECT_EQ(stabilized->ServerTime(), 1030);
    EXPECT_EQ(stabilized->TimeStamp(), 1000);
    Advance(10);
    EXPECT_EQ(clock->ServerTime(), 2010);
    EXPECT_EQ(stabilized->ServerTime(), 1040);

    stabilized->SyncTime(*clock);
    EXPECT_EQ(stabilized->TimeStamp(), 2010);
    EXPECT_EQ(stabilized->ServerTime(), 2010);
}

TEST_F(FeatureClockTest, ServerTimesArriveThroughTheWebServiceEvent) {
    engine::Event<std::int32_t> serverTimes;
    clock->ListenTo(engine::EventView<std::int32_t>(serverTimes));
    serverTimes.Invoke(5000);
    EXPECT_EQ(clock->ServerTimeStamp(), 5000);
    clock.reset();
    EXPECT_NO_THROW(serverTimes.Invoke(6000)) << "a destroyed clock no longer listens";
}

TEST_F(FeatureClockTest, BothTimersRunForeverAndSurviveARestartWithTheStoredTime) {
    clock->ServerTimeUpdated(1000);
    EXPECT_EQ(DurationOf(FeatureClock::TimerKey), 2147483647);
    EXPECT_EQ(DurationOf(StabilizedTime::TimerKey), 2147483647);
    Advance(100);

    Start(Stored());
    EXPECT_EQ(clock->ServerTimeStamp(), 1000) << "read from \"st\"";
    EXPECT_EQ(clock->TimePassed(), 100);
    EXPECT_EQ(clock->ServerTime(), 1100);
    EXPECT_EQ(stabilized->TimeStamp(), 1100) << "synced when the clock is made";
    Advance(5);
    EXPECT_EQ(stabilized->ServerTime(), 1105);
}

TEST_F(FeatureClockTest, WithoutAServerTimeTheClockReadsZero) {
    EXPECT_EQ(clock->ServerTimeStamp(), 0);
    EXPECT_EQ(clock->TimePassed(), 0) << "no timer yet";
    Advance(50);
    EXPECT_EQ(clock->ServerTime(), 0);
    EXPECT_EQ(stabilized->TimeStamp(), 0);

    clock->ServerTimeUpdated(3000);
    EXPECT_EQ(stabilized->TimeStamp(), 3000) << "a stabilized clock still at 0 syncs on the first server time";
}

struct QueryCase {
    const char* name;
    std::function<std::int64_t(FeatureTimeQueries&)> query;
    std::int64_t expected;
};

TEST_F(FeatureClockTest, TimeQueries) {
    // Server now 10000; stable now 9000 (synced before a later server time arrived).
    clock->ServerTimeUpdated(9000);
    clock->ServerTimeUpdated(10000);
    ASSERT_EQ(clock->ServerTime(), 10000);
    ASSERT_EQ(stabilized->ServerTime(), 9000);

    const auto windowed = MakeFeature("w", "star-tournament", 12000, 20000, 0, 600);
    const auto endless = MakeFeature("e", "star-tournament", 5000, 0);
    const auto negativeMin = MakeFeature("n", "star-tournament", 5000, 20000, 0, -50);
    const ActivatedFeatureInstanceData limited(std::make_shared<FeatureInstanceCustomData>(),
                                               std::make_shared<FeatureInstanceActivationData>(
                                                   MakeFeature("l", "star-tournament", 5000, 20000, 3000), 8000));
    const ActivatedFeatureInstanceData nearEnd(std::make_shared<FeatureInstanceCustomData>(),
                                               std::make_shared<FeatureInstanceActivationData>(
                                                   MakeFeature("m", "star-tournament", 5000, 10500, 3000), 8000));
    const ActivatedFeatureInstanceData overrun(std::make_shared<FeatureInstanceCustomData>(),
                                               std::make_shared<FeatureInstanceActivationData>(
                                                   MakeFeature("o", "star-tournament", 5000, 20000, 1000), 8000));
    StarHandler handler;

    const std::vector<QueryCase> cases = {
        {"start", [&](auto& q) { return q.GetTimeLeftToFeatureStart(*windowed); }, 2000},
        {"start passed", [&](auto& q) { return q.GetTimeLeftToFeatureStart(*endless); }, -5000},
        {"end", [&](auto& q) { return q.GetTimeLeftToFeatureEnd(*windowed); }, 10000},
        {"end not set", [&](auto& q) { return q.GetTimeLeftToFeatureEnd(*endless); }, kNoEnd - 10000},
        {"window close", [&](auto& q) { return q.GetTimeLeftToFeatureActivationWindowClose(*windowed); }, 9400},
        {"window close, negative minimum counts as 0",
         [&](auto& q) { return q.GetTimeLeftToFeatureActivationWindowClose(*negativeMin); }, 10000},
        {"passed since activation", [&](auto& q) { return q.GetTimePassedSinceFeatureActivation(limited); }, 2000},
        {"duration: remaining is smaller", [&](auto& q) { return q.GetTimeLeftToFeatureDurationEnd(handler, limited); }, 1000},
        {"duration: the end is nearer", [&](auto& q) { return q.GetTimeLeftToFeatureDurationEnd(handler, nearEnd); }, 500},
        {"duration: overrun", [&](auto& q) { return q.GetTimeLeftToFeatureDurationEnd(handler, overrun); }, 0},
        {"stable end", [&](auto& q) { return q.GetStabilizedTimeLeftToFeatureEnd(*windowed); }, 11000},
        {"stable end not set", [&](auto& q) { return q.GetStabilizedTimeLeftToFeatureEnd(*endless); }, 2147483647},
        {"stable window close", [&](auto& q) { return q.GetStabilizedTimeLeftToFeatureActivationWindowClose(*windowed); }, 10400},
        {"stable passed", [&](auto& q) { return q.GetStabilizedTimePassedSinceFeatureActivation(limited); }, 1000},
        {"stable duration", [&](auto& q) { return q.GetStabilizedTimeLeftToFeatureDurationEnd(limited); }, 2000},
        {"stable duration, handler form", [&](auto& q) { return q.GetStabilizedTimeLeftToFeatureDurationEnd(handler, nearEnd); },
         1500},
    };
    for (const QueryCase& c : cases) EXPECT_EQ(c.query(*queries), c.expected) << c.name;
}

TEST_F(FeatureClockTest, HandlerFormsWorkOnTheHandlersFeatureAndInstance) {
    clock->ServerTimeUpdated(10000);
    StarHandler handler;
    const std::vector<QueryCase> withoutAny = {
        {"passed", [&](auto& q) { return q.GetTimePassedSinceFeatureActivation(handler); }, -1},
        {"duration", [&](auto& q) { return q.GetTimeLeftToFeatureDurationEnd(handler); }, -1},
        {"stable passed", [&](auto& q) { return q.GetStabilizedTimePassedSinceFeatureActivation(handler); }, -1},
        {"stable duration", [&](auto& q) { return q.GetStabilizedTimeLeftToFeatureDurationEnd(handler); }, -1},
        {"start", [&](auto& q) { return q.GetTimeLeftToFeatureStart(handler); }, -1},
        {"end", [&](auto& q) { return q.GetTimeLeftToFeatureEnd(handler); }, -1},
        {"stable end", [&](auto& q) { return q.GetStabilizedTimeLeftToFeatureEnd(handler); }, -1},
    };
    for (const QueryCase& c : withoutAny) EXPECT_EQ(c.query(*queries), c.expected) << c.name << " without feature or instance";

    lookup.feature = MakeFeature("f", "star-tournament", 10100, 10900, 0, 100);
    lookup.instance = std::make_shared<ActivatedFeatureInstanceData>(
        std::make_shared<FeatureInstanceCustomData>(), std::make_shared<FeatureInstanceActivationData>(lookup.feature, 9900));
    const std::vector<QueryCase> withBoth = {
        {"start", [&](auto& q) { return q.GetTimeLeftToFeatureStart(handler); }, 100},
        {"end", [&](auto& q) { return q.GetTimeLeftToFeatureEnd(handler); }, 900},
        {"window", [&](auto& q) { return q.GetTimeLeftToFeatureActivationWindowClose(handler); }, 800},
        {"passed", [&](auto& q) { return q.GetTimePassedSinceFeatureActivation(handler); }, 100},
        {"duration", [&](auto& q) { return q.GetTimeLeftToFeatureDurationEnd(handler); }, 900},
        {"stable end", [&](auto& q) { return q.GetStabilizedTimeLeftToFeatureEnd(handler); }, 900},
        {"stable window", [&](auto& q) { return q.GetStabilizedTimeLeftToFeatureActivationWindowClose(handler); }, 800},
        {"stable passed", [&](auto& q) { return q.GetStabilizedTimePassedSinceFeatureActivation(handler); }, 100},
        {"stable duration", [&](auto& q) { return q.GetStabilizedTimeLeftToFeatureDurationEnd(handler); }, 900},
    };
    for (const QueryCase& c : withBoth) EXPECT_EQ(c.query(*queries), c.expected) << c.name;

    StarHandler multi("hot-streak", true);
    EXPECT_THROW(queries->GetTimeLeftToFeatureEnd(multi), std::logic_error) << "single-instance queries check the handler";
    EXPECT_THROW(queries->GetStabilizedTimeLeftToFeatureDurationEnd(multi), std::logic_error);
}

TEST_F(FeatureClockTest, TheDurationRule) {
    struct Case {
        std::int32_t maxDuration;
        std::int64_t passed;
        std::int64_t leftToEnd;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {600, 100, 10000, 500},                   // the duration runs out first
        {600, 100, 200, 200},                     // the end comes first
        {600, 100, -50, 0},                       // the end has passed
        {600, 700, 10000, 0},                     // the duration has passed
        {0, 100, kNoEnd, 2147483647 - 100},       // no maximum: 2147483647 is allowed
        {-3, 0, kNoEnd, 2147483647},              // a negative maximum is no maximum
        {0, -100, kNoEnd, 2147483647},            // an activation after now never exceeds 32 bits
        {0, 30 * kDay, kNoEnd, 2144891647},       // past 16,777,216 s every second counts
        {0, 30 * kDay + 1, 2147483647, 2144891646},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeatureTimeQueries::DurationLeft(c.maxDuration, c.passed, c.leftToEnd), c.expected)
            << "max " << c.maxDuration << ", passed " << c.passed << ", left " << c.leftToEnd;
}

TEST_F(FeatureClockTest, ALongDurationLosesNoSecondOnEitherClock) {
    const std::int32_t now = 1700000000;
    clock->ServerTimeUpdated(now);
    const ActivatedFeatureInstanceData instance(std::make_shared<FeatureInstanceCustomData>(),
                                                std::make_shared<FeatureInstanceActivationData>(
                                                    MakeFeature("long", "star-tournament", now - 40 * kDay, 0, 0), now - 30 * kDay));
    StarHandler handler;
    EXPECT_EQ(queries->GetTimeLeftToFeatureDurationEnd(handler, instance), 2144891647);
    EXPECT_EQ(queries->GetStabilizedTimeLeftToFeatureDurationEnd(instance), 2144891647);
}

}  // namespace
