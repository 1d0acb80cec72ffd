// The game event bus under the load of a turn: PieceCleared and GotPoints fire many times a shot,
// each reaching every subscriber. Emit with five subscribers, without and with a context (a
// piece's pointer), against the floor of calling the same five handlers directly; allocations per
// emit are counted and must stay at 0.
#include "game/sidefeatures/gameevents/GameEventManager.h"

#include "bench/support/Allocations.h"
#include "bench/support/Goals.h"

#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <vector>

namespace {

using VantrelModules::GameEvents::GameEvent;
using VantrelModules::GameEvents::GameEventManager;
using VantrelModules::GameEvents::GameEventSubscription;
using VantrelModules::GameEvents::GameEventType;

constexpr int kSubscribers = 5;

struct Counters {
    std::array<long long, kSubscribers> seen{};
};

std::vector<GameEventSubscription> SubscribeFive(GameEventManager& bus, Counters& counters) {
    std::vector<GameEventSubscription> subscriptions;
    for (int i = 0; i < kSubscribers; ++i)
        subscriptions.push_back(bus.Subscribe([&counters, i](const GameEvent& e) { counters.seen[static_cast<std::size_t>(i)] += e.value; }));
    return subscriptions;
}

void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs_per_emit"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_Emit(benchmark::State& state) {
    GameEventManager bus;
    Counters counters;
    auto subscriptions = SubscribeFive(bus, counters);
    const long before = bench::AllocationCount();
    for (auto _ : state) bus.Emit(GameEventType::ShotFired);
    CountAllocations(state, before);
    benchmark::DoNotOptimize(counters.seen);
}
BENCHMARK(BM_Emit);

void BM_EmitWithContext(benchmark::State& state) {
    GameEventManager bus;
    Counters counters;
    auto subscriptions = SubscribeFive(bus, counters);
    int piece = 0;
    const long before = bench::AllocationCount();
    for (auto _ : state) bus.Emit(GameEventType::PieceCleared, &piece, 1);
    CountAllocations(state, before);
    benchmark::DoNotOptimize(counters.seen);
}
BENCHMARK(BM_EmitWithContext);

// The same five handlers called on one event object, with no bus between.
void BM_FloorDirectCalls(benchmark::State& state) {
    Counters counters;
    std::vector<std::function<void(const GameEvent&)>> handlers;
    for (int i = 0; i < kSubscribers; ++i)
        handlers.emplace_back([&counters, i](const GameEvent& e) { counters.seen[static_cast<std::size_t>(i)] += e.value; });
    GameEvent event;
    for (auto _ : state) {
        event.type = GameEventType::ShotFired;
        event.context.reset();
        event.value = 1;
        for (auto& handler : handlers) handler(event);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counters.seen);
}
BENCHMARK(BM_FloorDirectCalls);

}  // namespace

int main(int argc, char** argv) {
    using bench::Goal;
    return bench::RunWithGoals(argc, argv, {
        Goal::Ratio("an emit to five subscribers over calling them directly", "BM_Emit", "BM_FloorDirectCalls", 3.0),
        Goal::CounterAtMost("allocations an emit, no context", "BM_Emit", "allocs_per_emit", 0.0),
        Goal::CounterAtMost("allocations an emit, a pointer as context", "BM_EmitWithContext", "allocs_per_emit", 0.0),
    });
}
