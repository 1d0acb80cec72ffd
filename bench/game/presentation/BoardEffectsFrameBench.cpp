// One frame of 40 running board effects from warm pools: drifting points, flying moves and star
// hits in turn, each tweening its label or stars, beside the floor of the same frame with the pools
// idle. Goal: under a millisecond of effect work a frame (`goal_us`, the effects' frame less the
// floor) and no allocation in a frame (`allocs_per_frame`). A spawn's own cost (its routine's
// coroutine frames) is shown apart, per spawn.
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/EffectPoolSettings.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"

#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/ToolkitRegistration.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <any>
#include <string>

namespace {

constexpr double kGoalMicroseconds = 1000.0;
constexpr int kEffects = 40;
constexpr int kWarmUpFrames = 120;

void Report(benchmark::State& state, long allocationsBefore) {
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore),
                                                            benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = kGoalMicroseconds;
}

// The shipped effects' shapes with curves longer than a day, so that all 40 keep running while measured.
void Build(engine::Engine& engine) {
    engine.application().dataPath = BUBBLES_DATA_DIR;
    engine::RegisterRenderingComponents(engine.registry());
    effects::RegisterEffectComponents(engine.registry());
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    leveleffects::RegisterLevelPresentationTypes(engine.registry());
    const std::string label = R"({"name": "Label", "components": [{"class": "UIElement", "fields": {"mSize": [160, 50]}},
        {"class": "UILabel", "fields": {"mFont": "Fonts/DefaultFont", "mFontStyle": "Fonts/DriftWhite"}}]})";
    // A day of frames is about five million: longer than any run of the timed loop.
    const std::string longCurve = R"([[0, 0], [100000, 1]])";
    const char* stars = R"({"components": [{"class": "OmbrelStarHitEffect", "fields": {"PrewarmAmount": 14, "rotationPivot": "Pivot",
        "ombrelStars": ["Pivot/S0", "Pivot/S1", "Pivot/S2", "Pivot/S3", "Pivot/S4", "Pivot/S5"]}}],
        "children": [{"name": "Pivot", "children": [{"name": "S0"}, {"name": "S1"}, {"name": "S2"}, {"name": "S3"}, {"name": "S4"}, {"name": "S5"}]}]})";
    engine.RegisterTemplate("Effects/DriftingPoints", *engine::AssetValue::Parse(
        R"({"components": [{"class": "DriftingPointsEffect", "fields": {"PrewarmAmount": 14, "label": "Label", "scale": )" + longCurve +
        R"(, "drift": )" + longCurve + R"(, "fade": )" + longCurve + R"(}}], "children": [)" + label + "]}"));
    engine.RegisterTemplate("Effects/FlyingMoves", *engine::AssetValue::Parse(
        R"({"components": [{"class": "FlyingMovesEffect", "fields": {"PrewarmAmount": 14, "label": "Label", "curve": )" + longCurve +
        R"(}}], "children": [)" + label + "]}"));
    engine.RegisterTemplate("Effects/OmbrelStarHitEffect", *engine::AssetValue::Parse(stars));
}

struct Scene {
    engine::Engine engine;
    std::shared_ptr<effects::EffectPool> pool;
    engine::Transform* counter = nullptr;

    Scene() {
        Build(engine);
        pool = effects::EffectPool::CreateInstance(false);
        counter = engine.CreateGameObject("MovesCounter")->transform();
        counter->SetPosition({300, 900, 0});
    }
    ~Scene() {
        effects::EffectPool::Instance.reset();
        effects::EffectPoolSettings::ResetInstance();
    }
    // Kind i % 3, or `only` when it names one.
    void Spawn(int i, int only = -1) {
        const int kind = only >= 0 ? only : i % 3;
        const engine::Vector3 at(static_cast<float>(i % 8) * 90.0f, static_cast<float>(i / 8) * 90.0f, 0.0f);
        switch (kind) {
            case 0: pool->SpawnEffect("DriftingPoints", at, 0, {std::string(1, '+').append(std::to_string(10 * i)), std::string("Blue")}); break;
            case 1: pool->SpawnEffect("FlyingMoves", at, 0, {std::string("-2"), counter, std::string("Red")}); break;
            default: pool->SpawnEffect("OmbrelStarHitEffect", at, 0); break;
        }
    }
};

// Star hits last 0.8 s: those that ended are spawned again outside the timed frames (and outside
// the allocation count), so every timed frame runs 40.
// Argument "only": -1 the three kinds in turn, else that kind alone.
void BM_FortyRunningEffects(benchmark::State& state) {
    Scene scene;
    const int only = static_cast<int>(state.range(0));
    for (int i = 0; i < kEffects; ++i) scene.Spawn(i, only);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        scene.engine.Step();
        while (scene.pool->spawnedEffectsCounter < kEffects) scene.Spawn(2);
    }
    long allocations = 0;
    for (auto _ : state) {
        if (scene.pool->spawnedEffectsCounter < kEffects) {
            state.PauseTiming();
            while (scene.pool->spawnedEffectsCounter < kEffects) scene.Spawn(2);
            state.ResumeTiming();
        }
        const long before = bench::AllocationCount();
        scene.engine.Step();
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = kGoalMicroseconds;
    state.counters["effects"] = kEffects;
}
BENCHMARK(BM_FortyRunningEffects)->ArgName("only")->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The floor: the same scene with every pool warm and idle.
void BM_FloorIdlePools(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < kEffects; ++i) scene.Spawn(i);
    scene.pool->TerminateAllRunningEffects();
    for (int i = 0; i < kWarmUpFrames; ++i) scene.engine.Step();
    const long before = bench::AllocationCount();
    for (auto _ : state) scene.engine.Step();
    Report(state, before);
}
BENCHMARK(BM_FloorIdlePools)->Unit(benchmark::kMicrosecond);

// One spawn and its termination from a warm pool, by kind: what a routine's start costs.
void BM_SpawnFromWarmPool(benchmark::State& state) {
    Scene scene;
    const int kind = static_cast<int>(state.range(0));
    for (int i = 0; i < kEffects; ++i) scene.Spawn(i);
    scene.pool->TerminateAllRunningEffects();
    scene.engine.Step();
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        scene.Spawn(kind);
        scene.pool->TerminateAllRunningEffects();
    }
    state.counters["allocs_per_spawn"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before),
                                                            benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpawnFromWarmPool)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
