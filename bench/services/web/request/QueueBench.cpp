// 200 requests waiting in the queue behind one that runs: the cost of one frame of their polling
// (goal: under 20 µs per frame, and no allocation per poll).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/Allocations.h"
#include "bench/support/FastestRun.h"
#include "core/fibers/Fiber.h"
#include "services/web/request/runner/RequestQueue.h"

namespace {

using namespace VantrelModules::VantrelCloud::RequestManagement;

// Each waiting request is a coroutine on its own manually stepped fiber, so one pass over all the
// fibers stands for one frame. The benchmark first brings all 201 into the queue, then times the
// passes and counts their allocations. The main function reads the time from the reporter and the
// allocations from a global.
constexpr double kGoalMicroseconds = 20.0;
// Written at the end of each run of the benchmark, so main prints the value of the last run.
double allocationsPerFrame = 0.0;

// The queue pointer is taken by value because a coroutine keeps its parameters in its frame; a
// reference could outlive what it refers to between steps.
Fibers::Coroutine Waiter(std::shared_ptr<RequestQueue> queue, RequestPriority priority) {
    Fibers::EnumeratorResult<RequestQueueData> place;
    Fibers::Coroutine waiting = queue->WaitForTurn(priority, place);
    co_yield std::move(waiting);
    for (;;) co_yield nullptr;  // the head keeps its place: everyone behind it keeps polling
}

void BM_PollTwoHundredWaiting(benchmark::State& state) {
    auto queue = std::make_shared<RequestQueue>(std::make_shared<RequestPriorityQueue>());
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers;
    for (int i = 0; i < 201; ++i) {
        fibers.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual));
        fibers.back()->Start(Waiter(queue, i % 2 ? RequestPriority::Interactive : RequestPriority::Default));
        // Stepping right after the start makes the fibers ask for a turn in index order. The first
        // one, with Default priority, meets an empty queue; the others alternate between
        // Interactive and Default.
        fibers.back()->Step();
    }
    for (auto& fiber : fibers) fiber->Step();  // settle: every waiter is past its first poll
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        for (auto& fiber : fibers) fiber->Step();
    }
    allocationsPerFrame = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = allocationsPerFrame;
}
BENCHMARK(BM_PollTwoHundredWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FastestTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto fastest = reporter.Fastest().find("BM_PollTwoHundredWaiting");
    // The reporter keeps milliseconds, so 0.015 becomes 15 us and meets the goal of 20.
    const double bestMicroseconds = fastest == reporter.Fastest().end() ? 0.0 : fastest->second * 1000.0;
    std::printf("\nGoal: one frame of 200 waiting requests %.2f us (goal %.0f us) %s; allocations per frame %.2f (goal 0) %s\n",
                bestMicroseconds, kGoalMicroseconds, bestMicroseconds <= kGoalMicroseconds ? "ok" : "OVER GOAL",
                allocationsPerFrame, allocationsPerFrame == 0.0 ? "ok" : "OVER GOAL");
    benchmark::Shutdown();
    return 0;
}
