// Neighbour, coordinate and closest-tile queries over a full 2,001-tile board, with allocations counted.
#include "game/board/grid/Board.h"
#include "game/board/grid/BubbleTopology.h"
#include "game/board/grid/TileSlotMap.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>


namespace {

using board::BubbleTopology;

// Except in the flat-array floor, a benchmark here builds its grid, board or map, reads the
// allocation counter, runs its queries in the timed loop and hands the earlier reading to
// ReportAllocations, so setup stays out of both the time and the count. The neighbour and
// coordinate loops step an index through the whole grid, while the closest-tile loops repeat one
// point beside tile 1500. LevelBoard supplies the topology behind the Board queries. The last pair
// sets a map lookup against a plain array filled in the same scattered order.
class LevelBoard : public board::Board {
public:
    const board::ITopology& Topology() const override { return topology_; }
    engine::Vector3 TileOffset() const override { return {-5.5f, -0.5f, 0.0f}; }
    void BuildLevel() override {}

private:
    // Built after the Board base, so Board's constructor cannot reach it through Topology(); the
    // override works only once this member exists.
    BubbleTopology topology_ = BubbleTopology::CreateFromTotal(12, 1999, 1.0f);
};

// Reports how many allocations the timed loop made per query; the figure must stay 0.
void ReportAllocations(benchmark::State& state, long before) {
    // A mean over the whole run, so a rare allocation shows as a fraction: 5 in 1,000 iterations
    // reads 0.005. It must run after the loop, when iterations() holds the final count.
    state.counters["allocs_per_query"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_AllValidNeighbours(benchmark::State& state) {
    const BubbleTopology grid = BubbleTopology::CreateFromTotal(12, 1999, 1.0f);
    int index = 0;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.AllValidNeighbours(index));
        // Wrapping at Count() keeps the index valid for any number of iterations and mixes border
        // tiles with inner ones in the mean.
        index = (index + 1) % grid.Count();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_AllValidNeighbours);

void BM_CoordRoundTrip(benchmark::State& state) {
    const BubbleTopology grid = BubbleTopology::CreateFromTotal(12, 1999, 1.0f);
    int index = 0;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        const engine::Vector2 p = grid.GetPositionFromTile(index);
        benchmark::DoNotOptimize(grid.GetTileFromPosition(p));
        index = (index + 1) % grid.Count();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CoordRoundTrip);

void BM_TileNeighbours(benchmark::State& state) {
    LevelBoard level;
    int index = 0;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.GetTile(index).GetOccupiedNeighbours());
        benchmark::DoNotOptimize(level.GetTile(index).GetNeighbours());
        index = (index + 1) % level.Topology().Count();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TileNeighbours);

void BM_BoardGetClosest(benchmark::State& state) {
    LevelBoard level;
    const engine::Vector3 target = level.GetTilePosition(1500);
    const long before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(level.GetClosest({target.x + 0.2f, target.y}, 1.0f));
    ReportAllocations(state, before);
}
BENCHMARK(BM_BoardGetClosest);

void BM_TopologyGetClosest(benchmark::State& state) {
    const BubbleTopology grid = BubbleTopology::CreateFromTotal(12, 1999, 1.0f);
    const engine::Vector2 target = grid.Item(1500);
    grid.Positions();  // the list is built once, before the timed loop
    const long before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(grid.GetClosest({target.x + 0.2f, target.y}, 1.0f));
    ReportAllocations(state, before);
}
BENCHMARK(BM_TopologyGetClosest);

}  // namespace

namespace {

// TileSlotMap::Find over a full grid in walk order, beside its floor: the same lookups in a plain
// array of list pointers.
void BM_TileSlotMapFind(benchmark::State& state) {
    board::TileSlotMap map;
    // 7 shares no factor with 2001, so the 2,001 steps reach each index exactly once, but out of
    // order: i = 286 gives 2002 % 2001 = 1, so index 1 is added 287th.
    for (int i = 0; i < 2001; ++i) map.GetOrAdd((i * 7) % 2001);
    int index = 0;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.Find(index));
        // A compare instead of a remainder keeps a division out of a very short timed loop; the
        // floor below steps the same way, so the two times differ by the lookup alone.
        index = index == 2000 ? 0 : index + 1;
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TileSlotMapFind);

void BM_FloorFlatArrayFind(benchmark::State& state) {
    std::vector<board::TileSlotMap::PieceList> lists(2001);
    std::vector<board::TileSlotMap::PieceList*> byIndex(2001);
    // The pointers stay valid because lists has its full size from the start and never grows.
    // Neighbouring indexes point to distant lists, as index 1 does to lists[286].
    for (int i = 0; i < 2001; ++i) byIndex[static_cast<std::size_t>((i * 7) % 2001)] = &lists[static_cast<std::size_t>(i)];
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(byIndex[static_cast<std::size_t>(index)]);
        index = index == 2000 ? 0 : index + 1;
    }
}
BENCHMARK(BM_FloorFlatArrayFind);

}  // namespace
