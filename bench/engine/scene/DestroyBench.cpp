// Destroying N objects: the time per object should stay flat as N grows.
#include "engine/scene/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class Idle : public engine::Behaviour {};

// N children of one root, each with a behaviour, the way a board holds its pieces.
std::vector<engine::GameObject*> MakeChildren(engine::Engine& engine, int n) {
    engine::GameObject* root = engine.CreateGameObject("root");
    std::vector<engine::GameObject*> children;
    children.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = engine.CreateGameObject("piece");
        go->AddComponent<Idle>();
        go->transform()->SetParent(root->transform(), false);
        children.push_back(go);
    }
    return children;
}

// Deferred destroys, all due at the end of one frame, oldest first (as a bonus round pops them).
void BM_DestroyAtFrameEnd(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine engine;
            std::vector<engine::GameObject*> children = MakeChildren(engine, n);
            state.ResumeTiming();
            for (engine::GameObject* go : children) engine::Object::Destroy(go);
            engine.Step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DestroyAtFrameEnd)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond);

// One DestroyImmediate after another, oldest first.
void BM_DestroyImmediateOneByOne(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::Engine engine;
            std::vector<engine::GameObject*> roots;
            for (int i = 0; i < n; ++i) {
                roots.push_back(engine.CreateGameObject("loose"));
                roots.back()->AddComponent<Idle>();
            }
            state.ResumeTiming();
            for (engine::GameObject* go : roots) engine::Object::DestroyImmediate(go);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DestroyImmediateOneByOne)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond);

// Everything left in the scene, torn down with the engine.
void BM_EngineTeardown(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        for (int i = 0; i < n; ++i) engine->CreateGameObject("loose")->AddComponent<Idle>();
        MakeChildren(*engine, n);
        state.ResumeTiming();
        engine.reset();
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_EngineTeardown)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond);

}  // namespace
