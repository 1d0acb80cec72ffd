// One headless frame over idle behaviours, beside its floor: a plain loop calling a virtual no-op
// on as many objects. Goal: 4,000 idle behaviours within 50 us a frame.
#include "engine/scene/Engine.h"

#include "bench/support/Allocations.h"

#include "bench/support/Goals.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>


namespace {

// The floor's objects: one virtual call each, nothing else.
struct Ticker {
    virtual ~Ticker() = default;
    virtual void Tick() = 0;
};
struct IdleTicker final : Ticker {
    void Tick() override {}
};
struct CountingTicker final : Ticker {
    void Tick() override { ++ticks; }
    int ticks = 0;
};

// A piece at rest: it has an Update, which finds nothing to do.
class IdleUpdate : public engine::Behaviour {
protected:
    void Update() override {}
};

// A behaviour with no per-frame call at all (a holder of data and events).
class NoFrameCalls : public engine::Behaviour {};

void ReportPerFrame(benchmark::State& state, long allocationsBefore) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) / frames;
    state.counters["behaviours"] = static_cast<double>(state.range(0));
}

void BM_FloorVirtualNoOpLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Ticker>> objects;
    // Two classes, so the loop cannot be turned into direct calls.
    for (int i = 0; i < state.range(0); ++i) {
        if (i % 2) objects.push_back(std::make_unique<IdleTicker>());
        else objects.push_back(std::make_unique<CountingTicker>());
    }
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        for (auto& o : objects) o->Tick();
        benchmark::ClobberMemory();
    }
    ReportPerFrame(state, before);
}
BENCHMARK(BM_FloorVirtualNoOpLoop)->Arg(230)->Arg(4000)->Unit(benchmark::kMicrosecond);

template <class B>
void RunFrames(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.CreateGameObject("piece")->AddComponent<B>();
    engine.Step();  // starts them all
    const long before = bench::AllocationCount();
    for (auto _ : state) engine.Step();
    ReportPerFrame(state, before);
}

void BM_IdleFrame(benchmark::State& state) { RunFrames<IdleUpdate>(state); }
BENCHMARK(BM_IdleFrame)->Arg(230)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameWithoutFrameCalls(benchmark::State& state) { RunFrames<NoFrameCalls>(state); }
BENCHMARK(BM_IdleFrameWithoutFrameCalls)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv, {bench::Goal::Time("headless idle frame, 4,000 behaviours", "BM_IdleFrame/4000", 50.0)});
}
