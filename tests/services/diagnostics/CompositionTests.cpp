// The boot composes both modules from their registrations over the built-in configuration and the
// shipped tables: the tier module offers the device tier, and the request statistics listen to the
// request queue on the devices the built-in share picks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/fibers/Fiber.h"
#include "core/lifecycle/RegisterCoreLifecycleTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "runtime/config/RegisterRuntimeConfigTypes.h"
#include "runtime/config/configuration/ConfigurationData.h"
#include "runtime/config/configuration/ConfigurationFactory.h"
#include "runtime/config/configuration/ConfigurationLocator.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/AnalyticsEventLogger.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/device/info/RegisterDeviceInfoTypes.h"
#include "services/device/info/SystemInfoHelper.h"
#include "services/diagnostics/RegisterDiagnosticsTypes.h"
#include "services/diagnostics/requests/VantrelRequestDiagnostics.h"
#include "services/diagnostics/tiers/DeviceTier.h"
#include "services/web/request/queue/VantrelRequest.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/services/diagnostics/DiagnosticsFakes.h"

namespace {

using namespace diagnostics_test;
using core::reflection::TypeOf;
namespace Cfg = VantrelModules::Configuration;
namespace RD = VantrelModules::VantrelRequestDiagnostics;
using VantrelModules::Analytics::RecordingAnalytics;

// Boots the diagnostics modules through the real bootstrapper, with fakes for their surroundings.
// SetUp registers the types first and then reads the built-in configuration into the registered
// sections. Boot and Compose add the fakes as build results, run the chosen builders and return
// the table from which the tests take the interfaces. The tests then raise requests or change the
// model and read the outcome from the recorded analytics events. The game secret source and the
// serializer are shared static state, so TearDown puts them back.
class DiagnosticsComposition : public ::testing::Test {
protected:
    void SetUp() override {
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        // The shipped tables are looked up under this path, so it has to be set before a test asks
        // for a tier.
        eng.application().dataPath = BUBBLES_DATA_DIR;
        auto& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        VantrelModules::ApplicationLifeCycle::RegisterCoreLifecycleTypes(r);
        Cfg::RegisterRuntimeConfigTypes(r);
        VantrelModules::SystemInfoHelperModule::RegisterDeviceInfoTypes(r);
        VantrelModules::Analytics::RegisterAnalyticsEventsTypes(r);
        VantrelModules::Diagnostics::RegisterDiagnosticsTypes(r);
        // After the diagnostics, which name the queue's events interface first.
        VR::RegisterVantrelRequestTypes(r);
        JsonSerializer::Reset();
        // The built-in document, read into every registered section as the boot reads it.
        Cfg::DefaultConfigurationRuntimeGetter document;
        Cfg::ConfigurationData data(document.Get());
        Cfg::ConfigurationTypesCollector collector;
        Cfg::ConfigurationFactory factory(collector);
        // The factory makes instances for the registered section types, so this has to come after
        // the registrations above.
        configuration->Set(data.GetConfigurationVersion(), factory.GenerateInstances(data));
    }
    void TearDown() override {
        JsonSerializer::Reset();
        // An empty function takes the fixed source away again, so it doesn't carry over into other
        // tests.
        VantrelPrefsExtensions::SetGameSecretSource({});
    }

    // Adds the fake request events as the queue's interface. Compose leaves them out, so that a
    // test can let the real queue offer that interface instead.
    std::shared_ptr<VantrelModules::Bootstrapping::BuildResultTable> Boot(const core::reflection::TypeInfo* builder) { return Compose({builder}, {core::reflection::Value::From(std::shared_ptr<VR::IRequestEvents>(requestEvents))}); }

    // The composers over the shared fakes and `more`.
    std::shared_ptr<VantrelModules::Bootstrapping::BuildResultTable> Compose(const std::vector<const core::reflection::TypeInfo*>& composers, const std::vector<core::reflection::Value>& more) {
        auto objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
        objects.composerRepository->AddComposerTypes(composers);
        auto& boot = *objects.automaticBootstrapper;
        for (const core::reflection::Value& value : more) boot.AddBuildResult(value);
        // Results are looked up by interface type, as GetBuildResult does in the tests, so each
        // fake is converted to a pointer to its interface before it is added.
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalytics>(analytics));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager>(configuration));
        boot.AddBuildResult(std::shared_ptr<Cfg::IConfigurationGetterFactory>(std::make_shared<Cfg::ConfigurationGetterFactory>(configuration)));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::SystemInfoHelperModule::ISystemInfo>(systemInfo));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>(lifeCycle));
        return boot.Boot();
    }

    // Declared first, so it is made before the registry scope and the fakes and destroyed after
    // them.
    engine::Engine eng;
    core::reflection::ScopedRegistry scope;
    std::shared_ptr<Cfg::ConfigurationRepository> configuration = std::make_shared<Cfg::ConfigurationRepository>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<analytics_test::FakeSystemInfo> systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
    std::shared_ptr<FakeRequestEvents> requestEvents = std::make_shared<FakeRequestEvents>();
    std::shared_ptr<FakeLifeCycle> lifeCycle = std::make_shared<FakeLifeCycle>();
};

TEST_F(DiagnosticsComposition, TheTierModuleReadsTheShippedTablesNamedByTheBuiltInConfiguration) {
    const auto results = Boot(TypeOf<TP::TieredPerformanceSystemBuilder>());
    const auto deviceTier = VantrelModules::Foundation::GetBuildResult<TP::IDeviceTier>(*results);
    ASSERT_NE(deviceTier, nullptr);
    EXPECT_TRUE(analytics->events.empty()) << "nothing is evaluated at build time";
    // Set only after the boot: the tier is worked out when GetTier is called, so this model still
    // counts.
    systemInfo->model = "SM-G991B";
    const TP::Tier tier = deviceTier->GetTier();
    EXPECT_EQ(tier.CurrentTier, TP::Tier::TierType::High);
    EXPECT_EQ(tier.DatabaseName, "TieredPerformance/PassmarksAndroid");
    // Both bounds travel in one text parameter. at() throws if no event was sent, where an index
    // would read past the end.
    EXPECT_EQ(analytics->events.at(0).Param("Threshold"), "5500, 9000");

    // A model only the fallback table lists, and one no table lists.
    const std::pair<const char*, TP::Tier::TierType> others[] = {{"KFMAWI", TP::Tier::TierType::Low}, {"Pixel 8 Pro", TP::Tier::TierType::High},
                                                                 {"SM-A525F", TP::Tier::TierType::Normal}, {"Unknown-1", TP::Tier::TierType::Low}};
    for (const auto& [model, expected] : others) {
        systemInfo->model = model;
        // The result table lives only until the end of this statement; the shared pointer taken
        // from it keeps the device tier alive for the next line. Each model gets a boot of its
        // own, so its tier comes from a newly built object.
        const auto again = VantrelModules::Foundation::GetBuildResult<TP::IDeviceTier>(*Boot(TypeOf<TP::TieredPerformanceSystemBuilder>()));
        EXPECT_EQ(again->GetTier().CurrentTier, expected) << model;
    }
}

TEST_F(DiagnosticsComposition, TheRequestStatisticsReportOnTheDevicesTheBuiltInShareOfTenPicks) {
    const auto section = configuration->GetConfig<RD::Configuration>();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->LogEventsForEveryNthDevice, 10);
    const auto results = Boot(TypeOf<RD::VantrelRequestDiagnosticsSystemBuilder>());
    ASSERT_NE(results, nullptr);
    // The results stay in scope to the end of the test, so the reporter is still subscribed when
    // the events are raised below.
    EXPECT_FALSE(requestEvents->entered.empty()) << "the system keeps the reporter listening";

    auto request = std::make_shared<FakeWebRequest>();
    request->url = "https://api.example.com/x?y=1";
    // The three events carry the same id, "g", which ties them together as one request, raised in
    // the order a queue would raise them.
    requestEvents->entered.Invoke("g");
    requestEvents->started.Invoke("g");
    requestEvents->completed.Invoke("g", request);
    const std::string deviceId = VantrelModules::SystemInfoHelperModule::SystemInfoHelper::DeviceID();
    // Works out the same choice independently: a device reports when the absolute value of its
    // id's hash divides by ten, so a hash of -40 is picked and 47 is not. The absolute value is
    // taken as long long, because the smallest 32-bit number has no positive counterpart in 32
    // bits.
    const bool picked = std::llabs(VantrelModules::Analytics::TextHash32(deviceId)) % 10 == 0;
    // Either outcome is valid, depending on the device id of this run, so the expected count
    // follows the computed choice.
    EXPECT_EQ(analytics->events.size(), picked ? 1u : 0u) << "device id " << deviceId;
}

// The queue is composed from start-up's configuration and offers itself under both interfaces; the
// statistics composed beside it report a request that went through it.
TEST_F(DiagnosticsComposition, TheRequestStatisticsReportOnTheComposedRequestQueue) {
    // With a share of one the remainder is 0 for any hash, so the report doesn't depend on the
    // device id. It is set before the composition, on the section that the repository holds.
    configuration->GetConfig<RD::Configuration>()->LogEventsForEveryNthDevice = 1;
    // Answers in memory with a body of four bytes and a request id header, the source of the "4"
    // and "q-7" expected in the event at the end.
    auto transport = std::make_shared<engine::MemoryTransport>([](const engine::HttpRequest&) {
        engine::HttpResponse response(200);
        response.body = "four";
        response.headers.push_back({"requestId", "q-7"});
        return response;
    });
    eng.SetHttpTransport(transport);
    bool paused = false;
    // The pause is a function that reads the local variable by reference, so the test can hold and
    // release the queue after it has been composed.
    auto requestConfiguration = std::make_shared<VR::VantrelRequestConfiguration>(30.0f, 30.0f, 2, [&paused] { return paused; });
    // The statistics are listed before the queue they listen to, so the boot has to go by what a
    // builder needs and not by its place in the list. No fake request events are added here, which
    // leaves the queue as their source.
    const auto results = Compose({TypeOf<RD::VantrelRequestDiagnosticsSystemBuilder>(), TypeOf<VR::VantrelRequestSystemBuilder>()},
                                 {core::reflection::Value::From(requestConfiguration)});
    ASSERT_NE(results, nullptr);
    const auto queue = VantrelModules::Foundation::GetBuildResult<VR::IVantrelRequest>(*results);
    const auto events = VantrelModules::Foundation::GetBuildResult<VR::IRequestEvents>(*results);
    ASSERT_TRUE(queue && events);
    // Pointers to two interfaces of one object can differ in address. A dynamic cast to void
    // pointer gives the start of the whole object, so equality proves that one queue is behind
    // both.
    EXPECT_EQ(dynamic_cast<void*>(queue.get()), dynamic_cast<void*>(events.get()));

    std::shared_ptr<VR::IWebRequest> answered;
    bool called = false;
    Fibers::Fiber fiber(Fibers::FiberBucket::Update);
    // Paused before the fiber starts, otherwise the request could leave in the first frame.
    paused = true;
    fiber.Start(queue->Run("https://api.example.com/x?y=1", [&](std::shared_ptr<VR::IWebRequest> r) { called = true; answered = r; },
                           VR::RequestPriority::Default));
    for (int frame = 0; frame < 3; ++frame) eng.Step(0.1f);
    EXPECT_TRUE(transport->requests().empty()) << "the configuration's pause holds the queue back";
    paused = false;
    // Stops at the callback and gives up after 20 frames, so a request that never completes fails
    // the assertion below and doesn't hang the test.
    for (int frame = 0; frame < 20 && !called; ++frame) {
        eng.Step(0.1f);
        // Waits for the web workers before the next frame, so the outcome doesn't depend on how
        // fast their threads run.
        eng.webWorkers().WaitIdle();
    }
    // Checked apart from the answer, so a callback that never came can be told from one that
    // brought a null request.
    ASSERT_TRUE(called);
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->Text(), "four");
    ASSERT_EQ(analytics->events.size(), 1u);
    // The query is cut from the address, so "?y=1" doesn't appear in the event.
    EXPECT_EQ(analytics->events[0].Param("Endpoint"), "https://api.example.com/x");
    EXPECT_EQ(analytics->events[0].Param("RequestId"), "q-7");
    EXPECT_EQ(analytics->events[0].Param("ResponseSize"), "4");
}

TEST_F(DiagnosticsComposition, TheQueueNeedsItsConfiguration) {
    // A missing configuration is refused in the constructor, before anything is built.
    EXPECT_THROW(VR::VantrelRequestSystemBuilder(nullptr), std::invalid_argument);
}

TEST_F(DiagnosticsComposition, BothEventsAreWellFormedForTheAnalyticsModule) {
    using VantrelModules::Analytics::EventDefinitions;
    const auto tier = EventDefinitions::GenerateDefinition(TypeOf<TP::DeviceTierSelectedEvent>(), nullptr);
    EXPECT_EQ(tier.EventAttribute.EventName, "deviceTierSelected");
    EXPECT_TRUE(tier.EventAttribute.ValidationRequired);
    std::vector<std::string> members;
    for (const auto& param : tier.EventParams) {
        members.push_back(param.MemberName);
        EXPECT_TRUE(param.Required) << param.MemberName;
    }
    // The comparison fixes the names and their order, so renaming a member of the event or adding
    // a parameter fails here.
    EXPECT_EQ(members, (std::vector<std::string>{"DatabaseName", "MappingInfo", "Passmark", "RawModel", "Threshold", "Tier"}));
    // Only the absence of an exception matters for this event, so the definition itself is
    // discarded.
    EXPECT_NO_THROW((void)EventDefinitions::GenerateDefinition(TypeOf<RD::RequestStatistics::Events::RequestExecutionEvent>(), nullptr));
}

}  // namespace
