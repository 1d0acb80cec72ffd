// One 1080 x 1920 frame of the level screen drawn through its cameras by the software rasteriser,
// as `bubbles play --frames` draws it: level-10's board of 109 pieces with the sky, the HUD's bar,
// labels and stars and the cannon, beside a plain fill of the same frame (the floor every frame
// pays). Goal: under 20 ms a frame, release, one core.
#include "apps/ScreenLevel.h"

#include "engine/render/SoftwareRasterizer.h"
#include "engine/scene/Engine.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/setup/LevelCheck.h"
#include "game/presentation/pieces/PieceSprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kGoalMilliseconds = 20.0;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

void BM_LevelScreenFrameDrawn(benchmark::State& state) {
    engine::Engine engine;
    board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
    engine.screen().SetResolution(kWidth, kHeight);
    piecepresentation::RegisterPiecePictureComponents(engine.registry());
    std::vector<std::string> problems;
    const auto database = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    const auto asset = board::LoadCheckedLevel(std::string(BUBBLES_DATA_DIR) + "/Levels/level-10.json", *database).asset;
    apps::ScreenLevel level(asset, database, 1, BUBBLES_DATA_DIR);
    level.WaitUntilCannonIsReady();
    engine.Step(apps::ScreenLevel::kFrameTime);
    engine::FrameBuffer buffer;
    for (auto _ : state) {
        engine::SoftwareRasterizer::DrawFrame(engine, buffer);
        benchmark::DoNotOptimize(buffer.pixels.data());
    }
    state.counters["goal_ms"] = kGoalMilliseconds;
}
BENCHMARK(BM_LevelScreenFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame cleared to one colour: what a frame costs before anything is drawn.
void BM_FloorPlainFillFrame(benchmark::State& state) {
    engine::FrameBuffer buffer(kWidth, kHeight);
    for (auto _ : state) {
        std::fill(buffer.pixels.begin(), buffer.pixels.end(), engine::Color32(40, 60, 110, 255));
        benchmark::DoNotOptimize(buffer.pixels.data());
    }
}
BENCHMARK(BM_FloorPlainFillFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
