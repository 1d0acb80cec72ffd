// VantrelAnalytics::LogEvent of a module event with staging on: the last-active time stored, the
// decorating and the record, the signed count tables of both environments rewritten, and the
// store coroutines of both environments (recording uploaders: the event pool files are not built
// here). Goal: under 100 µs per event.
// BM_ModuleLogEventRealStores: the same with both environments' real event stores on a folder
// (each record appended to its pool file, the upload run reading the pool and deleting it once a
// collector that answers at once has taken it), timed with the store and upload steps.
// BM_ModuleLogEventRealStoresSlowCollector: the same with a collector whose answer takes ten
// events' frames, as a real one's does: the records between two answers gather in one pool.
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

#include "runtime/json/JsonValue.h"
#include "runtime/prefs/FileSystem.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/upload/EventsUploader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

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

// The module as the game composes it, with `environmentUploader` giving the production and the
// staging uploader. With `timeStoreSteps` false, the store coroutines finish outside the timing.
using UploaderFactory = std::function<std::shared_ptr<AbstractEventsUploader>(const char* environment,
                                                                              const std::shared_ptr<Installed>& installId)>;

void RunModuleLogEvent(benchmark::State& state, const UploaderFactory& environmentUploader, bool timeStoreSteps) {
    engine::Engine eng;
    ::VantrelPrefStore::ResetForNewRun();
    ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("bench-secret"); });
    {
        core::reflection::ScopedRegistry scope;
        scope->UseAssembly("com.vantrel.analytics");
        RegisterAnalyticsEventsTypes(scope.Get());
        auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
        auto definitions = std::make_shared<EventDefinitions>(AnalyticsDatabase::Compute(*scanner), *scanner);
        auto installId = std::make_shared<Installed>();
        Fibers::FiberCtrl::FiberPool pool;
        Module::VantrelAnalytics::Ports ports;
        ports.production = environmentUploader("production", installId);
        ports.staging = environmentUploader("staging", installId);
        ports.unregisteredDevice = std::make_shared<RecordingEventsUploader>();
        ports.unregisteredDeviceSession = std::make_shared<Sessions>();
        ports.productionCountRequests = std::make_shared<Delivered>();
        ports.stagingCountRequests = std::make_shared<Delivered>();
        ports.deviceFacts = [] { return Events::ClientDeviceFacts{}; };
        ports.fiberPool = &pool;
        auto systemInfo = std::make_shared<VantrelModules::SystemInfoHelperModule::SystemInfo>();
        Module::VantrelAnalytics module(VantrelModules::VantrelAnalyticsModule::ApplicationData{"app-1", "5.1.3", 412}, "device-a",
                                        Module::VantrelAnalyticsConfiguration{1}, std::make_shared<NoCrash>(), definitions, systemInfo,
                                        installId, std::move(ports));
        for (int frame = 0; frame < 10; ++frame) pool.Step();
        for (auto _ : state) {
            module.LogEvent(Events::UserIdChangedEvent(std::string("device-b")));
            if (!timeStoreSteps) state.PauseTiming();
            pool.Step();
            pool.Step();
            if (!timeStoreSteps) state.ResumeTiming();
        }
        state.counters["goal_us"] = kGoalMicroseconds;
    }
    ::VantrelPrefsExtensions::SetGameSecretSource({});
}

void BM_ModuleLogEvent(benchmark::State& state) {
    RunModuleLogEvent(
        state, [](const char*, const std::shared_ptr<Installed>&) { return std::make_shared<RecordingEventsUploader>(); }, false);
}
BENCHMARK(BM_ModuleLogEvent)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Every post is taken at once with rc 0; no network.
class Accepting final : public IUploadRequestRunner {
public:
    Fibers::Coroutine Upload(std::string, std::string, Fibers::EnumeratorResult<UploadResponse> response) override {
        auto answer = std::make_shared<VantrelModules::JSON::Hashtable>();
        answer->set("rc", 0);
        response.Set(answer);
        co_return;
    }
};

// Every post is taken with rc 0 after `frames` steps of the pool; no network.
class AcceptingAfter final : public IUploadRequestRunner {
public:
    explicit AcceptingAfter(int frames) : frames(frames) {}
    Fibers::Coroutine Upload(std::string, std::string, Fibers::EnumeratorResult<UploadResponse> response) override {
        for (int frame = 0; frame < frames; ++frame) co_yield nullptr;
        auto answer = std::make_shared<VantrelModules::JSON::Hashtable>();
        answer->set("rc", 0);
        response.Set(answer);
    }

private:
    int frames;
};

void RunOverRealStores(benchmark::State& state, const std::shared_ptr<IUploadRequestRunner>& runner) {
    namespace fs = std::filesystem;
    namespace RT = VantrelModules::RuntimeTools;
    const fs::path root = fs::temp_directory_path() / ("bubbles-module-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    auto files = std::make_shared<RT::FileSystem>([folder = root.string()] { return RT::FileSystem::EngineFolders{folder, folder}; });
    RunModuleLogEvent(
        state,
        [&](const char* environment, const std::shared_ptr<Installed>& installId) -> std::shared_ptr<AbstractEventsUploader> {
            EventsUploader::Setup setup;
            setup.uploadRunner = runner;
            setup.installId = installId;
            setup.environment = environment;
            setup.appId = "app-1";
            setup.userId = "device-a";
            setup.collectUrls = {"http://127.0.0.1:9/collect/v4/"};
            setup.fileSystem = files;
            setup.clock = std::make_shared<RT::VantrelDateTime>();
            return EventsUploader::Create(std::move(setup));
        },
        true);
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void BM_ModuleLogEventRealStores(benchmark::State& state) { RunOverRealStores(state, std::make_shared<Accepting>()); }
BENCHMARK(BM_ModuleLogEventRealStores)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Each event takes two pool steps, so an answer after 20 steps spans ten events.
void BM_ModuleLogEventRealStoresSlowCollector(benchmark::State& state) {
    RunOverRealStores(state, std::make_shared<AcceptingAfter>(20));
}
BENCHMARK(BM_ModuleLogEventRealStoresSlowCollector)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
