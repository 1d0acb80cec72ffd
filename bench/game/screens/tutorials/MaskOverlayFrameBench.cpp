// A headless frame with a tutorial step's mask shown (three cutouts, one of them following a
// moving element every frame) and a frame with the overlay hidden. Goals: under 0.5 ms for the
// first (`goal_us`); no draw calls (`draws_per_frame`) and no allocation (`allocs_per_frame`)
// for the second (beyond what the bare frame, the third, allocates).
#include "bench/support/Allocations.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Graphics.h"
#include "engine/scene/Engine.h"
#include "game/screens/tutorials/MaskOverlay.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kGoalMicroseconds = 500.0;
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
    explicit Scene(bool withOverlay = true) {
        engine.screen().SetResolution(1080, 1920);
        engine::GameObject* cameraObject = engine.CreateGameObject("ViewCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 960;
        camera->cullingMask = 1u << 20;
        if (withOverlay) overlay.Initialize();
        element = engine.CreateGameObject("Moving")->transform();
    }
    void Show() {
        for (int i = 0; i < 2; ++i) {
            auto cutout = overlay.AddCutout("step");
            cutout->SetFromWorldSpace(camera, {-200.0f + 400.0f * float(i), 300, 0}, {160, 160});
        }
        followed = overlay.AddCutout("step");
        followed->SetOval(false);
        followed->SetFromWorldSpace(camera, element->position(), {220, 90});
        overlay.SetAlpha(0.66f);
        overlay.Enable();
        for (int i = 0; i < 40; ++i) engine.Step(kFrame);
    }
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    Vantrel::MaskOverlay overlay;
    engine::Transform* element = nullptr;
    std::shared_ptr<Vantrel::MaskOverlayCutout> followed;
};

void BM_StepShown(benchmark::State& state) {
    Scene scene;
    scene.Show();
    float x = 0.0f;
    long allocations = 0;
    long draws = 0;
    for (auto _ : state) {
        x = x > 400.0f ? -400.0f : x + 3.0f;
        scene.element->SetPosition({x, -100, 0});
        const long before = bench::AllocationCount();
        scene.followed->SetWorldPosition(scene.element->position());
        scene.engine.Step(kFrame);
        allocations += bench::AllocationCount() - before;
        draws += static_cast<long>(engine::Graphics::recordedCalls().size());
    }
    state.counters["draws_per_frame"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = kGoalMicroseconds;
}
BENCHMARK(BM_StepShown)->Unit(benchmark::kMicrosecond);

void BM_OverlayHidden(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 3; ++i) scene.engine.Step(kFrame);
    long allocations = 0;
    long draws = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        scene.engine.Step(kFrame);
        allocations += bench::AllocationCount() - before;
        draws += static_cast<long>(engine::Graphics::recordedCalls().size());
    }
    state.counters["draws_per_frame"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverlayHidden)->Unit(benchmark::kMicrosecond);

// The same frame without any overlay: what the engine's own step costs and allocates, so the
// hidden overlay's share is the difference.
void BM_BareFrame(benchmark::State& state) {
    Scene scene(false);
    for (int i = 0; i < 3; ++i) scene.engine.Step(kFrame);
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        scene.engine.Step(kFrame);
        allocations += bench::AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
