// The floor of a frame benchmark: the engine's headless frame over as many behaviours whose update
// does nothing, with its frames' allocations and the measured benchmark's goal as counters.
#pragma once

#include "bench/support/Allocations.h"
#include "engine/scene/Engine.h"

#include <benchmark/benchmark.h>

namespace bench {

class IdleUpdate : public engine::Behaviour {
protected:
    void Update() override {}
};

inline void RunIdleFrameFloor(benchmark::State& state, int behaviours, double goalMicroseconds) {
    engine::Engine engine;
    for (int i = 0; i < behaviours; ++i) engine.CreateGameObject("Idle")->AddComponent<IdleUpdate>();
    engine.Step();
    const long before = AllocationCount();
    for (auto _ : state) engine.Step();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = goalMicroseconds;
}

}  // namespace bench
