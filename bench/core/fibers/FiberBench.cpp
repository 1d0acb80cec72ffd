// Fiber costs: stepping idle fibers every frame, and starting short coroutines on the pool.
#include "core/fibers/FiberCtrl.h"

#include "engine/scene/Engine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<long> g_allocations{0};

} // namespace

// Counts every allocation of the program; malloc and free pair up here, whatever GCC infers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

// One frame's pass over 1,000 registered fibers that only yield none.
void BM_StepIdleFibers(benchmark::State& state) {
    engine::Engine eng;
    FiberCtrl& ctrl = FiberCtrl::instance();
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Fiber>> fibers;
    for (int i = 0; i < count; ++i) fibers.push_back(std::make_unique<Fiber>(Idle()));
    ctrl.StepBucket(FiberBucket::Update);
    const long before = g_allocations.load();
    for (auto _ : state) ctrl.StepBucket(FiberBucket::Update);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * count);  // items/s: fiber steps per second
}
BENCHMARK(BM_StepIdleFibers)->Arg(1000);

// 10,000 runs of a coroutine that yields once, then the pool passes that finish them.
void BM_PoolRunShortCoroutines(benchmark::State& state) {
    engine::Engine eng;
    FiberCtrl::FiberPool& pool = FiberCtrl::Pool();
    const int runs = static_cast<int>(state.range(0));
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load();
        for (int i = 0; i < runs; ++i) pool.Run(Short(), false);
        pool.Step();
        pool.Step();
        allocations += g_allocations.load() - before;
    }
    state.counters["allocs_per_run"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * runs);
    state.SetItemsProcessed(state.iterations() * runs);
}
BENCHMARK(BM_PoolRunShortCoroutines)->Arg(10000);

} // namespace
