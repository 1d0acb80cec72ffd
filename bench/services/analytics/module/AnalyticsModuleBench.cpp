// VantrelAnalytics::LogEvent of a module event with staging on: the last-active time stored, the
// decorating and the record, the signed count tables of both environments rewritten, and the
// store coroutines of both environments (recording uploaders: the event pool files are not built
// here). Goal: under 100 µs per event.
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/AssembliesScanner.h"
#include "engine/scene/Engine.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/RecordingEventPorts.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/module/VantrelAnalyticsModule.h"
#include "services/diagnostics/crash/CrashRepository.h"
#include "services/device/info/SystemInfo.h"

#include <benchmark/benchmark.h>

namespace {

using namespace VantrelModules::Analytics;
namespace EV = VantrelModules::Analytics::EventVerification;

constexpr double kGoalMicroseconds = 100.0;

class NoCrash final : public VantrelModules::CrashReporting::ICrashReporter {
public:
    bool DidCrashInLastSession() override { return false; }
};

class Sessions final : public Module::IUnregisteredDeviceSessionMonitor {
public:
    void AddEventLoggedData(const std::string&, double) override {}
    std::optional<Events::PersistedUnregisteredDeviceSession> LastSession() override { return std::nullopt; }
    void StartNew(const std::string&, double) override {}
};

// Every package is delivered at once.
class Delivered final : public EV::IRequestFactory {
    class Request final : public EV::IUploadRequest {
    public:
        std::string GetErrorMessage() const override { return {}; }
        EV::UploadResponse GetResponse() const override { return EV::UploadResponse::ParseResponseText(R"({"rc":0})"); }
        Fibers::Coroutine Run() override { co_return; }
    };

public:
    std::shared_ptr<EV::IUploadRequest> CreateRequest(const EV::EventCountPackage&) override { return std::make_shared<Request>(); }
    void FailoverToNextCollector() override {}
};

class Installed final : public VantrelModules::InstallIdentification::IInstallId {
public:
    VantrelModules::Foundation::EventView<> ValueSet() override { return VantrelModules::Foundation::EventView<>(valueSet); }
    std::optional<std::string> Get() override { return "install-1"; }
    void Set(const std::string&) override {}
    bool IsSet() override { return true; }
    void Delete() override {}

private:
    engine::Event<> valueSet;
};

void BM_ModuleLogEvent(benchmark::State& state) {
    engine::Engine eng;
    ::VantrelPrefStore::ResetForNewRun();
    ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("bench-secret"); });
    {
        core::reflection::ScopedRegistry scope;
        scope->UseAssembly("com.vantrel.analytics");
        RegisterAnalyticsEventsTypes(scope.Get());
        auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
        auto definitions = std::make_shared<EventDefinitions>(AnalyticsDatabase::Compute(*scanner), *scanner);
        Fibers::FiberCtrl::FiberPool pool;
        Module::VantrelAnalytics::Ports ports;
        ports.production = std::make_shared<RecordingEventsUploader>();
        ports.staging = std::make_shared<RecordingEventsUploader>();
        ports.unregisteredDevice = std::make_shared<RecordingEventsUploader>();
        ports.unregisteredDeviceSession = std::make_shared<Sessions>();
        ports.productionCountRequests = std::make_shared<Delivered>();
        ports.stagingCountRequests = std::make_shared<Delivered>();
        ports.deviceFacts = [] { return Events::ClientDeviceFacts{}; };
        ports.fiberPool = &pool;
        auto systemInfo = std::make_shared<VantrelModules::SystemInfoHelperModule::SystemInfo>();
        Module::VantrelAnalytics module(VantrelModules::VantrelAnalyticsModule::ApplicationData{"app-1", "5.1.3", 412}, "device-a",
                                        Module::VantrelAnalyticsConfiguration{1}, std::make_shared<NoCrash>(), definitions, systemInfo,
                                        std::make_shared<Installed>(), std::move(ports));
        for (auto _ : state) {
            module.LogEvent(Events::UserIdChangedEvent(std::string("device-b")));
            state.PauseTiming();
            pool.Step();  // the store coroutines finish outside the timing
            state.ResumeTiming();
        }
        state.counters["goal_us"] = kGoalMicroseconds;
    }
    ::VantrelPrefsExtensions::SetGameSecretSource({});
}
BENCHMARK(BM_ModuleLogEvent)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
