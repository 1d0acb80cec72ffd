// Event costs: a raise to a few handlers, as the turn and the session raise theirs every frame,
// with allocations counted; and a subscription made and dropped.
#include "engine/scene/Event.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>


namespace {

struct Hit {
    int points = 0;
    float time = 0.0f;
};

// One raise to `range(0)` handlers; the figure allocs_per_raise must stay 0.
void BM_RaiseToFewHandlers(benchmark::State& state) {
    engine::Event<int, const Hit&> event;
    std::vector<engine::Subscription> subscriptions;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        subscriptions.push_back(event.Subscribe([&sum](int n, const Hit& hit) { sum += n + hit.points; }));
    const Hit hit{10, 0.5f};
    event(1, hit);
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        event(1, hit);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaiseToFewHandlers)->Arg(1)->Arg(4)->Arg(8);

// Subscribing and dropping the subscription again, as a short-lived listener does.
void BM_SubscribeAndDrop(benchmark::State& state) {
    engine::Event<> event;
    std::vector<engine::Subscription> others;
    for (int i = 0; i < 4; ++i) others.push_back(event.Subscribe([] {}));
    for (auto _ : state) {
        engine::Subscription subscription = event.Subscribe([] {});
        benchmark::DoNotOptimize(subscription);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SubscribeAndDrop);

} // namespace
