// The match-3 simulation at work: one player action of the demonstration game on its larger
// level, run until its systems settle (at most the update limit), and a saved board of 300
// entities restored. Beside them, their floors: the world updates of a settled board, and the
// same 300 entity texts read into detached entities. Goal: a few milliseconds each.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "apps/match3/DemoRun.h"
#include "bench/support/Goals.h"
#include "core/ecs/serialization/EntityJson.h"
#include "game/match3/logic/Level.h"

namespace {

using apps::match3::DemoRun;

// 12 x 12 cells with a piece each and a spawner over every column: 300 entities.
std::shared_ptr<Match3::Logic::Level> Board300() {
    auto level = std::make_shared<Match3::Logic::Level>();
    auto add = [&](const char* id, std::string json) {
        level->elements.push_back(std::make_shared<Match3::Logic::Level::Element>(Match3::Logic::Level::Element{id, std::move(json)}));
    };
    auto at = [](int x, int y) { return R"("BoardPosition":{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}"; };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) add("Cell", "{" + at(x, y) + "}");
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) add("Gem", "{" + at(x, y) + R"(,"Colorable":{"Color":)" + std::to_string((x / 2 + y) % 5) + "}}");
    for (int x = 0; x < 12; ++x) add("Spawner", "{" + at(x, 0) + R"(,"Spawner":{"types":[{"type":{"Id":"Gem","Data":""},"weight":1}]}})");
    level->Moves = 1000;
    return level;
}

void BM_SimulateOneActionOnTheLargeLevel(benchmark::State& state) {
    DemoRun run(BUBBLES_DATA_DIR);
    int updates = 0, removed = 0;
    for (auto _ : state) {
        // A fresh load each time: the level's moves run out otherwise, and a move is refused.
        state.PauseTiming();
        if (!run.Load("large", 3).empty()) return state.SkipWithError("the large level does not load");
        const auto swap = run.Simulation().FindFirstSwap();
        if (!swap) return state.SkipWithError("the large level has no swap");
        run.Simulation().SetSwapDirection(swap->direction);
        state.ResumeTiming();
        const auto outcome = run.Simulation().Simulate(swap->at, nullptr);
        updates = outcome.worldUpdates;
        removed = run.Simulation().LastMove().removed;
    }
    state.counters["updates"] = updates;
    state.counters["removed"] = removed;
}
BENCHMARK(BM_SimulateOneActionOnTheLargeLevel)->Unit(benchmark::kMillisecond);

void BM_FloorSettledUpdates(benchmark::State& state) {
    DemoRun run(BUBBLES_DATA_DIR);
    if (!run.Load("large", 3).empty()) return state.SkipWithError("the large level does not load");
    run.Simulation().Simulate(std::nullopt, nullptr);
    for (auto _ : state) {
        // As many updates as an action takes, on a board with nothing to do.
        for (int i = 0; i < 8; ++i) run.Simulation().Step(0);
    }
}
BENCHMARK(BM_FloorSettledUpdates)->Unit(benchmark::kMillisecond);

void BM_SetStateOf300Entities(benchmark::State& state) {
    DemoRun run(BUBBLES_DATA_DIR);
    if (!run.Start(*Board300(), 1).empty()) return state.SkipWithError("the board does not load");
    const auto board = run.Simulation().GetState();
    for (auto _ : state) run.Simulation().SetState(&board);
    state.counters["entities"] = static_cast<double>(board.size());
}
BENCHMARK(BM_SetStateOf300Entities)->Unit(benchmark::kMillisecond);

void BM_FloorEntityJsonOf300Entities(benchmark::State& state) {
    DemoRun run(BUBBLES_DATA_DIR);
    if (!run.Start(*Board300(), 1).empty()) return state.SkipWithError("the board does not load");
    const auto board = run.Simulation().GetState();
    for (auto _ : state) {
        for (const auto& record : board) benchmark::DoNotOptimize(ECS::CreateEntityFromJson(record.Data));
    }
}
BENCHMARK(BM_FloorEntityJsonOf300Entities)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv,
                               {bench::Goal::Time("one action of the large level, to settled", "BM_SimulateOneActionOnTheLargeLevel", 5000.0),
                                bench::Goal::Time("SetState of 300 entities", "BM_SetStateOf300Entities", 5000.0),
                                bench::Goal::Ratio("SetState of 300 entities over reading their JSON", "BM_SetStateOf300Entities",
                                                   "BM_FloorEntityJsonOf300Entities", 3.0)});
}
