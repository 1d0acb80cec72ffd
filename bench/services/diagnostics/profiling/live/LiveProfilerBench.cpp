// The live profiler's per-frame update: with three open samples (goal: under 2 µs, no allocation),
// and while disabled or with no open sample (goal: under 0.5 µs). The section comes from a real
// configuration repository, as in the game.
#include <benchmark/benchmark.h>

#include "bench/support/Allocations.h"
#include "engine/scene/Engine.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ConfigurationTypeMap.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/diagnostics/profiling/live/LiveProfilerHooks.h"
#include "services/diagnostics/profiling/live/LiveProfilerSystemBuilder.h"

namespace {

namespace LP = VantrelModules::LiveProfiling;
namespace Config = VantrelModules::Configuration;

class NoLifeCycle final : public VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return VantrelModules::Foundation::EventView<>(event); }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return VantrelModules::Foundation::EventView<>(event); }
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    engine::Event<> event;
};

// An engine and a profiler over a repository holding one section.
struct Run {
    Run(bool enabled, int openSamples) {
        auto map = std::make_shared<Config::ConfigurationTypeMap>();
        map->Add(core::reflection::TypeOf<LP::LiveProfilerConfig>(),
                 core::reflection::Value::From(std::make_shared<LP::LiveProfilerConfig>(LP::LiveProfilerConfig{enabled, 1})));
        repository->Set(Config::ConfigurationVersion{1}, map);
        profiler = LP::LiveProfilerSystemBuilder::Build(repository, std::make_shared<NoLifeCycle>(),
                                                        std::make_shared<VantrelModules::Analytics::RecordingAnalytics>(),
                                                        std::make_shared<VantrelModules::SystemInfoHelperModule::SystemInfo>());
        for (int i = 0; i < openSamples; ++i) profiler->BeginSample("Sample" + std::to_string(i), "Level_1", "Bench");
        eng.Step();
    }
    ~Run() { LP::LiveProfilerHooks::ResetInstance(); }

    engine::Engine eng;
    std::shared_ptr<Config::ConfigurationRepository> repository = std::make_shared<Config::ConfigurationRepository>();
    std::shared_ptr<LP::LiveProfiler> profiler;
};

void Measure(benchmark::State& state, Run& run, double goalMicroseconds) {
    long allocations = 0;
    std::int64_t updates = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        run.profiler->Update();
        allocations += bench::AllocationCount() - before;
        ++updates;
    }
    state.counters["goal_us"] = goalMicroseconds;
    state.counters["allocs_per_update"] = static_cast<double>(allocations) / static_cast<double>(updates ? updates : 1);
}

void BM_UpdateThreeOpenSamples(benchmark::State& state) {
    Run run(true, 3);
    Measure(state, run, 2.0);
}
BENCHMARK(BM_UpdateThreeOpenSamples);

void BM_UpdateDisabled(benchmark::State& state) {
    Run run(false, 0);
    Measure(state, run, 0.5);
}
BENCHMARK(BM_UpdateDisabled);

void BM_UpdateNoOpenSample(benchmark::State& state) {
    Run run(true, 0);
    Measure(state, run, 0.5);
}
BENCHMARK(BM_UpdateNoOpenSample);

}  // namespace
