// The personal-data report through the analytics: its fourteen columns and the required device id.
#include "core/reflection/AssembliesScanner.h"
#include "engine/scene/Engine.h"
#include "services/analytics/events/AnalyticsEventLogger.h"
#include "services/analytics/events/RecordingEventPorts.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/module/PersonalDataAnalytics.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace VantrelModules::Analytics;

class PersonalDataAnalyticsTest : public ::testing::Test {
protected:
    PersonalDataAnalyticsTest() {
        scope->UseAssembly("com.vantrel.analytics");
        RegisterAnalyticsEventsTypes(scope.Get());
        Module::RegisterAnalyticsModuleTypes(scope.Get());
        auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
        AnalyticsEventLogger::Setup setup;
        setup.definitions = std::make_shared<EventDefinitions>(AnalyticsDatabase::Compute(*scanner), *scanner);
        setup.productionUploader = production;
        setup.unregisteredDeviceUploader = std::make_shared<RecordingEventsUploader>();
        setup.productionCountLogger = std::make_shared<RecordingEventCountLogger>();
        setup.unregisteredDeviceSession = std::make_shared<RecordingUnregisteredDeviceSession>();
        auto installId = std::make_shared<analytics_test::MemoryInstallId>();
        installId->id = "install-1";
        setup.installId = installId;
        setup.clock = std::make_shared<analytics_test::FakeClock>();
        setup.userId = "device-a";
        setup.fiberPool = &pool;
        logger = std::make_shared<AnalyticsEventLogger>(std::move(setup));
    }

    engine::Engine eng;
    core::reflection::ScopedRegistry scope;
    Fibers::FiberCtrl::FiberPool pool;
    std::shared_ptr<RecordingEventsUploader> production = std::make_shared<RecordingEventsUploader>();
    std::shared_ptr<AnalyticsEventLogger> logger;
};

TEST_F(PersonalDataAnalyticsTest, TheFourteenValuesTravelInTheirColumns) {
    Module::PersonalDataAnalytics adapter(logger);
    VantrelModules::Privacy::PersonalDataEvent report;
    report.AccountType = "facebook";
    report.DeviceId = "dev-1";
    report.ProfileName = "Ann";
    report.AndroidId = "and-1";
    adapter.LogEvent(report);
    ASSERT_EQ(production->stored.size(), 1u);
    const auto& record = production->stored[0];
    EXPECT_EQ(record->getString("eventName"), "personalData");
    // Columns are numbered over the sorted member names.
    EXPECT_EQ(record->getString("s_param1"), "facebook");  // AccountType
    EXPECT_EQ(record->getString("s_param4"), "and-1");     // AndroidId
    EXPECT_EQ(record->getString("s_param6"), "dev-1");     // DeviceId
    EXPECT_EQ(record->getString("s_param14"), "Ann");      // ProfileName
    EXPECT_FALSE(record->ContainsKey("s_param8"));         // Email, not given
}

TEST_F(PersonalDataAnalyticsTest, AMissingDeviceIdIsReportedAndTheEventStillGoes) {
    Module::PersonalDataAnalytics adapter(logger);
    adapter.LogEvent(VantrelModules::Privacy::PersonalDataEvent{});
    ASSERT_EQ(production->stored.size(), 2u);
    EXPECT_EQ(production->stored[0]->getString("eventName"), "requiredParamMissing");
    EXPECT_EQ(production->stored[1]->getString("eventName"), "personalData");
    EXPECT_THROW(Module::PersonalDataAnalytics(nullptr), std::invalid_argument);
}

}  // namespace
