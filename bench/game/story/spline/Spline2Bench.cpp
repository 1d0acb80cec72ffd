// Spline2::Evaluate on a 20-node spline, open and closed, with allocations counted; beside it the
// floor, one cubic Bezier point on a curve already found. Goal: well under a microsecond per
// evaluation (the `goal_ns` counter), and no allocation.
#include "game/story/spline/Spline2.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kGoalNanoseconds = 1000.0;
constexpr int kNodes = 20;
// Positions stepped through the whole length, so the walk finds every curve in turn.
constexpr int kPositions = 997;

story::Spline2 MakePath(bool cyclic) {
    story::Spline2 spline;
    for (int i = 0; i < kNodes; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        spline.Nodes.emplace_back(static_cast<float>(i) * 3.0f + std::sin(a) * 2.0f, std::cos(a * 1.3f) * 4.0f);
    }
    spline.Cyclic = cyclic;
    spline.CalculateSpline();
    return spline;
}

void Report(benchmark::State& state, long allocationsBefore) {
    state.counters["allocs_per_eval"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore),
                                                           benchmark::Counter::kAvgIterations);
    state.counters["goal_ns"] = kGoalNanoseconds;
}

void BM_Spline2Evaluate20Nodes(benchmark::State& state) {
    story::Spline2 spline = MakePath(state.range(0) != 0);
    const float step = spline.FullLength() / static_cast<float>(kPositions);
    int k = 0;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline.Evaluate(step * static_cast<float>(k)));
        if (++k > kPositions) k = 0;
    }
    Report(state, before);
}
BENCHMARK(BM_Spline2Evaluate20Nodes)->ArgName("cyclic")->Arg(0)->Arg(1);

// The floor: the Bezier formula alone, on one curve, with no curve to find.
void BM_FloorBezierPoint(benchmark::State& state) {
    story::Spline2 spline = MakePath(false);
    const story::Spline2::Curve curve = spline.Curves()[7];
    float t = 0.0f;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        const engine::Vector2 p{story::Spline2::Inter(t, curve.Start.x, curve.End.x, curve.StartTangent.x, curve.EndTangent.x),
                                story::Spline2::Inter(t, curve.Start.y, curve.End.y, curve.StartTangent.y, curve.EndTangent.y)};
        benchmark::DoNotOptimize(p);
        t += 0.001f;
        if (t > 1.0f) t = 0.0f;
    }
    Report(state, before);
}
BENCHMARK(BM_FloorBezierPoint);

}  // namespace
