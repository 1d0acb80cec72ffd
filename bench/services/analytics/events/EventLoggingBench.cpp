// LogEvent of a BasicEvent with six own parameters through five decorators over the recording
// stores: the time of each call at p50 and p99 and the allocations per event. Goal: under 20 µs
// at p50. The definition is found by the object's class and carries its columns and hash, so a
// call neither searches by name nor hashes.
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/ClassBuilder.h"
#include "engine/scene/Engine.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/AnalyticsEventLogger.h"
#include "services/analytics/events/RecordingEventPorts.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace va = VantrelModules::Analytics;
using va::VantrelAnalytics;

constexpr double kGoalP50Microseconds = 20.0;
// Events logged per benchmark iteration. With 1000 of them, an iteration's time in milliseconds
// reads as microseconds per event: 20 ms for the batch is 20 µs each.
constexpr int kBatch = 1000;

// The event under test. Members() is the one list of its parameters, used both to read them from
// an object and to describe them to the registry, so a parameter added to the class has to be
// added there too.
class PurchaseEvent : public va::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "Bench.PurchaseEvent";
    // Shared by Attribute() and Describe(), so the object and its registered class carry the same
    // attribute.
    static constexpr VantrelAnalytics::EventAttribute kEvent{"purchaseCompleted", true};
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return "Bench"; }

    VantrelAnalytics::RequiredParam<std::string> ProductId;
    VantrelAnalytics::RequiredParam<std::string> Placement;
    VantrelAnalytics::OptionalParam<int> Coins;
    VantrelAnalytics::OptionalParam<int> Level;
    VantrelAnalytics::OptionalParam<double> Price;
    VantrelAnalytics::OptionalParam<bool> FirstPurchase;

    // Pairs each parameter's name with a pointer to its member. It is static because Describe()
    // needs the list when there is no event object.
    static auto Members() {
        using E = PurchaseEvent;
        return std::make_tuple(va::EventParamField("ProductId", &E::ProductId), va::EventParamField("Placement", &E::Placement),
                               va::EventParamField("Coins", &E::Coins), va::EventParamField("Level", &E::Level),
                               va::EventParamField("Price", &E::Price), va::EventParamField("FirstPurchase", &E::FirstPurchase));
    }
    std::vector<va::EventParam> Params() const override { return va::ListParams(*this, Members()); }
    // Has to run before the event definitions are computed from the scanned types, or this class
    // would not be among them.
    static void Describe(core::reflection::Registry& registry) {
        auto builder = registry.Class<PurchaseEvent>().Base<va::BasicEvent>().Attribute(kEvent);
        va::DescribeEventParams(builder, Members());
    }
};

// The five decorators of the game's modules, each filling its common parameters.
struct Features : va::IEventDecoratorOf<va::BasicEvent> {
    void Decorate(va::BasicEvent& e) override { e.SetFeatureManagerParameters("daily-quest,star-tournament", "dq-17,st-4"); }
};
struct Inventory : va::IEventDecoratorOf<va::BasicEvent> {
    void Decorate(va::BasicEvent& e) override { e.SetInventoryManagerParameters(5); }
};
struct LevelPlaying : va::IEventDecoratorOf<va::BasicEvent> {
    void Decorate(va::BasicEvent& e) override { e.SetLevelPlayingParameters("level-session-42"); }
};
struct Progression : va::IEventDecoratorOf<va::BasicEvent> {
    void Decorate(va::BasicEvent& e) override { e.SetProgressionParameters(42, 41.5); }
};
struct GameCore : va::IEventDecoratorOf<va::BasicEvent> {
    void Decorate(va::BasicEvent& e) override { e.SetPuzzleCoreCommonProperties("MainMapFlow/ShopFlow", 17, "map/shop"); }
};

// The id is present from the start, and Set and Delete do nothing, so the logger sees one
// unchanging id through the whole run.
class FixedInstallId : public VantrelModules::InstallIdentification::IInstallId {
public:
    VantrelModules::Foundation::EventView<> ValueSet() override { return VantrelModules::Foundation::EventView<>(valueSet); }
    std::optional<std::string> Get() override { return std::string("install-1"); }
    void Set(const std::string&) override {}
    bool IsSet() override { return true; }
    void Delete() override {}
    engine::Event<> valueSet;
};

// Gives every event the same timestamp. The measured durations do not depend on it, as they come
// from the steady clock.
class StillClock : public VantrelModules::RuntimeTools::IVantrelDateTime {
public:
    runtime::util::DateTime UtcNow() const override { return runtime::util::DateTime(638'396'640'000'000'000LL, runtime::util::DateTimeKind::Utc); }
};

void BM_LogEvent(benchmark::State& state) {
    engine::Engine eng;
    core::reflection::ScopedRegistry scope;
    scope->UseAssembly("com.vantrel.bench");
    va::RegisterAnalyticsEventsTypes(scope.Get());
    PurchaseEvent::Describe(scope.Get());
    auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
    // Declared before the logger, which gets its address through the setup, so the pool is
    // destroyed after the logger.
    Fibers::FiberCtrl::FiberPool pool;
    // This pointer is kept beside the one in the setup so that the recorded events can still be
    // cleared after the setup has been moved into the logger.
    auto production = std::make_shared<va::RecordingEventsUploader>();
    auto staging = std::make_shared<va::RecordingEventsUploader>();
    va::AnalyticsEventLogger::Setup setup;
    setup.definitions = std::make_shared<va::EventDefinitions>(va::AnalyticsDatabase::Compute(*scanner), *scanner);
    setup.productionUploader = production;
    setup.stagingUploader = staging;
    setup.unregisteredDeviceUploader = std::make_shared<va::RecordingEventsUploader>();
    setup.productionCountLogger = std::make_shared<va::RecordingEventCountLogger>();
    setup.stagingCountLogger = nullptr;
    setup.unregisteredDeviceSession = std::make_shared<va::RecordingUnregisteredDeviceSession>();
    setup.installId = std::make_shared<FixedInstallId>();
    setup.clock = std::make_shared<StillClock>();
    setup.userId = "device-b";
    setup.sessionId = "session-1";
    setup.versionName = "5.1.3";
    setup.versionCode = 412;
    setup.fiberPool = &pool;
    // Taken before the move below, which empties the setup's own pointer. The static cast holds
    // because the object was created as a RecordingEventCountLogger above.
    auto counts = std::static_pointer_cast<va::RecordingEventCountLogger>(setup.productionCountLogger);
    va::AnalyticsEventLogger logger(std::move(setup));
    logger.RegisterDecorator(std::make_shared<Features>());
    logger.RegisterDecorator(std::make_shared<Inventory>());
    logger.RegisterDecorator(std::make_shared<LevelPlaying>());
    logger.RegisterDecorator(std::make_shared<Progression>());
    logger.RegisterDecorator(std::make_shared<GameCore>());

    std::vector<double> micros;
    // Room for every sample up front, 20 iterations of 1000 making 20,000. Without it the vector
    // would grow inside the counted section, and its allocations would be charged to the logger.
    micros.reserve(static_cast<std::size_t>(state.max_iterations) * kBatch);
    long allocations = 0;
    long events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration builds new events, so no call receives one that was already logged and
        // decorated. Building and filling them happens with the timer paused and before the
        // allocation count is read.
        std::vector<PurchaseEvent> batch(kBatch);
        for (PurchaseEvent& event : batch) {
            event.ProductId = std::string("coins_pack_2");
            event.Placement = std::string("shop");
            event.Coins = 1200;
            event.Level = 42;
            event.Price = 4.99;
            event.FirstPurchase = false;
        }
        state.ResumeTiming();
        const long before = bench::AllocationCount();
        for (PurchaseEvent& event : batch) {
            const auto start = std::chrono::steady_clock::now();
            logger.LogEvent(event);
            // The end time is read while the argument is being computed, before push_back runs, so
            // storing a sample is not part of that sample. The cost of reading the clock is.
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        allocations += bench::AllocationCount() - before;
        events += kBatch;
        state.PauseTiming();
        // The store-and-upload runs end, and the stores are emptied, outside the measure.
        pool.Step();
        pool.Step();
        // Emptied after each batch, so recorded events do not pile up over the 20,000 calls.
        production->stored.clear();
        counts->counted.clear();
        // The timer must be running again when the loop goes round. The batch is destroyed after
        // this point, so its destruction counts in the benchmark's own time but not in the
        // percentiles or the allocation count.
        state.ResumeTiming();
    }
    // Sorting lets a percentile be read by index: with 20,000 samples p50 is element 10,000 and
    // p99 is element 19,800. The lookups need at least one sample, which any completed iteration
    // provides.
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    // Reported beside the result for comparison; nothing here fails when p50 is above it.
    state.counters["goal_p50_us"] = kGoalP50Microseconds;
    state.counters["allocs_per_event"] = static_cast<double>(allocations) / static_cast<double>(events);
}
// The iteration count is fixed rather than chosen by the library, which keeps the number of
// samples the same in every run.
BENCHMARK(BM_LogEvent)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
