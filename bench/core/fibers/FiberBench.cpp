// Fiber costs: stepping idle fibers every frame, and starting short coroutines on the pool; each
// beside its floor, the same work done with bare C++20 coroutines and no fibers.
#include "core/fibers/FiberCtrl.h"

#include "engine/scene/Engine.h"

#include "bench/support/Allocations.h"
#include "bench/support/Goals.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <coroutine>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <vector>


namespace {

using Fibers::Coroutine;
using Fibers::Fiber;
using Fibers::FiberBucket;
using Fibers::FiberCtrl;

Coroutine Idle() {
    for (;;) co_yield nullptr;
}

Coroutine Short() {
    co_yield nullptr;
}

// The floor: a coroutine that can only yield none, with nothing around its frame.
struct Bare {
    struct promise_type {
        Bare get_return_object() noexcept { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::nullptr_t) noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

Bare BareIdle() {
    for (;;) co_yield nullptr;
}

Bare BareShort() {
    co_yield nullptr;
}

// One frame's pass over 1,000 registered fibers that only yield none.
void BM_StepIdleFibers(benchmark::State& state) {
    engine::Engine eng;
    FiberCtrl& ctrl = FiberCtrl::instance();
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Fiber>> fibers;
    for (int i = 0; i < count; ++i) fibers.push_back(std::make_unique<Fiber>(Idle()));
    ctrl.StepBucket(FiberBucket::Update);
    const long before = bench::AllocationCount();
    for (auto _ : state) ctrl.StepBucket(FiberBucket::Update);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);  // items/s: fiber steps per second
}
BENCHMARK(BM_StepIdleFibers)->Arg(1000);

// Floor of the pass: resuming as many bare coroutines once each.
void BM_FloorResumeIdleCoroutines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::coroutine_handle<Bare::promise_type>> handles;
    for (int i = 0; i < count; ++i) handles.push_back(BareIdle().handle);
    for (auto h : handles) h.resume();
    const long before = bench::AllocationCount();
    for (auto _ : state)
        for (auto h : handles) h.resume();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);
    for (auto h : handles) h.destroy();
}
BENCHMARK(BM_FloorResumeIdleCoroutines)->Arg(1000);

// 10,000 runs of a coroutine that yields once, then the pool passes that finish them. One round
// before the timing fills the pool's fibers and the frame cache, as the frames before would.
void BM_PoolRunShortCoroutines(benchmark::State& state) {
    engine::Engine eng;
    FiberCtrl::FiberPool& pool = FiberCtrl::Pool();
    const int runs = static_cast<int>(state.range(0));
    for (int i = 0; i < runs; ++i) pool.Run(Short(), false);
    pool.Step();
    pool.Step();
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        for (int i = 0; i < runs; ++i) pool.Run(Short(), false);
        pool.Step();
        pool.Step();
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocs_per_run"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * runs);
    state.SetItemsProcessed(state.iterations() * runs);
}
BENCHMARK(BM_PoolRunShortCoroutines)->Arg(1)->Arg(10000);

// Floor of the runs: creating as many bare coroutines, resuming each twice (the second resume
// ends it) in two passes, and destroying them.
void BM_FloorShortCoroutines(benchmark::State& state) {
    const int runs = static_cast<int>(state.range(0));
    std::vector<std::coroutine_handle<Bare::promise_type>> handles;
    handles.reserve(static_cast<std::size_t>(runs));
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        for (int i = 0; i < runs; ++i) handles.push_back(BareShort().handle);
        for (auto h : handles) h.resume();
        for (auto h : handles) {
            h.resume();
            if (h.done()) h.destroy();
        }
        handles.clear();
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocs_per_run"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * runs);
    state.SetItemsProcessed(state.iterations() * runs);
}
BENCHMARK(BM_FloorShortCoroutines)->Arg(1)->Arg(10000);

} // namespace

int main(int argc, char** argv) {
    using bench::Goal;
    return bench::RunWithGoals(argc, argv, {
        Goal::Ratio("idle fiber step (1,000 fibers) over a bare resume", "BM_StepIdleFibers/1000",
                    "BM_FloorResumeIdleCoroutines/1000", 2.0),
        Goal::Ratio("short pool run over its floor, 1 run", "BM_PoolRunShortCoroutines/1", "BM_FloorShortCoroutines/1", 5.0),
        Goal::Ratio("short pool run over its floor, 10,000 runs", "BM_PoolRunShortCoroutines/10000",
                    "BM_FloorShortCoroutines/10000", 5.0),
        Goal::CounterAtMost("allocations a pool run, 10,000 runs", "BM_PoolRunShortCoroutines/10000", "allocs_per_run", 0.01),
    });
}
