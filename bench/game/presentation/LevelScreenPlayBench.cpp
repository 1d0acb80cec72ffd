// `bubbles play --auto` of a shipped level, whole (engine, set-up and every turn with its aimer):
// on the level screen beside the headless play it replaced. Goal: the screen's play within twice
// the headless time (`goal_ms`, twice the headless play measured in the same run).
#include "apps/ScreenLevel.h"

#include "tests/support/headless/HeadlessLevel.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/setup/LevelCheck.h"
#include "game/presentation/pieces/PieceSprite.h"

#include "engine/scene/Engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kLevel = "/Levels/level-05.json";
constexpr int kSeed = 1;

struct Workshop {
    engine::Engine engine;
    std::shared_ptr<const board::PieceDatabase> database;
    std::shared_ptr<levels::LevelAssetBase> asset;

    Workshop() {
        board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
        piecepresentation::RegisterPiecePictureComponents(engine.registry());
        std::vector<std::string> problems;
        database = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
        asset = board::LoadCheckedLevel(std::string(BUBBLES_DATA_DIR) + kLevel, *database).asset;
    }
};

template <class Level>
int PlayToTheEnd() {
    Workshop workshop;
    Level level(workshop.asset, workshop.database, kSeed, BUBBLES_DATA_DIR);
    int turns = 0;
    for (board::TurnReport report; !level.IsOver() && level.Fire(level.ChooseAutoAngle(), report);) ++turns;
    return turns;
}

double HeadlessMilliseconds() {
    static const double measured = [] {
        const auto start = std::chrono::steady_clock::now();
        constexpr int kRuns = 3;
        for (int i = 0; i < kRuns; ++i) benchmark::DoNotOptimize(PlayToTheEnd<board::HeadlessLevel>());
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kRuns;
    }();
    return measured;
}

void BM_PlayAutoHeadless(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PlayToTheEnd<board::HeadlessLevel>());
}
BENCHMARK(BM_PlayAutoHeadless)->Unit(benchmark::kMillisecond);

void BM_PlayAutoOnTheLevelScreen(benchmark::State& state) {
    const double goal = 2.0 * HeadlessMilliseconds();
    for (auto _ : state) benchmark::DoNotOptimize(PlayToTheEnd<apps::ScreenLevel>());
    state.counters["goal_ms"] = goal;
}
BENCHMARK(BM_PlayAutoOnTheLevelScreen)->Unit(benchmark::kMillisecond);

}  // namespace
