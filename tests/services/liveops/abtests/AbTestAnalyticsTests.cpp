// The A/B events as the reporter logs them, their definitions, a missing publish id through the
// real logging pipeline, and the module's three client errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "AbTestFakes.h"
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/AssembliesScanner.h"
#include "engine/scene/Engine.h"
#include "services/analytics/events/AnalyticsEventLogger.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RecordingEventPorts.h"
#include "services/liveops/abtests/AbTestAnalytics.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"

namespace {

using namespace abtests_test;
using namespace VantrelModules::Analytics;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Params = std::map<std::string, std::string>;

// Holds a reporter that writes into a recording analytics, so a test can read back what was
// logged. The reporter is initialised from analytics, so analytics must stay declared above it:
// members are built in declaration order.
class AbTestAnalyticsTest : public ::testing::Test {
protected:
    AB::AbTestPtr Client() { return MakeTest("t1", "hash", "g2"); }
    // The bundle and config ids are set here because MakeServerTest leaves them out, which the
    // case without ids depends on.
    AB::AbServerTestPtr Server() {
        auto test = MakeServerTest("s1", "sg2");
        test->AssetBundle = "bundle-7";
        test->Config = "config-3";
        return test;
    }

    AbTestsRegistry registry;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    AB::AnalyticsReporter reporter{analytics, std::make_shared<AB::AnalyticsEventFactory>()};
};

TEST_F(AbTestAnalyticsTest, EachReportLogsItsEventWithTheThreeCommonValuesAndItsOwn) {
    // Publish ids are already on the tests that MakeTest and MakeServerTest return: "publish-t1"
    // for t1 and "publish-s1" for s1.
    const Params client{{"AbTestInstanceId", "t1"}, {"AbTestGroupId", "g2"}, {"DashboardPublishId", "publish-t1"}};
    const Params server{{"AbTestInstanceId", "s1"}, {"AbTestGroupId", "sg2"}, {"DashboardPublishId", "publish-s1"}};
    // Both maps are taken by value, so the shared client and server values stay as they are for
    // the next case. insert keeps an existing key, so a case cannot replace a common value this
    // way.
    auto with = [](Params params, Params own) {
        params.insert(own.begin(), own.end());
        return params;
    };
    // These have the same ids as Client() and Server() but an earlier group, so a change reports
    // g2 or sg2 as the group and g1 or sg1 as the previous one.
    auto previousClient = MakeTest("t1", "hash", "g1");
    auto previousServer = MakeServerTest("s1", "sg1");
    struct Case {
        const char* what;
        std::function<void()> report;
        const char* eventName;
        Params params;
    };
    // The reports are stored as lambdas and run later in the loop, each after the log is cleared.
    // The two kinds of deactivation share one event name and differ in their reason; likewise
    // client and server tests share the received and group change events.
    const Case cases[] = {
        {"client received", [&] { reporter.ReportAbTestReceived(*Client()); }, "abTestReceived", with(client, {{"AbTestType", "client"}})},
        {"server received", [&] { reporter.ReportAbServerTestReceived(*Server()); }, "abTestReceived",
         with(server, {{"AbTestType", "server"}, {"AssetBundleId", "bundle-7"}, {"ConfigId", "config-3"}})},
        {"server received without ids", [&] { reporter.ReportAbServerTestReceived(*MakeServerTest("s1", "sg2")); }, "abTestReceived",
         with(server, {{"AbTestType", "server"}})},
        {"activated", [&] { reporter.ReportAbTestActivated(*Client()); }, "abTestActivated", client},
        {"ended by server", [&] { reporter.ReportAbTestDeactivated(*Client()); }, "abTestDeactivated",
         with(client, {{"DeactivationReason", "endedByServer"}})},
        {"unsupported", [&] { reporter.ReportAbTestDeactivatedNoLongerSupported(*Client()); }, "abTestDeactivated",
         with(client, {{"DeactivationReason", "unsupportedOnClient"}})},
        {"conversion", [&] { reporter.ReportAbTestConversion(*Client(), "Enables the beehive mechanic feature"); }, "abTestConversion",
         with(client, {{"AbTestConversionDescription", "Enables the beehive mechanic feature"}})},
        {"client group change", [&] { reporter.ReportAbTestGroupChanged(AB::AbTestChange(previousClient, Client())); }, "abTestGroupChanged",
         with(client, {{"AbTestGroupIdPrevious", "g1"}})},
        {"server group change", [&] { reporter.ReportAbServerTestGroupChanged(AB::AbServerTestChange(previousServer, Server())); },
         "abTestGroupChanged", with(server, {{"AbTestGroupIdPrevious", "sg1"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analytics->events.clear();
        c.report();
        ASSERT_EQ(analytics->events.size(), 1u);
        const RecordingAnalytics::Record& record = analytics->events[0];
        EXPECT_EQ(record.EventName, c.eventName);
        EXPECT_EQ(record.Category, "AbTesting");
        // Whole maps are compared, so an extra value fails as well as a missing one. For the
        // server test without ids this means that AssetBundleId and ConfigId are left out, not
        // sent empty.
        EXPECT_EQ(record.Params, c.params);
        EXPECT_EQ(record.OverrideEventTimestamp, IAnalytics::kNoTimestampOverride);
        EXPECT_EQ(record.OverrideSessionId, std::nullopt);
    }
    // A change needs a previous test. The exception may come from building the change or from
    // reporting it; the check accepts either.
    EXPECT_THROW(reporter.ReportAbTestGroupChanged(AB::AbTestChange(nullptr, Client())), std::invalid_argument);
}

TEST_F(AbTestAnalyticsTest, TheEventsDefineTheirColumnsAmongTheCommonOnes) {
    const std::map<const core::reflection::TypeInfo*, std::vector<std::string>> expected = {
        {core::reflection::TypeOf<AB::AbTestReceivedEvent>(),
         {"AbTestGroupId", "AbTestInstanceId", "AbTestType", "AllActiveFeatureInstances", "AllActiveFeatureTypes", "AssetBundleId", "ConfigId",
          "ConfigVersion", "Context", "DashboardPublishId", "FlowLocation", "LevelSessionId", "ScheduledFeatureId", "UserLives", "UserProgression",
          "UserProgressionWithGates"}},
        {core::reflection::TypeOf<AB::AbTestActivatedEvent>(),
         {"AbTestGroupId", "AbTestInstanceId", "AllActiveFeatureInstances", "AllActiveFeatureTypes", "ConfigVersion", "Context",
          "DashboardPublishId", "FlowLocation", "LevelSessionId", "UserLives", "UserProgression", "UserProgressionWithGates"}},
    };
    // The map is ordered by type pointer, so the order of the types can differ between runs; the
    // trace names the one that failed.
    for (const auto& [type, names] : expected) {
        SCOPED_TRACE(type->fullName);
        const EventDefinition definition = EventDefinitions::GenerateDefinition(type, nullptr);
        std::vector<std::string> members;
        for (const EventParamDefinition& param : definition.EventParams) members.push_back(param.MemberName);
        // Names are compared in order, so this also checks that the columns come out sorted. The
        // received event has 16 and the activated one 12; the four more are AbTestType,
        // AssetBundleId, ConfigId and ScheduledFeatureId.
        EXPECT_EQ(members, names);
        for (const EventParamDefinition& param : definition.EventParams) {
            // rfind with position 0 tests for a prefix. It picks AbTestGroupId and
            // AbTestInstanceId, which must be required; AbTestType shares the prefix and is left
            // out of the check.
            if (param.MemberName.rfind("AbTest", 0) == 0 && param.MemberName != "AbTestType") {
                EXPECT_TRUE(param.Required) << param.MemberName;
            }
        }
    }
    // The string columns of the received event, in the sorted order.
    const EventDefinition received = EventDefinitions::GenerateDefinition(core::reflection::TypeOf<AB::AbTestReceivedEvent>(), nullptr);
    // Columns are numbered by position among the sorted strings: AbTestGroupId is first and gets
    // s_param1, AbTestType is third and gets s_param3. A new string member that sorts before them
    // would move these numbers.
    EXPECT_EQ(received.EventParams[0].ParamName, "s_param1");
    EXPECT_EQ(received.EventParams[2].ParamName, "s_param3");
    for (const auto* type : {core::reflection::TypeOf<AB::AbTestDeactivatedEvent>(), core::reflection::TypeOf<AB::AbTestConversionEvent>(),
                             core::reflection::TypeOf<AB::AbTestGroupChangedEvent>()})
        EXPECT_NO_THROW((void)EventDefinitions::GenerateDefinition(type, nullptr)) << type->fullName;
}

TEST_F(AbTestAnalyticsTest, AMissingPublishIdIsReportedAsAMissingRequiredValueAndTheEventGoesOn) {
    engine::Engine eng;
    // The logger gets a plain pointer to the pool, so the pool is declared first and is destroyed
    // after the logger.
    Fibers::FiberCtrl::FiberPool pool;
    auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
    auto definitions = std::make_shared<EventDefinitions>(AnalyticsDatabase::Compute(*scanner), *scanner);
    auto production = std::make_shared<RecordingEventsUploader>();
    auto installId = std::make_shared<analytics_test::MemoryInstallId>();
    installId->id = "install-1";
    AnalyticsEventLogger::Setup setup;
    setup.definitions = definitions;
    setup.productionUploader = production;
    setup.unregisteredDeviceUploader = std::make_shared<RecordingEventsUploader>();
    setup.productionCountLogger = std::make_shared<RecordingEventCountLogger>();
    setup.unregisteredDeviceSession = std::make_shared<RecordingUnregisteredDeviceSession>();
    setup.installId = installId;
    setup.clock = std::make_shared<analytics_test::FakeClock>();
    setup.fiberPool = &pool;
    auto logger = std::make_shared<AnalyticsEventLogger>(std::move(setup));
    // The values that the game's decorators fill on every event.
    class Common : public IEventDecoratorOf<BasicEvent> {
    public:
        // With lives, progression and context filled in, the publish id is left as the one missing
        // value, and the count of two stored events below holds.
        void Decorate(BasicEvent& event) override {
            event.SetInventoryManagerParameters(5);
            event.SetPuzzleCoreCommonProperties("MapFlow", 7, "ctx");
        }
    };
    logger->RegisterDecorator(std::make_shared<Common>());

    auto test = Client();
    test->PublishId.reset();
    // This reporter is built on the real logger; the fixture's own would write to the recording
    // analytics instead.
    AB::AnalyticsReporter(logger, std::make_shared<AB::AnalyticsEventFactory>()).ReportAbTestActivated(*test);
    // The notice about the missing value is stored first, with the event's name in s_param1 and
    // the missing member in s_param3; the event itself follows and is not dropped.
    ASSERT_EQ(production->stored.size(), 2u);
    EXPECT_EQ(production->stored[0]->getString("eventName"), "requiredParamMissing");
    EXPECT_EQ(production->stored[0]->getString("s_param1"), "abTestActivated");
    EXPECT_EQ(production->stored[0]->getString("s_param3"), "DashboardPublishId");
    EXPECT_EQ(production->stored[1]->getString("eventName"), "abTestActivated");
}

TEST_F(AbTestAnalyticsTest, ClientErrorsCarryTheTestsIdAndItsJsonCompactOrIndented) {
    const AB::AbTestPtr test = Client();
    const std::string compact = JsonSerializer::Encode(test);
    const std::string indented = JsonSerializer::Encode(test, true, 4);
    // If the two forms were equal, the json column of the table would not tell which one an error
    // carries.
    ASSERT_NE(compact, indented);
    struct Case {
        ClientErrorEvent event;
        const char* name;
        const std::string& json;
    };
    const Case cases[] = {
        {AB::AbTestClientErrors::ReceivedDuplicateAbTestFromServer(test), "ReceivedDuplicateAbTestFromServer", compact},
        {AB::AbTestClientErrors::TestReceivedForNonSupportedResponder(test), "TestReceivedForNonSupportedResponder", indented},
        {AB::AbTestClientErrors::ActivatedNonReceivedTest(test), "activatedNonReceivedTest", indented},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->events.clear();
        ClientErrorEvent event = c.event;
        reporter.ReportClientErrorEvent(event);
        ASSERT_EQ(analytics->events.size(), 1u);
        const RecordingAnalytics::Record& record = analytics->events[0];
        EXPECT_EQ(record.EventName, "clientError");
        EXPECT_EQ(record.Param("errorName"), c.name);
        EXPECT_EQ(record.Param("data0"), "t1");
        EXPECT_EQ(record.Param("data1"), c.json);
        // Unused slots must be absent, which is not the same as present and empty.
        for (const char* empty : {"data2", "data3", "data4", "data5", "exception"}) EXPECT_EQ(record.Param(empty), std::nullopt) << empty;
        // Stops the test when there is no stack trace, because the next line dereferences it.
        ASSERT_TRUE(record.Param("stackTrace"));
        EXPECT_FALSE(record.Param("stackTrace")->empty());
    }
    // Four spaces after the line break match the indent of 4 passed to Encode.
    EXPECT_THAT(indented, HasSubstr("\n    \"_id\": \"t1\""));
}

}  // namespace
