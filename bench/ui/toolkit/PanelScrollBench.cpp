// Scrolling a panel of many cells, one moving frame each iteration (20 units a frame, turning at
// the ends): cell visibility by the plain scan of every cell against the 2D overlap checker, whose
// cost should not grow with the cell count (goal: under 20 µs a frame, `goal_us`); and a 1,000-row
// virtual list scrolled at speed, which keeps its 30 cell objects and allocates nothing a frame.
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"
#include "ui/toolkit/panels/UIVirtualListPanel.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kCheckerGoalMicroseconds = 20.0;
constexpr float kCellHeight = 100.0f;
constexpr float kStep = 20.0f;

template <class P>
P* MakePanel(engine::Engine& engine) {
    engine::GameObject* go = engine.CreateGameObject("panel");
    go->AddComponent<OmbrelUI::UIElement>()->SetRectInLocalPos(engine::Rect(-200, -400, 400, 800));
    P* panel = go->AddComponent<P>();
    panel->scrollAxis = OmbrelUI::ScrollAxis::Vertical;
    return panel;
}

// Moves the offset one step and turns at the ends of [low, high].
struct Pendulum {
    float low, high, y, direction = -1.0f;
    float Next() {
        y += direction * kStep;
        if (y < low || y > high) direction = -direction;
        return y;
    }
};

void ScrollCells(benchmark::State& state, bool useChecker) {
    const int cells = static_cast<int>(state.range(0));
    engine::Engine engine;
    auto* panel = MakePanel<OmbrelUI::UIScrollablePanel>(engine);
    for (int i = 0; i < cells; ++i) {
        engine::GameObject* cell = engine.CreateGameObject("cell");
        cell->transform()->SetParent(panel->ScrollRoot(), false);
        cell->AddComponent<OmbrelUI::UIElement>()->SetRectInLocalPos(
            engine::Rect(-200, -kCellHeight * static_cast<float>(i) - kCellHeight / 2, 400, kCellHeight));
    }
    panel->CalculateContentSize();
    panel->UpdateCellVisibility(true);
    if (useChecker) panel->PrepareOptimization();
    const float top = panel->actualScrollOffset().y;
    Pendulum pendulum{top - kCellHeight * static_cast<float>(cells) + 800, top, top};
    auto frame = [&] {
        panel->SetActualScrollOffset({panel->actualScrollOffset().x, pendulum.Next()});
        panel->UpdateCellVisibility(false);
    };
    frame();
    const long before = bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    if (useChecker) state.counters["goal_us"] = kCheckerGoalMicroseconds;
}

void BM_ScrollVisibilityScan(benchmark::State& state) { ScrollCells(state, false); }
void BM_ScrollVisibilityChecker(benchmark::State& state) { ScrollCells(state, true); }
BENCHMARK(BM_ScrollVisibilityScan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollVisibilityChecker)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

class NoData : public OmbrelUI::IVirtualListDataProvider {
public:
    void FillCellWithData(int index, engine::GameObject*) override { last = index; }
    int last = 0;
};

// `moving` false: the same list standing still, the engine's own frame as the baseline.
void VirtualList(benchmark::State& state, bool moving) {
    engine::Engine engine;
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    engine.RegisterTemplate(
        "Cells/Row", *engine::AssetValue::Parse(R"({"name": "Row", "components": [{"class": "UIElement", "fields": {"mSize": [400, 50]}}]})"));
    auto* list = MakePanel<OmbrelUI::UIVirtualListPanel>(engine);
    list->InitializeList("Cells/Row", 1000, std::make_shared<NoData>());
    const float bottom = list->actualScrollOffset().y;
    Pendulum pendulum{bottom - 50000 + 800, bottom, bottom};
    auto frame = [&] {
        if (moving) list->SetScroll({0, pendulum.Next()});
        engine.Step();
    };
    for (int i = 0; i < 10; ++i) frame();
    const long before = bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["cell_objects"] = list->ScrollRoot()->childCount();
}
void BM_VirtualListScrolledAtSpeed(benchmark::State& state) { VirtualList(state, true); }
void BM_VirtualListStandingStill(benchmark::State& state) { VirtualList(state, false); }
BENCHMARK(BM_VirtualListScrolledAtSpeed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VirtualListStandingStill)->Unit(benchmark::kMicrosecond);

}  // namespace
