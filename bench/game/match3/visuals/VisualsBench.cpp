// The match-3 presentation's per-frame work: the event runner stepping 1,000 running routines of
// which some end every frame at scattered places in the schedule (each replaced at the end, so
// the count holds), and the render system aligning 300 visual entities with their scene objects.
// Goal: each well inside a frame, at most 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/Goals.h"
#include "core/ecs/world/ComponentRegistry.h"
#include "core/ecs/world/World.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/match3/logic/RegisterMatch3Components.h"
#include "game/match3/visuals/EventRunner.h"
#include "game/match3/visuals/RenderComponents.h"
#include "game/match3/visuals/RenderSystem.h"

namespace {

using Match3::Visuals::EventRunner;

// Runs `length` steps; the lengths differ so that ends fall all over the schedule.
Fibers::Coroutine Steps(int length, int* ended) {
    for (int i = 1; i < length; ++i) co_yield nullptr;
    ++*ended;
}

void BM_EventRunnerUpdateWith1000Routines(benchmark::State& state) {
    EventRunner runner;
    int ended = 0;
    int next = 0;
    auto schedule = [&] { runner.Run(Steps(2 + (next++ * 7919) % 29, &ended)); };
    for (int i = 0; i < 1000; ++i) schedule();
    for (auto _ : state) {
        runner.Update(1.0f / 60.0f);
        state.PauseTiming();
        while (runner.ScheduledCount() < 1000) schedule();
        state.ResumeTiming();
    }
    state.counters["ended"] = benchmark::Counter(static_cast<double>(ended), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EventRunnerUpdateWith1000Routines)->Unit(benchmark::kMicrosecond);

void BM_RenderAlign300Entities(benchmark::State& state) {
    core::reflection::ScopedRegistry types;
    ECS::ScopedComponentRegistry components;
    Match3::Logic::RegisterMatch3Components(components.Get());
    Match3::Visuals::RegisterMatch3VisualComponents(components.Get());
    engine::Engine engine;
    engine.RegisterTemplate("Pieces/Gem", *engine::AssetValue::Parse(R"({"components": [], "children": [{"name": "Shine"}]})"));
    Match3::Visuals::RenderSystem::ResetPools();
    auto database = std::make_shared<ECS::EntityTemplateDatabase>();
    database->templates.push_back({"Gem", std::make_shared<ECS::EntityTemplate>()});
    EventRunner runner;
    {
        ECS::World visual;
        auto render = visual.AddSystem(std::make_shared<Match3::Visuals::RenderSystem>(Match3::Visuals::EngineSceneTemplates("Pieces")));
        render->Initialize(database, &runner, false);
        std::vector<std::shared_ptr<Match3::Visuals::Transform2d>> transforms;
        for (int i = 0; i < 300; ++i) {
            auto entity = visual.CreateEntity();
            auto transform = entity->AddComponent<Match3::Visuals::Transform2d>();
            transform->Position = {static_cast<float>(i % 15) * 100.0f, static_cast<float>(i / 15) * 100.0f};
            transforms.push_back(transform);
            auto renderable = entity->AddComponent<Match3::Visuals::Renderable>();
            renderable->TemplateId = "Gem";
            renderable->Visible = true;
        }
        visual.Update(0.0f);
        float t = 0.0f;
        for (auto _ : state) {
            // Every piece moves a little each frame, as during a fall.
            t += 1.0f;
            for (auto& transform : transforms) transform->Offset = {0.0f, -t};
            visual.Update(1.0f / 60.0f);
        }
        visual.Clear();
    }
    Match3::Visuals::RenderSystem::ResetPools();
}
BENCHMARK(BM_RenderAlign300Entities)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv,
                               {bench::Goal::Time("event runner update, 1,000 routines", "BM_EventRunnerUpdateWith1000Routines", 1000.0),
                                bench::Goal::Time("render alignment of 300 visual entities", "BM_RenderAlign300Entities", 1000.0)});
}
