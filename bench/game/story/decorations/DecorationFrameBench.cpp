// One frame of 1,000 decorations of mixed kinds (paths, bounces, spins, pulses, steps, bobbing and
// scrolling; with lanes, one in fifty a lane of traffic), beside the floor of a frame over as many
// behaviours whose update does nothing. Goal: under a millisecond a frame (`goal_us`), and no
// allocation in a frame where no lane emits (`allocs_per_frame`; a lane's new particle is a new
// scene object, so with lanes the figure is what their emissions cost on average).
#include "engine/rendering/Mesh.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "game/story/decorations/BounceAnimation.h"
#include "game/story/decorations/LaneAnimation.h"
#include "game/story/decorations/MovementAnimation.h"
#include "game/story/decorations/RegisterDecorationTypes.h"
#include "game/story/decorations/RotationAnimation.h"
#include "game/story/decorations/ScalePulsator.h"
#include "game/story/decorations/ScrollingResourceQuad.h"
#include "game/story/decorations/StepRotator.h"
#include "game/story/decorations/WaterBobbing.h"
#include "ui/toolkit/ToolkitRegistration.h"

#include "bench/support/Allocations.h"
#include "bench/support/IdleFrameFloor.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kGoalMicroseconds = 1000.0;
constexpr int kDecorations = 1000;
constexpr int kWarmUpFrames = 600;

void Report(benchmark::State& state, long allocationsBefore) {
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - allocationsBefore),
                                                            benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = kGoalMicroseconds;
}

// The map's decorations: kinds in turn, each on an object of its own under one root.
void BuildScene(engine::Engine& engine, bool withLanes) {
    engine::RegisterRenderingComponents(engine.registry());
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    story::RegisterDecorationTypes(engine.registry());
    auto car = engine::AssetValue::Parse(R"({"name": "Car", "components": [{"class": "UIElement", "fields": {"mSize": [1.5, 0.7]}}]})");
    engine.RegisterTemplate("Bench/Car", *car);

    engine::GameObject* map = engine.CreateGameObject("Map");
    std::vector<engine::Ref<engine::Transform>> path;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* node = engine.CreateGameObject("Node" + std::to_string(i));
        node->transform()->SetParent(map->transform(), false);
        node->transform()->SetLocalPosition({static_cast<float>(i) * 2.0f, static_cast<float>(i % 3), 0.0f});
        path.emplace_back(node->transform());
    }
    auto water = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));

    for (int i = 0; i < kDecorations; ++i) {
        engine::GameObject* go = engine.CreateGameObject("Decoration");
        go->SetActive(false);
        go->transform()->SetParent(map->transform(), false);
        go->transform()->SetLocalPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0.0f});
        if (withLanes && i % 50 == 0) {
            for (float x : {-8.0f, 8.0f}) {
                engine::GameObject* end = engine.CreateGameObject(x < 0 ? "Start" : "End");
                end->transform()->SetParent(go->transform(), false);
                end->transform()->SetLocalPosition({x, 0.0f, 0.0f});
            }
            auto* lane = go->AddComponent<story::LaneAnimation>();
            story::LaneAnimation::ParticleType type;
            type.pivotTemplate = "Bench/Car";
            type.minTime = 4.0f;
            type.maxTime = 7.0f;
            lane->particleTypes.push_back(type);
            lane->startTransformPath = "Start";
            lane->endTransformPath = "End";
            lane->minFrequency = 1.0f;
            lane->maxFrequency = 3.0f;
            lane->maxEmission = 2;
            lane->maxParticles = 4;
        } else {
            switch (i % 7) {
                case 0: {
                    auto* movement = go->AddComponent<story::MovementAnimation>();
                    movement->nodes = path;
                    movement->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
                    movement->speed = 0.01f;
                    movement->offset = static_cast<float>(i % 10) * 0.1f;
                    break;
                }
                case 1: go->AddComponent<story::BounceAnimation>()->phasePerPos = true; break;
                case 2: go->AddComponent<story::RotationAnimation>(); break;
                case 3: go->AddComponent<story::ScalePulsator>()->randomPhase = true; break;
                case 4: go->AddComponent<story::StepRotator>(); break;
                case 5: {
                    auto* bobbing = go->AddComponent<story::WaterBobbing>();
                    bobbing->speed = 1.3f;
                    bobbing->mag = 0.1f;
                    bobbing->rotSpeed = 0.9f;
                    bobbing->rotMag = 4.0f;
                    break;
                }
                default: {
                    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(water);
                    go->AddComponent<story::ScrollingResourceQuad>()->scrollSpeed = {0.05f, 0.01f};
                    break;
                }
            }
        }
        go->SetActive(true);
    }
}

void BM_DecorationFrame(benchmark::State& state) {
    engine::Engine engine;
    BuildScene(engine, state.range(0) != 0);
    for (int i = 0; i < kWarmUpFrames; ++i) engine.Step();
    const long before = bench::AllocationCount();
    for (auto _ : state) engine.Step();
    Report(state, before);
    state.counters["behaviours"] = kDecorations;
}
BENCHMARK(BM_DecorationFrame)->ArgName("lanes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);


// The floor: the engine's frame over as many behaviours that do nothing in their update.
void BM_FloorIdleFrame(benchmark::State& state) { bench::RunIdleFrameFloor(state, kDecorations, kGoalMicroseconds); }
BENCHMARK(BM_FloorIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
