// Typed events as the recording analytics flattens them: names, categories, parameter texts, unassigned parameters and the overrides.
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/RecordingAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using namespace VantrelModules::Analytics;

class SampleEvent : public BasicEvent {
public:
    VantrelAnalytics::RequiredParam<std::string> Name;
    VantrelAnalytics::OptionalParam<int> Count;
    VantrelAnalytics::OptionalParam<double> Ratio;
    VantrelAnalytics::RequiredParam<bool> Flag;

    VantrelAnalytics::EventAttribute Attribute() const override { return {"sampleEvent", false}; }
    std::string_view Category() const override { return "Tests"; }
    std::vector<EventParam> Params() const override {
        std::vector<EventParam> params;
        Add(params, "Name", Name);
        Add(params, "Count", Count);
        Add(params, "Ratio", Ratio);
        Add(params, "Flag", Flag);
        return params;
    }
};

TEST(AnalyticsEvents, ParametersAreListedInOrderWithTheirKindAndUnassignedOnesHaveNoValue) {
    SampleEvent event;
    event.Name = std::string("a");
    event.Flag = true;
    const auto params = event.Params();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].MemberName, "Name");
    EXPECT_TRUE(params[0].Required);
    EXPECT_FALSE(params[1].Required);
    EXPECT_FALSE(params[1].Value);
    EXPECT_TRUE(params[3].Required);
    EXPECT_EQ(event.Count.ToString(), "");
}

TEST(AnalyticsEvents, TheRecordingAnalyticsKeepsNameCategoryTextsAndOverrides) {
    RecordingAnalytics analytics;
    SampleEvent event;
    event.Name = std::string("level 3");
    event.Count = -4;
    event.Ratio = 0.25;
    event.Flag = false;
    analytics.LogEvent(event);
    analytics.LogEvent(event, 1234, std::string("session"));

    ASSERT_EQ(analytics.events.size(), 2u);
    const auto& first = analytics.events[0];
    EXPECT_EQ(first.EventName, "sampleEvent");
    EXPECT_EQ(first.Category, "Tests");
    EXPECT_THAT(first.Params, ElementsAre(Pair("Count", "-4"), Pair("Flag", "False"), Pair("Name", "level 3"), Pair("Ratio", "0.25")));
    EXPECT_EQ(first.OverrideEventTimestamp, IAnalytics::kNoTimestampOverride);
    EXPECT_FALSE(first.OverrideSessionId);
    EXPECT_EQ(analytics.events[1].OverrideEventTimestamp, 1234);
    EXPECT_EQ(analytics.events[1].OverrideSessionId, "session");

    SampleEvent empty;
    analytics.LogEvent(empty);
    EXPECT_TRUE(analytics.events[2].Params.empty());
}

TEST(ClientErrorEventTest, RequiredTextsAndUnsetDataFields) {
    RecordingAnalytics analytics;
    analytics.LogEvent(ClientErrorEvent("Broken", "at here", std::nullopt, "first", std::nullopt, ""));
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].EventName, "clientError");
    EXPECT_EQ(analytics.events[0].Category, "Debug");
    EXPECT_THAT(analytics.events[0].Params,
                ElementsAre(Pair("data0", "first"), Pair("data2", ""), Pair("errorName", "Broken"), Pair("stackTrace", "at here")));

    struct Case {
        std::optional<std::string> name, stack;
        const char* missing;
    };
    for (const Case& c : {Case{std::nullopt, std::nullopt, "errorName"}, Case{"x", std::nullopt, "stackTrace"}}) {
        try {
            ClientErrorEvent(c.name, c.stack);
            ADD_FAILURE() << c.missing;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.missing), std::string::npos) << error.what();
        }
    }
}

}  // namespace
