// Typed events as the recording analytics flattens them: names, categories, parameter texts, unassigned parameters and the overrides.
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/RecordingAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using namespace VantrelModules::Analytics;

// Logs typed events through a RecordingAnalytics and compares the records it keeps with the values
// that were assigned. SampleEvent carries one parameter of each of four value types, and
// DerivedEvent changes its attribute alone, so decorators written for the base class meet it too.
// The decorators append to one log string list that the test owns, and that list has to outlive
// the analytics holding them. Decoration happens before recording, so what a decorator assigns
// shows up in the record.
class SampleEvent : public BasicEvent {
public:
    VantrelAnalytics::RequiredParam<std::string> Name;
    VantrelAnalytics::OptionalParam<int> Count;
    VantrelAnalytics::OptionalParam<double> Ratio;
    VantrelAnalytics::RequiredParam<bool> Flag;

    // The second value reaches the record as ValidationRequired: false here, true in DerivedEvent,
    // which the decorator test reads back from events[0] and events[1].
    VantrelAnalytics::EventAttribute Attribute() const override { return {"sampleEvent", false}; }
    std::string_view Category() const override { return "Tests"; }
    std::vector<EventParam> Params() const override {
        // The order of the Add calls is the order of the list, and the first test reads it by
        // index: params[0] is Name and params[3] is Flag. An unassigned parameter is still added,
        // which is why the size is 4 with two values set.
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
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run on a
    // shorter one.
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].MemberName, "Name");
    EXPECT_TRUE(params[0].Required);
    EXPECT_FALSE(params[1].Required);
    EXPECT_FALSE(params[1].Value);
    EXPECT_TRUE(params[3].Required);
    // An unassigned parameter gives the same text as an assigned empty string, so ToString alone
    // cannot tell the two apart.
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
    // The same event again, now with a timestamp and a session id; the first call shows what the
    // record holds when neither is given.
    analytics.LogEvent(event, 1234, std::string("session"));

    ASSERT_EQ(analytics.events.size(), 2u);
    const auto& first = analytics.events[0];
    EXPECT_EQ(first.EventName, "sampleEvent");
    EXPECT_EQ(first.Category, "Tests");
    // ElementsAre compares by position, so this also fixes the record's order: by name (Count,
    // Flag, Name, Ratio), not the Add order Name, Count, Ratio, Flag. The bool false becomes
    // "False" with a capital.
    EXPECT_THAT(first.Params, ElementsAre(Pair("Count", "-4"), Pair("Flag", "False"), Pair("Name", "level 3"), Pair("Ratio", "0.25")));
    EXPECT_EQ(first.OverrideEventTimestamp, IAnalytics::kNoTimestampOverride);
    EXPECT_FALSE(first.OverrideSessionId);
    EXPECT_EQ(analytics.events[1].OverrideEventTimestamp, 1234);
    EXPECT_EQ(analytics.events[1].OverrideSessionId, "session");

    // Not even the required Name and Flag are set. The recording takes the event without an error
    // and drops all four parameters.
    SampleEvent empty;
    analytics.LogEvent(empty);
    EXPECT_TRUE(analytics.events[2].Params.empty());
}

TEST(ClientErrorEventTest, RequiredTextsAndUnsetDataFields) {
    RecordingAnalytics analytics;
    // The third argument is the exception, so the texts after it fill data0 = "first", data1 =
    // none and data2 = "".
    analytics.LogEvent(ClientErrorEvent("Broken", "at here", std::nullopt, "first", std::nullopt, ""));
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].EventName, "clientError");
    EXPECT_EQ(analytics.events[0].Category, "Debug");
    // An empty text counts as a value and none does not: data2 is recorded as "", while data1 and
    // exception are absent.
    EXPECT_THAT(analytics.events[0].Params,
                ElementsAre(Pair("data0", "first"), Pair("data2", ""), Pair("errorName", "Broken"), Pair("stackTrace", "at here")));

    struct Case {
        std::optional<std::string> name, stack;
        const char* missing;
    };
    // With both texts absent the name is reported, so it is checked first; the stack trace is
    // named once the name is present.
    for (const Case& c : {Case{std::nullopt, std::nullopt, "errorName"}, Case{"x", std::nullopt, "stackTrace"}}) {
        try {
            ClientErrorEvent(c.name, c.stack);
            // Reached when the constructor accepted the input. An exception of another type passes
            // the catch below and fails the test as well.
            ADD_FAILURE() << c.missing;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.missing), std::string::npos) << error.what();
        }
    }
}

class DerivedEvent : public SampleEvent {
public:
    VantrelAnalytics::EventAttribute Attribute() const override { return {"derivedEvent", true}; }
};

// Notes each call as "<label> <event name>" and fills Count with the calls so far.
class NotingDecorator : public IEventDecoratorOf<SampleEvent> {
public:
    // The log is borrowed, not owned; several decorators write to the same one so that their
    // relative order can be read from it.
    NotingDecorator(std::vector<std::string>* log, std::string label) : log(log), label(std::move(label)) {}
    void Decorate(SampleEvent& event) override {
        // Attribute() is virtual, so a DerivedEvent that arrives as a SampleEvent& is noted as
        // "derivedEvent".
        log->push_back(label + " " + std::string(event.Attribute().EventName));
        // Taken after the push, so in the first event "first" sets 1 and "second" overwrites it
        // with 2, the value the test finds in the record.
        event.Count = static_cast<int>(log->size());
    }
    std::vector<std::string>* log;
    std::string label;
};

class DerivedOnly : public IEventDecoratorOf<DerivedEvent> {
public:
    explicit DerivedOnly(std::vector<std::string>* log) : log(log) {}
    void Decorate(DerivedEvent& event) override { log->push_back("derived " + std::string(event.Attribute().EventName)); }
    std::vector<std::string>* log;
};

// Decorates every event; its second decorated type is not registered.
class TwoTypes : public IEventDecoratorOf<BasicEvent>, public IEventDecoratorOf<SampleEvent> {
public:
    explicit TwoTypes(std::vector<std::string>* log) : log(log) {}
    void Decorate(BasicEvent& event) override {
        log->push_back("any " + std::string(event.Attribute().EventName));
        // The three arguments come back in the record as FlowLocation, ConfigVersion and Context.
        event.SetPuzzleCoreCommonProperties("MapFlow", 7, "ctx");
    }
    // A call here would add a "sample ..." entry, which the expected log does not contain.
    void Decorate(SampleEvent& event) override { log->push_back("sample " + std::string(event.Attribute().EventName)); }
    std::vector<std::string>* log;
};

// Derives from the plain interface without IEventDecoratorOf, so it names no event type to be
// registered under.
class DecoratesNothing : public IEventDecorator {};

TEST(EventDecoratorsTest, DecoratorsOfTheEventsTypeAndItsBasesRunByTypeInFirstRegistrationOrder) {
    std::vector<std::string> log;
    RecordingAnalytics analytics;
    // The first registration of a type fixes its group's place. "second" is registered last but
    // joins the SampleEvent group opened by "first", and so runs before the "any" of TwoTypes.
    analytics.RegisterDecorator(std::make_shared<DerivedOnly>(&log));
    analytics.RegisterDecorator(std::make_shared<NotingDecorator>(&log, "first"));
    analytics.RegisterDecorator(std::make_shared<TwoTypes>(&log));
    analytics.RegisterDecorator(std::make_shared<NotingDecorator>(&log, "second"));

    // Twice: the second round meets only event classes already seen.
    for (int round = 0; round < 2; ++round) {
        analytics.LogEvent(SampleEvent());
        analytics.LogEvent(DerivedEvent());
        analytics.LogEvent(ClientErrorEvent("Broken", "at here"));
    }
    // Grouped by decorated type in first-registration order (DerivedEvent, SampleEvent, BasicEvent),
    // each group in registration order; TwoTypes counts for its first type only.
    const std::vector<std::string> round = {"first sampleEvent", "second sampleEvent", "any sampleEvent",  //
                                            "derived derivedEvent", "first derivedEvent", "second derivedEvent", "any derivedEvent",  //
                                            "any clientError"};
    // One round logs 3 + 4 + 1 = 8 entries, so 16 are expected, with the second half equal to the
    // first.
    std::vector<std::string> twice = round;
    twice.insert(twice.end(), round.begin(), round.end());
    EXPECT_EQ(log, twice);
    // The record is taken after decoration, with the common parameters beside the event's own;
    // the later of two decorators that set the same parameter wins.
    EXPECT_EQ(analytics.events[0].Param("Count"), "2");
    EXPECT_EQ(analytics.events[0].Param("FlowLocation"), "MapFlow");
    EXPECT_EQ(analytics.events[0].Param("ConfigVersion"), "7");
    EXPECT_EQ(analytics.events[0].Param("Context"), "ctx");
    // No decorator sets this one, so it is absent rather than empty.
    EXPECT_FALSE(analytics.events[0].Param("LevelSessionId"));
    EXPECT_TRUE(analytics.events[1].ValidationRequired);
    EXPECT_FALSE(analytics.events[0].ValidationRequired);
}

TEST(EventDecoratorsTest, AnObjectThatDecoratesNothingIsRefused) {
    RecordingAnalytics analytics;
    // An object without a decorated type and a null pointer are refused with the same exception
    // and text.
    for (std::shared_ptr<IEventDecorator> refused : {std::shared_ptr<IEventDecorator>(std::make_shared<DecoratesNothing>()),
                                                     std::shared_ptr<IEventDecorator>()}) {
        try {
            analytics.RegisterDecorator(refused);
            ADD_FAILURE() << "registered";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Unable to register event decorator.");
        }
    }
    // A refused registration leaves nothing behind that would disturb later logging.
    analytics.LogEvent(SampleEvent());
    EXPECT_EQ(analytics.events.size(), 1u);
}

}  // namespace
