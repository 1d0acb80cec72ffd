// The geometry pass of 100 fitted labels with outlines on the shipped pixel font, every label
// given a new text each frame (counting scores) while it drifts. Goal: under 2 ms a frame
// (`goal_us`) and no allocation after the first frame (`allocs_per_frame`).
#include "engine/scene/Engine.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

constexpr double kGoalMicroseconds = 2000.0;
constexpr int kLabels = 100;

void BM_FittedOutlinedLabelsGeometryPass(benchmark::State& state) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    std::shared_ptr<OmbrelUI::UIFont> font = OmbrelUI::UIFont::Load("Fonts/DefaultFont");
    if (!font) {
        state.SkipWithError("the pixel font did not load");
        return;
    }
    std::vector<OmbrelUI::UILabel*> labels;
    for (int i = 0; i < kLabels; ++i) {
        engine::GameObject* go = engine.CreateGameObject("Points");
        go->SetActive(false);
        go->AddComponent<OmbrelUI::UIElement>()->SetRectInLocalPos(engine::Rect(-80, -20, 160, 40));
        auto* label = go->AddComponent<OmbrelUI::UILabel>();
        label->SetDontLocalize(true);
        label->SetFont(font);
        label->SetTextHeight(32);
        label->SetEffectStyle(OmbrelUI::UILabel::Effect::Outline);
        go->SetActive(true);
        labels.push_back(label);
    }
    int frame = 0;
    // Six-digit scores: the meshes keep their size from frame to frame, and a text this short stays
    // in the string's own storage.
    char digits[16];
    auto pass = [&] {
        ++frame;
        for (int i = 0; i < kLabels; ++i) {
            OmbrelUI::UILabel* label = labels[static_cast<std::size_t>(i)];
            const auto end = std::to_chars(digits, digits + sizeof digits, 100000 + (frame * 370 + i * 9173) % 900000).ptr;
            label->SetText(std::string(digits, end));
            const engine::Vector3 p = label->transform()->localPosition();
            label->transform()->SetLocalPosition({p.x + 0.25f, p.y + 1.0f, p.z});
            label->UpdateGeometry();
        }
    };
    pass();
    const long before = bench::AllocationCount();
    for (auto _ : state) pass();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = kGoalMicroseconds;
    double vertices = 0;
    for (OmbrelUI::UILabel* label : labels) vertices += static_cast<double>(label->mesh()->vertices().size());
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_FittedOutlinedLabelsGeometryPass)->Unit(benchmark::kMicrosecond);

}  // namespace
