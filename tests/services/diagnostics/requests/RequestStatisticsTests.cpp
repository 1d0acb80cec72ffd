// Timings of the request queue's requests: which devices report, what one report carries for an
// answer and a time-out, which requests are forgotten, and the event's columns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/analytics/events/AnalyticsEventLogger.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/diagnostics/RegisterDiagnosticsTypes.h"
#include "services/diagnostics/requests/VantrelRequestDiagnostics.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/services/diagnostics/DiagnosticsFakes.h"

namespace {

using namespace diagnostics_test;
namespace RD = VantrelModules::VantrelRequestDiagnostics;
namespace RS = VantrelModules::VantrelRequestDiagnostics::RequestStatistics;
using VantrelModules::Analytics::RecordingAnalytics;
using Params = std::map<std::string, std::string>;
using runtime::util::TimeSpan;

// Feeds hand-made queue events into the request statistics reporter and checks the analytics
// events that come out. FixedConfig supplies the section behind the real logging policy, and
// SettablePolicy replaces that policy with a switch where the reporter is under test. The fixture
// follows a request by its id from entered through started to completed or timed out. The clock
// must be set before an event is invoked, since the reported times are differences between
// readings taken at those events. The last test looks at the event's column definition alone.
class FixedConfig : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<RD::Configuration> {
public:
    // The object is shared and not replaced here, so a test changes the setting in place and the
    // policy sees it at its next Get.
    std::shared_ptr<RD::Configuration> section = std::make_shared<RD::Configuration>();
    std::shared_ptr<RD::Configuration> Get() override { return section; }
};

class SettablePolicy : public RD::ILoggingPolicy {
public:
    bool log = true;
    bool ShouldLogEvent() override { return log; }
};

// A device logs when N is at least 1 and the absolute hash divides by N. With device-3, N = 10
// logs while 0 and -10 do not: -10 would divide evenly too, so the sign has to be checked apart
// from the remainder.
TEST(RequestLoggingPolicy, EveryNthDeviceByTheAbsoluteHashOfItsIdLogsAndNBelowOneSwitchesItOff) {
    // The hash picks: |hash("device-3")| divides by 10, |hash("device-0")| does not.
    ASSERT_EQ(std::llabs(VantrelModules::Analytics::TextHash32("device-3")) % 10, 0);
    ASSERT_NE(std::llabs(VantrelModules::Analytics::TextHash32("device-0")) % 10, 0);
    struct Case {
        int everyNth;
        const char* deviceId;
        bool logs;
    };
    const Case cases[] = {
        {10, "device-3", true}, {10, "device-0", false}, {0, "device-3", false},
        {-10, "device-3", false}, {1, "device-0", true}, {1, "device-3", true},
    };
    auto config = std::make_shared<FixedConfig>();
    std::string deviceId;
    // The id is captured by reference and asked for again at each decision, which lets one policy
    // serve cases for different devices. A hash kept from the first case would fail the second.
    RD::LoggingPolicy policy(config, std::make_shared<RD::DeviceHashRetriever>([&] { return deviceId; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.everyNth) + " " + c.deviceId);
        // The section is read at every call, so a downloaded change applies at once.
        config->section->LogEventsForEveryNthDevice = c.everyNth;
        deviceId = c.deviceId;
        EXPECT_EQ(policy.ShouldLogEvent(), c.logs);
    }
    EXPECT_EQ(RD::Configuration{}.LogEventsForEveryNthDevice, 10);
}

// The members are initialised in the order they are declared, so the reporter, which is handed the
// fakes above it, must stay last.
class RequestStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { reporter->Register(); }

    // Sets the clock to a point counted from kStart, not from the previous call. The product is
    // taken in double before the cast to whole ticks, so 250.5 ms keeps its half millisecond.
    void At(double milliseconds) { clock->ticks = kStart + static_cast<std::int64_t>(milliseconds * TimeSpan::TicksPerMillisecond); }

    static constexpr std::int64_t kStart = 638400000000000000;  // in 2024
    std::shared_ptr<FakeRequestEvents> events = std::make_shared<FakeRequestEvents>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<analytics_test::FakeClock> clock = std::make_shared<analytics_test::FakeClock>();
    std::shared_ptr<SettablePolicy> policy = std::make_shared<SettablePolicy>();
    std::shared_ptr<FakeLifeCycle> lifeCycle = std::make_shared<FakeLifeCycle>();
    std::shared_ptr<RS::RequestStatisticsReporter> reporter =
        std::make_shared<RS::RequestStatisticsReporter>(events, analytics, clock, policy, std::make_shared<RS::RequestFilter>(), lifeCycle);
};

// QueueTime runs from entered to started and RoundTripTime from started to the end: 0 to 250.5 ms,
// then on to 1450.75 ms, which leaves 1200.25. A time-out reports the same two times but takes
// nothing from the response.
TEST_F(RequestStatisticsTest, AFinishedOrTimedOutRequestReportsItsTimingsEndpointSizeAndTheServersFigures) {
    struct Case {
        const char* what;
        std::string url;
        VR::Headers headers;
        std::string body;
        bool timedOut;
        Params expected;
    };
    // The time-out case gets these headers as well, to show that they are ignored there: its
    // RequestId is still Unknown and its server time -1.
    const VR::Headers both{{"requestId", "req-7"}, {"responseTime", "12.5"}};
    auto with = [](Params params) {
        params.insert({{"QueueTime", "250.5"}, {"RoundTripTime", "1200.25"}});
        return params;
    };
    // The endpoint is the URL up to its first question mark. The query of the first case holds a
    // second one, and cutting there would leave a=1&b= in the endpoint. ResponseSize is the length
    // of the body, 5 for hello.
    const Case cases[] = {
        {"an answer with both headers", "https://api.example.com/game/v3/get?a=1&b=?2", both, "hello", false,
         with({{"Endpoint", "https://api.example.com/game/v3/get"}, {"RequestId", "req-7"}, {"ResponseSize", "5"}, {"ServerExecutionTime", "12.5"}})},
        {"a time-out", "https://api.example.com/collect", both, "", true,
         with({{"Endpoint", "https://api.example.com/collect"}, {"RequestId", "Unknown"}, {"ResponseSize", "0"}, {"ServerExecutionTime", "-1"}})},
        {"an answer without the two headers", "https://cdn.example.com/a.png", {{"Content-Type", "image/png"}}, std::string(2048, 'x'), false,
         with({{"Endpoint", "https://cdn.example.com/a.png"}, {"RequestId", "Unknown"}, {"ResponseSize", "2048"}, {"ServerExecutionTime", "-1"}})},
        {"a query and nothing before it", "?only=query", {}, "", false,
         with({{"Endpoint", ""}, {"RequestId", "Unknown"}, {"ResponseSize", "0"}, {"ServerExecutionTime", "-1"}})},
    };
    // The same request id serves for each case, which works because the end of a request removes
    // its entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analytics->events.clear();
        auto request = std::make_shared<FakeWebRequest>();
        request->url = c.url;
        request->headers = c.headers;
        request->body = c.body;
        At(0);
        events->entered.Invoke("guid-1");
        At(250.5);
        events->started.Invoke("guid-1");
        At(250.5 + 1200.25);
        (c.timedOut ? events->timedOut : events->completed).Invoke("guid-1", request);
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].EventName, "requestExecution");
        // Whole maps are compared, so an extra parameter fails the test as well as a wrong one.
        EXPECT_EQ(analytics->events[0].Params, c.expected);
        EXPECT_EQ(analytics->events[0].OverrideEventTimestamp, -1);
        EXPECT_EQ(analytics->events[0].OverrideSessionId, std::nullopt);
        EXPECT_EQ(reporter->GetNumberOfCurrentlyTrackedRequests(), 0u);
    }
}

// The whole text has to be a finite number with a decimal point: a trailing unit, a comma, NaN and
// Infinity give -1, the same value as an absent header. An exponent is accepted, so 1e3 is 1000,
// and -3 passes through unchanged.
TEST_F(RequestStatisticsTest, AServerTimeThatIsNoDecimalNumberReportsMinusOne) {
    const std::pair<const char*, double> cases[] = {
        {"12.5", 12.5}, {"0", 0}, {"-3", -3}, {"1e3", 1000}, {"fast", -1}, {"12ms", -1}, {"", -1}, {"1,5", -1}, {"NaN", -1}, {"Infinity", -1},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(RS::RequestStatisticsReporter::ParseServerExecutionTime(text), expected) << text;
}

// A request is tracked from entered until its end or until the app returns to the foreground. The
// started and completed events of an unknown id must not create an entry.
TEST_F(RequestStatisticsTest, OnlyTrackedRequestsAreReportedAndEachIsForgottenWhenItEndsOrTheAppReturns) {
    auto request = std::make_shared<FakeWebRequest>();
    request->url = "https://api.example.com/x";
    // Never entered the queue through these events.
    events->started.Invoke("stranger");
    events->completed.Invoke("stranger", request);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(reporter->GetNumberOfCurrentlyTrackedRequests(), 0u);

    // A device that does not report still stops tracking at the end.
    policy->log = false;
    // Tracking starts without regard to the policy, which decides just whether the end is
    // reported. A refusal must not skip the removal, or entries would pile up on devices that do
    // not log.
    events->entered.Invoke("a");
    EXPECT_EQ(reporter->GetNumberOfCurrentlyTrackedRequests(), 1u);
    events->completed.Invoke("a", request);
    EXPECT_EQ(reporter->GetNumberOfCurrentlyTrackedRequests(), 0u);
    EXPECT_TRUE(analytics->events.empty());

    policy->log = true;
    events->entered.Invoke("b");
    events->entered.Invoke("c");
    // One request is now under way and the other still waits in the queue, so the return to the
    // foreground is checked for both states.
    events->started.Invoke("b");
    EXPECT_EQ(reporter->GetNumberOfCurrentlyTrackedRequests(), 2u);
    lifeCycle->foreground.Invoke();
    EXPECT_EQ(reporter->GetNumberOfCurrentlyTrackedRequests(), 0u);
    events->completed.Invoke("b", request);
    events->timedOut.Invoke("c", request);
    EXPECT_TRUE(analytics->events.empty()) << "requests from before the background are not reported";

    // A second answer for the same request finds it gone.
    events->entered.Invoke("d");
    // No started event came for this request, yet its answer is still reported.
    events->completed.Invoke("d", request);
    events->completed.Invoke("d", request);
    EXPECT_EQ(analytics->events.size(), 1u);

    // A queue that hands over no request object still gets the timings, without endpoint or body.
    analytics->events.clear();
    events->entered.Invoke("e");
    events->completed.Invoke("e", nullptr);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].Param("Endpoint"), "");
    EXPECT_EQ(analytics->events[0].Param("ResponseSize"), "0");
    EXPECT_EQ(analytics->events[0].Param("RequestId"), "Unknown");

    // The reporter's subscriptions end with it.
    reporter.reset();
    // The handlers are gone only if the reporter was really destroyed, so the event sources must
    // not own it.
    EXPECT_TRUE(events->entered.empty());
    EXPECT_TRUE(lifeCycle->foreground.empty());
}

// Members are sorted by name and numbered separately for text, whole and fractional values:
// Endpoint is the fourth text member and becomes s_param4, QueueTime the first fractional one and
// becomes f_param1. A new member therefore shifts the column numbers of the later members of its
// kind.
TEST(RequestExecutionEvent, ItsColumnsAreItsOwnAndTheCommonOnesSortedTogether) {
    core::reflection::ScopedRegistry scope;
    VantrelModules::Analytics::RegisterAnalyticsEventsTypes(scope.Get());
    VantrelModules::Diagnostics::RegisterDiagnosticsTypes(scope.Get());
    using VantrelModules::Analytics::EventDefinitions;
    const auto definition =
        EventDefinitions::GenerateDefinition(core::reflection::TypeOf<RS::Events::RequestExecutionEvent>(), nullptr);
    EXPECT_EQ(definition.EventAttribute.EventName, "requestExecution");
    struct Column {
        std::string member, column;
        bool required;
        bool operator==(const Column&) const = default;
    };
    std::vector<Column> columns;
    for (const auto& param : definition.EventParams) columns.push_back({param.MemberName, param.ParamName, param.Required});
    const std::vector<Column> expected{
        {"AllActiveFeatureInstances", "s_param1", false}, {"AllActiveFeatureTypes", "s_param2", false}, {"ConfigVersion", "i_param1", true},
        {"Context", "s_param3", false},                   {"Endpoint", "s_param4", true},               {"FlowLocation", "s_param5", false},
        {"LevelSessionId", "s_param6", false},            {"QueueTime", "f_param1", true},              {"RequestId", "s_param7", true},
        {"ResponseSize", "i_param2", true},               {"RoundTripTime", "f_param2", true},          {"ServerExecutionTime", "f_param3", true},
        {"UserLives", "i_param3", true},                  {"UserProgression", "i_param4", false},       {"UserProgressionWithGates", "f_param4", false},
    };
    // Stops the test on a length mismatch, since the loop below indexes both vectors over the same
    // range.
    ASSERT_EQ(columns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(columns[i].member, expected[i].member) << i;
        EXPECT_EQ(columns[i].column, expected[i].column) << expected[i].member;
        EXPECT_EQ(columns[i].required, expected[i].required) << expected[i].member;
    }
}

}  // namespace
