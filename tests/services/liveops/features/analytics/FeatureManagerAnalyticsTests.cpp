// The feature manager's analytics: events and client errors as logged, the stored log that keeps
// "featureReceived" from repeating, the stored availability and the running features on basic
// events.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/liveops/features/analytics/FeatureManagerAnalytics.h"
#include "services/liveops/features/analytics/FeatureManagerEvents.h"
#include "tests/services/liveops/features/FeatureFakes.h"

using namespace features_test;
using VantrelModules::Analytics::RecordingAnalytics;

namespace {

// Works on the real preference store with a recording in place of the analytics service, so a test
// can check both what was logged and what a later run reads back.
class AnalyticsTest : public ::testing::Test {
    engine::Engine eng;

protected:
    AnalyticsTest() {
        VantrelPrefStore::ResetForNewRun();
        // Has to be in place before Restart(), which builds the received log and the availability
        // model over signed preferences. The destructor empties it again, so later tests do not
        // inherit this source.
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        Restart();
    }
    ~AnalyticsTest() override {
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
    }
    // A new run: the objects read their stored state again.
    void Restart() {
        // The objects are rebuilt in the order in which they depend on each other: the received
        // log goes into the analytics, the analytics into the availability model. The recording is
        // kept on purpose, so events from before and after a restart stand in one list.
        VantrelPrefStore::ResetForNewRun();
        receivedLog = FeatureReceivedEventLoggingStateHandler::OverSignedPreference();
        analytics = std::make_shared<FeatureManagerAnalytics>(recording, receivedLog);
        availability = FeatureAvailabilityModel::OverSignedPreference(analytics);
    }
    std::vector<std::string> Names() const { return recording->Names(); }

    FeatureTypes types;
    std::shared_ptr<RecordingAnalytics> recording = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FeatureReceivedEventLoggingStateHandler> receivedLog;
    std::shared_ptr<FeatureManagerAnalytics> analytics;
    std::shared_ptr<FeatureAvailabilityModel> availability;
};

// One list update as the manager reports it: received per feature, then the gone ones.
void ListUpdate(FeatureManagerAnalytics& analytics, const std::vector<std::shared_ptr<FeatureData>>& features) {
    // The order matters. Reporting first puts new ids into the log; the second call then gets the
    // whole list, and an id that is logged but not in the list counts as gone.
    for (const auto& feature : features) analytics.LogFeatureReceivedEvent(*feature);
    analytics.LogFeatureDisappearedEvent(features);
}

// Three updates with the same two features, one of them after a restart, give two events in all.
// An id becomes new again only after it was reported as gone.
TEST_F(AnalyticsTest, ReceivedIsLoggedOncePerIdUntilTheIdIsGoneAndTheLogSurvivesARestart) {
    const auto a = MakeFeature("a", "star-tournament");
    const auto b = MakeFeature("b", "star-tournament");
    ListUpdate(*analytics, {a, b});
    ListUpdate(*analytics, {a, b});
    Restart();
    ListUpdate(*analytics, {a, b});
    EXPECT_EQ(Names(), (std::vector<std::string>{"featureReceived", "featureReceived"}));
    EXPECT_EQ(recording->events[0].Param("FeatureInstanceId"), "a");

    recording->events.clear();
    // Leaving a out is enough to report it as gone. The event carries its id, though the feature
    // itself is no longer handed over.
    ListUpdate(*analytics, {b});
    ASSERT_EQ(Names(), (std::vector<std::string>{"featureDisappeared"}));
    EXPECT_EQ(recording->events[0].Param("FeatureInstanceId"), "a");
    // The id a left the log with its disappearance, so it is received anew. The id b stayed in and
    // remains silent.
    ListUpdate(*analytics, {a, b});
    EXPECT_EQ(Names(), (std::vector<std::string>{"featureDisappeared", "featureReceived"}));
    EXPECT_EQ(recording->events[1].Param("FeatureInstanceId"), "a");
}

TEST_F(AnalyticsTest, TheHundredAndFirstLoggedIdDropsTheOldestFromTheStoredLog) {
    // Runs from 0 to 100 inclusive, so 101 ids are logged. The stored log holds 100, and adding
    // id100 pushes out id0.
    for (int i = 0; i <= 100; ++i) analytics->LogFeatureReceivedEvent(*MakeFeature("id" + std::to_string(i), "t"));
    EXPECT_EQ(recording->events.size(), 101u);
    // Makes the checks below look at what was stored, not at the list still in memory.
    Restart();
    const std::vector<std::string>& logged = receivedLog->State().LoggedFeatures;
    ASSERT_EQ(logged.size(), 100u);
    EXPECT_EQ(logged.front(), "id1");
    EXPECT_EQ(logged.back(), "id100");
    recording->events.clear();
    // Has to come before id0. The log is full, so logging id0 adds an entry and pushes out the
    // oldest, which is id1; in the other order both would count as new.
    analytics->LogFeatureReceivedEvent(*MakeFeature("id1", "t"));
    analytics->LogFeatureReceivedEvent(*MakeFeature("id0", "t"));
    EXPECT_EQ(recording->events.size(), 1u) << "the dropped id counts as new, the kept one does not";
}

TEST_F(AnalyticsTest, AvailabilityIsReportedOnChangeWithItsReasonAndKeptAcrossRuns) {
    struct Case {
        bool assets;
        bool version;
        const char* reason;
    };
    // The flags give the reason for being unavailable. Each false flag adds its own word, assets
    // before version, joined by a comma without a space. When both are true, neither explains it
    // and the reason is "other".
    const Case cases[] = {
        {true, true, "other"},
        {false, true, "assetsNotAvailable"},
        {true, false, "metaDataVersionIncompatible"},
        {false, false, "assetsNotAvailable,metaDataVersionIncompatible"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        recording->events.clear();
        // A new id for each row, f0 to f3, so that each first report is a change. With a repeated
        // id the later rows would log nothing.
        const auto feature = MakeFeature("f" + std::to_string(n++), "t");
        availability->UpdateFeatureAvailabilityAndLogAnalyticsEvent(*feature, false, c.assets, c.version);
        // Still unavailable, but with both flags turned round. A changed reason alone is not a
        // change of availability, so it must not be logged.
        availability->UpdateFeatureAvailabilityAndLogAnalyticsEvent(*feature, false, !c.assets, !c.version);
        ASSERT_EQ(Names(), (std::vector<std::string>{"featureUnavailable"})) << "a first report logs, the same again does not";
        EXPECT_EQ(recording->events[0].Param("Reason"), c.reason);
    }

    recording->events.clear();
    // The first row left f0 stored as unavailable, so reporting it as available is a change and
    // gives the first featureAvailable.
    const auto f = MakeFeature("f0", "t");
    availability->UpdateFeatureAvailabilityAndLogAnalyticsEvent(*f, true, true, true);
    Restart();
    EXPECT_TRUE(availability->Exist("f0"));
    EXPECT_TRUE(availability->GetAvailabilityState("f0"));
    // The same report after a restart adds nothing, because the stored state already says
    // available.
    availability->UpdateFeatureAvailabilityAndLogAnalyticsEvent(*f, true, true, true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"featureAvailable"}));

    availability->EnsureFeatureIsRemoved("f0");
    // An id without any stored state has to be accepted too, and must not disturb the entry for
    // f0.
    availability->EnsureFeatureIsRemoved("never-seen");
    Restart();
    EXPECT_FALSE(availability->Exist("f0"));
    // An unknown id also reads as not available, so Exist() is what tells it apart from one that
    // was reported as unavailable.
    EXPECT_FALSE(availability->GetAvailabilityState("f0"));
    availability->UpdateFeatureAvailabilityAndLogAnalyticsEvent(*f, true, true, true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"featureAvailable", "featureAvailable"})) << "after removal the same report is a change";
}

// IsLocal has three outcomes: absent without a metadata table, "True" for a boolean true, and
// "False" for a table where the key is missing or not a boolean. The text "yes" therefore counts
// as "False".
TEST_F(AnalyticsTest, InstanceEventsCarryIdTypeAndIsLocalOnlyWithAMetadataTable) {
    struct Case {
        const char* what;
        JSON::HashtablePtr meta;
        std::optional<std::string> isLocal;
    };
    const Case cases[] = {
        {"no table", nullptr, std::nullopt},
        {"a table without isLocal", JSON::Hashtable::Make(), "False"},
        {"isLocal true", JSON::Hashtable::Make({{"isLocal", true}}), "True"},
        {"isLocal not a bool", JSON::Hashtable::Make({{"isLocal", "yes"}}), "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recording->events.clear();
        auto feature = MakeFeature("i", "star-tournament");
        feature->MetaData = c.meta;
        // Six different calls on one feature. The expected names follow the order of the calls, so
        // two mixed-up event names would show.
        analytics->LogFeatureActivatedEvent(*feature);
        analytics->LogFeatureActivatedFromMergeEvent(*feature);
        analytics->LogFeatureDeactivatedEvent(*feature);
        analytics->LogFeatureDeactivatedFromMergeEvent(*feature);
        analytics->LogFeatureRemovedFromDashboardEvent(*feature);
        analytics->LogFeatureAvailableEvent(*feature);
        EXPECT_EQ(Names(), (std::vector<std::string>{"featureStarted", "featureStartedFromMerge", "featureEnded", "featureEndedFromMerge",
                                                     "featureRemovedFromDashboard", "featureAvailable"}));
        for (const auto& record : recording->events) {
            EXPECT_EQ(record.Param("FeatureInstanceId"), "i");
            EXPECT_EQ(record.Param("FeatureType"), "star-tournament");
            // Compares the text form, with a capital first letter. For the row without a table the
            // expected value is an empty optional, so the parameter must be missing.
            EXPECT_EQ(record.Param("IsLocal"), c.isLocal);
        }
    }
}

TEST(FeatureEventFormsTest, TheStartDateIsTheUtcTimeMonthFirst) {
    struct Case {
        std::int64_t unix;
        const char* text;
    };
    // The first row would read 01/03 with the day first, and it falls right after a leap day. The
    // last one is a second before midnight, so a local time zone or a rounded time would change
    // its text.
    const Case cases[] = {
        {1709251200, "03/01/2024 00:00:00"},  // 1 March 2024, midnight UTC
        {0, "01/01/1970 00:00:00"},
        {1735689599, "12/31/2024 23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatInvariantUtcDateTime(c.unix), c.text);
        auto feature = MakeFeature("x", "t", c.unix);
        // The event must carry the same text as the formatter gives, taken from the feature's
        // start time.
        EXPECT_EQ(FeatureReceivedEvent(*feature).StartDate.GetValue(), c.text);
    }
}

TEST_F(AnalyticsTest, ClientErrorsNameTheHandlerAndWriteNullForAMissingObject) {
    StarHandler handler;
    FeatureTypeData current(std::make_shared<StarTypeData>());
    std::exception_ptr error;
    // The exception is really thrown, because std::current_exception() gives a non-null pointer
    // only while one is being handled. The pointer keeps it alive after the catch block.
    try {
        throw std::runtime_error("Single instance feature handler has more than one instance!");
    } catch (...) {
        error = std::current_exception();
    }
    // The device state is there and the cloud state is missing, so data1 must hold JSON and data2
    // the text "null". The next call leaves out both.
    analytics->LogMergeMultipleFailed(handler, &current, nullptr, error);
    analytics->LogMergeSingleFailed(handler, nullptr, nullptr, error);
    analytics->LogMergingMultipleActiveInstancesOfSingleFeature(Fibers::StackTrace::FromText("at here"), handler, "dev", "cloud");
    analytics->LogCleanedInvalidFeatureState(Fibers::StackTrace::FromText("at there"), handler, nullptr, nullptr, nullptr);
    analytics->LogFixedIncompatibleFeatureDataTypes(current, "Old.Type", "New.Type");
    // The last event has a name of its own and is not a clientError, so its fields are named
    // parameters instead of data0 and so on.
    ASSERT_EQ(Names(), (std::vector<std::string>{"clientError", "clientError", "clientError", "clientError",
                                                 "errorReportingFixedIncompatibleFeatureDataTypes"}));

    const auto& multiple = recording->events[0];
    EXPECT_EQ(multiple.Param("errorName"), "MergeMultipleFailed");
    EXPECT_NE(multiple.Param("exception").value_or("").find("more than one instance"), std::string::npos);
    EXPECT_EQ(multiple.Param("data0"), FeatureManagerAnalytics::HandlerClassName(handler));
    // The fallback is "null" too, so a parameter that is missing fails this check just like one
    // written as null.
    EXPECT_NE(multiple.Param("data1").value_or("null"), "null");
    EXPECT_EQ(multiple.Param("data2"), "null");
    EXPECT_EQ(recording->events[1].Param("data1"), "null");
    EXPECT_EQ(recording->events[1].Param("data2"), "null");

    const auto& both = recording->events[2];
    EXPECT_EQ(both.Param("errorName"), "MergingMultipleActiveInstancesOfSingleFeature");
    EXPECT_EQ(both.Param("stackTrace"), "at here");
    // Here data0 is the handler's feature type, while the failed merges above put the handler's
    // class name there.
    EXPECT_EQ(both.Param("data0"), "star-tournament");
    EXPECT_EQ(both.Param("data1"), "dev");
    EXPECT_EQ(both.Param("data2"), "cloud");
    // This call has three optional objects, so its "null" texts reach as far as data3.
    EXPECT_EQ(recording->events[3].Param("data3"), "null");

    const auto& fixed = recording->events[4];
    EXPECT_EQ(fixed.Param("FeatureTypeData"), FeatureManagerAnalytics::JsonOrNull(&current));
    EXPECT_EQ(fixed.Param("CurrentData"), "Old.Type");
    EXPECT_EQ(fixed.Param("ExpectedData"), "New.Type");
    EXPECT_EQ(fixed.Param("AllActiveFeatureTypes"), std::nullopt) << "a plain event is no basic event";
}

TEST_F(AnalyticsTest, BasicEventsCarryTheRunningFeaturesOnlyWhenThereAreAny) {
    FeatureManagerBasicEventDecorator::ActiveFeatures active;
    // The decorator gets a function, not a value, and active is captured by reference. Assigning
    // to active between two events is therefore enough to change what the second one carries.
    recording->RegisterDecorator(std::make_shared<FeatureManagerBasicEventDecorator>([&] { return active; }));
    const auto feature = MakeFeature("x", "t");
    analytics->LogFeatureAvailableEvent(*feature);
    // Two comma-separated lists in the same order: star-tournament belongs to s1, dummy to d1.
    active = {"star-tournament,dummy", "s1,d1"};
    analytics->LogFeatureAvailableEvent(*feature);
    ASSERT_EQ(recording->events.size(), 2u);
    // With nothing running, both parameters have to be left out, not sent as empty texts.
    EXPECT_EQ(recording->events[0].Param("AllActiveFeatureTypes"), std::nullopt);
    EXPECT_EQ(recording->events[0].Param("AllActiveFeatureInstances"), std::nullopt);
    EXPECT_EQ(recording->events[1].Param("AllActiveFeatureTypes"), "star-tournament,dummy");
    EXPECT_EQ(recording->events[1].Param("AllActiveFeatureInstances"), "s1,d1");
}

}  // namespace

namespace {

// Needs no preferences or handlers, so it runs without the fixture, on a registry of its own.
TEST(FeatureEventTypesTest, EveryEventClassHasADefinitionWithItsParameters) {
    using namespace VantrelModules::Analytics;
    // Has to exist before the two registrations, and those before the table of cases, because the
    // table looks up each type as it is built.
    core::reflection::ScopedRegistry scope;
    RegisterAnalyticsEventsTypes(scope.Get());
    RegisterFeatureManagerEventTypes(scope.Get());
    struct Case {
        const core::reflection::TypeInfo* type;
        const char* name;
        // A selection, not the full list: the check looks for these names among the event's
        // parameters and accepts further ones.
        std::vector<std::string> someParams;
    };
    using core::reflection::TypeOf;
    // AllActiveFeatureTypes is asked for on the received event because it belongs to the event's
    // definition, even though an event carries it only while features are running.
    const Case cases[] = {
        {TypeOf<FeatureReceivedEvent>(), "featureReceived", {"FeatureInstanceId", "FeatureType", "IsLocal", "StartDate", "AllActiveFeatureTypes"}},
        {TypeOf<FeatureAvailableEvent>(), "featureAvailable", {"FeatureInstanceId"}},
        {TypeOf<FeatureUnAvailableEvent>(), "featureUnavailable", {"Reason"}},
        {TypeOf<FeatureStartedEvent>(), "featureStarted", {"FeatureType"}},
        {TypeOf<FeatureStartedFromMergeEvent>(), "featureStartedFromMerge", {"FeatureType"}},
        {TypeOf<FeatureEndedEvent>(), "featureEnded", {"IsLocal"}},
        {TypeOf<FeatureEndedFromMergeEvent>(), "featureEndedFromMerge", {"IsLocal"}},
        {TypeOf<FeatureRemovedFromDashboardEvent>(), "featureRemovedFromDashboard", {"FeatureInstanceId"}},
        {TypeOf<FeatureDisappearedEvent>(), "featureDisappeared", {"FeatureInstanceId"}},
        {TypeOf<ErrorReportingFixedIncompatibleFeatureDataTypes>(), "errorReportingFixedIncompatibleFeatureDataTypes",
         {"FeatureTypeData", "CurrentData", "ExpectedData"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A class that was not registered would give a null type. Stopping here names the event
        // through the trace and keeps the null out of GenerateDefinition().
        ASSERT_NE(c.type, nullptr);
        const EventDefinition definition = EventDefinitions::GenerateDefinition(c.type, nullptr);
        EXPECT_EQ(std::string(definition.EventAttribute.EventName), c.name);
        std::vector<std::string> members;
        for (const EventParamDefinition& param : definition.EventParams) members.push_back(param.MemberName);
        // The search goes by member name, the same spelling that Param() is asked for in the tests
        // above.
        for (const std::string& param : c.someParams) EXPECT_NE(std::find(members.begin(), members.end(), param), members.end()) << param;
    }
}

}  // namespace
