// The automatic player on the 60- and 172-row fixture levels (the grid's last row must stay empty,
// so 172 filled rows is the most a level holds): one aimer choice (101 simulated shots) with its
// allocations per shot and per simulated shot, a whole `bubbles play --auto --seed 7`, a frame
// while a turn resolves, and one idle frame. Goals: the 60-row play within 0.15 s, the 172-row
// play within 0.5 s, fewer than 500 allocations a shot; a frame while a turn resolves within
// 50 us on the 60-row level (about 4,000 behaviours).
#include "engine/scene/Engine.h"
#include "game/board/headless/AutoAimer.h"
#include "tests/support/headless/HeadlessLevel.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/setup/LevelCheck.h"
#include "game/presentation/pieces/PieceSprite.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* FixtureOf(int rows) {
    return rows == 60 ? BUBBLES_FIXTURES_DIR "/game/board/headless/level-60-rows.json"
                      : BUBBLES_FIXTURES_DIR "/game/board/headless/level-172-rows.json";
}

struct AutoPlay {
    explicit AutoPlay(int rows) {
        board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
        piecepresentation::RegisterPiecePictureComponents(engine.registry());
        std::vector<std::string> problems;
        database = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
        asset = board::LoadCheckedLevel(FixtureOf(rows), *database).asset;
    }
    std::unique_ptr<board::HeadlessLevel> Level() {
        return std::make_unique<board::HeadlessLevel>(asset, database, 7, BUBBLES_DATA_DIR);
    }
    engine::Engine engine;
    std::shared_ptr<const board::PieceDatabase> database;
    std::shared_ptr<const levels::LevelAssetBase> asset;
};

// The first choice of the level, over and over: the board does not change between them.
void BM_AutoAimChoice(benchmark::State& state) {
    AutoPlay play(static_cast<int>(state.range(0)));
    if (!play.asset) return state.SkipWithError("the fixture level was refused");
    auto level = play.Level();
    const long allocations = bench::AllocationCount();
    const long bytes = bench::AllocatedBytes();
    for (auto _ : state) benchmark::DoNotOptimize(level->ChooseAutoAngle());
    const double shots = static_cast<double>(state.iterations()) * static_cast<double>(board::AutoAimer::AimFan().size());
    state.counters["allocs_per_simulated_shot"] = static_cast<double>(bench::AllocationCount() - allocations) / shots;
    state.counters["allocs_per_shot"] =
        static_cast<double>(bench::AllocationCount() - allocations) / static_cast<double>(state.iterations());
    state.counters["bytes_per_simulated_shot"] = static_cast<double>(bench::AllocatedBytes() - bytes) / shots;
    state.counters["simulated_shots_per_s"] = benchmark::Counter(shots, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoAimChoice)->Arg(60)->Arg(172)->Unit(benchmark::kMillisecond);

// What `bubbles play FIXTURE --auto --seed 7` does after reading its files: set up, then aim and
// fire until the level ends.
// A fresh engine for each play, as the command has: what one level leaves in an engine must not
// weigh on the next.
void BM_PlayAuto(benchmark::State& state) {
    int turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto play = std::make_unique<AutoPlay>(static_cast<int>(state.range(0)));
        if (!play->asset) return state.SkipWithError("the fixture level was refused");
        state.ResumeTiming();
        auto level = play->Level();
        turns = 0;
        while (!level->IsOver()) {
            board::TurnReport report;
            if (!level->Fire(level->ChooseAutoAngle(), report)) return state.SkipWithError("a shot was refused");
            ++turns;
        }
        state.PauseTiming();
        level.reset();
        play.reset();
        state.ResumeTiming();
    }
    state.counters["turns"] = turns;
}
BENCHMARK(BM_PlayAuto)->Arg(60)->Arg(172)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frames of a turn, from the shot to the end of its floaters, each iteration one turn of the
// automatic player: the time reported is a frame's, the turn's time over its frames. The aim is
// chosen outside the timing; a level that ended is played again from the start.
void BM_FramesWhileATurnResolves(benchmark::State& state) {
    AutoPlay play(static_cast<int>(state.range(0)));
    if (!play.asset) return state.SkipWithError("the fixture level was refused");
    auto level = play.Level();
    long frames = 0;
    for (auto _ : state) {
        if (level->IsOver()) level = play.Level();
        const float angle = level->ChooseAutoAngle();
        const int before = play.engine.time().frameCount;
        const auto start = std::chrono::steady_clock::now();
        board::TurnReport report;
        if (!level->Fire(angle, report)) return state.SkipWithError("a shot was refused");
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const int stepped = std::max(1, play.engine.time().frameCount - before);
        frames += stepped;
        state.SetIterationTime(took.count() / stepped);
    }
    state.counters["frames_per_turn"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FramesWhileATurnResolves)->Arg(60)->Arg(172)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

// One frame of a level at rest between turns; the floor is the engine's own frame benchmark (a
// plain loop of virtual calls).
void BM_HeadlessIdleFrame(benchmark::State& state) {
    AutoPlay play(static_cast<int>(state.range(0)));
    if (!play.asset) return state.SkipWithError("the fixture level was refused");
    auto level = play.Level();
    int behaviours = 0;
    for (engine::GameObject* go : play.engine.allObjects())
        for (const auto& c : go->components())
            if (dynamic_cast<const engine::Behaviour*>(c.get())) ++behaviours;
    for (int i = 0; i < 10; ++i) play.engine.Step(board::HeadlessLevel::kFrameTime);
    const long allocations = bench::AllocationCount();
    for (auto _ : state) play.engine.Step(board::HeadlessLevel::kFrameTime);
    state.counters["behaviours"] = behaviours;
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessIdleFrame)->Arg(60)->Arg(172)->Unit(benchmark::kMicrosecond);

}  // namespace
