// One headless frame of a busy screen: 500 idle buttons wobbling and 50 fibers running tweens
// (goal: well under 2 ms a frame, `goal_ms`, against the 16.7 ms budget), and the allocations a
// frame makes: none per button (`allocs_per_button_frame` 0) beyond what the fibers' tweens take.
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"
#include "ui/toolkit/widgets/UIButton.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double kGoalMilliseconds = 2.0;
constexpr int kButtons = 500;
constexpr int kFibers = 50;

// A tween that starts again whenever it ends: a fiber that never ends.
Fibers::Coroutine Pulse(engine::Ref<engine::Transform> target) {
    for (;;) co_yield Fibers::FiberAnimation::ScaleTransform(target, {1, 1, 1}, {1.2f, 1.2f, 1}, engine::AnimationCurve(), 0.5f);
}

void Frames(benchmark::State& state, int buttons, int fibers) {
    engine::Engine engine;
    for (int i = 0; i < buttons; ++i) {
        engine::GameObject* go = engine.CreateGameObject("button");
        go->transform()->SetPosition({static_cast<float>(i % 20) * 50.0f, static_cast<float>(i / 20) * 80.0f, 0.0f});
        go->AddComponent<OmbrelUI::UIButton>();
        go->AddComponent<widgets::AnimatedButton>()->animationOffset = static_cast<float>(i % 10) / 10.0f;
    }
    std::vector<std::unique_ptr<Fibers::Fiber>> running;
    for (int i = 0; i < fibers; ++i) {
        engine::GameObject* go = engine.CreateGameObject("pulse");
        running.push_back(std::make_unique<Fibers::Fiber>(Pulse(go->transform())));
    }
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    const long before = bench::AllocationCount();
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    const double perFrame = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = perFrame;
    if (buttons > 0) state.counters["allocs_per_button_frame"] = perFrame / buttons;
    state.counters["goal_ms"] = kGoalMilliseconds;
}

void BM_WobblingButtonsFrame(benchmark::State& state) { Frames(state, kButtons, kFibers); }
// The buttons alone: what the wobble itself costs and allocates.
void BM_WobblingButtonsOnlyFrame(benchmark::State& state) { Frames(state, kButtons, 0); }
BENCHMARK(BM_WobblingButtonsFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WobblingButtonsOnlyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
