// The queue-relevancy pass that runs after every shot, on a 12 x 100 board whose bottom rows hold
// large same-colour groups, with the next ball of a colour the board lacks (the full road:
// bottom groups, counts, three recoloured balls). Goal: under 0.5 ms a call.
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/RelevantQueuePiecesCalculator.h"
#include "tests/game/board/SessionFakes.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

using namespace VantrelModules::PuzzleCore::LevelPlaying;

constexpr double kGoalMilliseconds = 0.5;

void BM_GetRelevantPieces(benchmark::State& state) {
    board::testing::SessionFixture fixture;
    // 50 pairs of rows; the last ten rows in bands of six red, six blue, the rows above mixed.
    const int tiles = 50 * 23;
    std::map<int, std::string> at;
    const char* mixed[] = {"R", "B", "G", "Y"};
    for (int i = 0; i < tiles; ++i) at[i] = i >= tiles - 5 * 23 ? ((i % 12) < 6 ? "R" : "B") : mixed[i % 4];
    fixture.level = board::testing::LevelWith(board::testing::SparseTiles(tiles, at));
    fixture.level->spawnInfos = board::testing::Spawns({{"NormalPiece:Red", 1.0}, {"NormalPiece:Blue", 1.0}});
    auto& settings = fixture.config->improvement.QueueRandomizerSettings;
    settings.QueueRandomizerEnabled = true;
    settings.QueueRandomizerBottomHeight = 10;
    settings.QueueRandomizerColorRelevancyThreshold = 3;
    settings.QueueRandomizerDontAllowDoubles = true;
    settings.QueueRandomizerUndoubleAtSecond = true;
    board::LevelSession& session = fixture.Start();
    auto holder = std::make_shared<CurrentLevelSession>();
    holder->SetCurrentLevelSession(std::shared_ptr<board::LevelSession>(std::shared_ptr<void>(), &session));
    RelevantQueuePiecesCalculator calculator(holder);
    fixture.Queue().NextPieceToShoot = board::PieceId(std::string("NormalPiece"), board::MatchFlag::Purple);

    const long before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(calculator.GetRelevantPieces());
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.counters["goal_ms"] = kGoalMilliseconds;
}
BENCHMARK(BM_GetRelevantPieces)->Unit(benchmark::kMillisecond);

}  // namespace
