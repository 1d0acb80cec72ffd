// The geometry pass of 500 nine-slice sprites, one in ten with a shadow modifier, every sprite
// marked changed each frame (a whole screen of panels rebuilt at once). Goal: under a millisecond
// a frame (`goal_us`) and no allocation after the first frame (`allocs_per_frame`).
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UIAtlas.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/widgets/UIShadowModifier.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double kGoalMicroseconds = 1000.0;
constexpr int kSprites = 500;
constexpr int kShadowEvery = 10;

// One 64 x 64 panel with borders of 16, in a 128 x 128 texture.
std::shared_ptr<OmbrelUI::UIAtlas> MakeAtlas() {
    auto atlas = std::make_shared<OmbrelUI::UIAtlas>();
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"));
    material->SetMainTexture(std::make_shared<engine::Texture2D>(128, 128));
    atlas->materials.push_back(material);
    auto panel = std::make_shared<OmbrelUI::UIAtlas::Sprite>();
    panel->name = "Panel";
    panel->outer = engine::Rect(0, 0, 64, 64);
    panel->inner = engine::Rect(16, 16, 32, 32);
    atlas->sprites.push_back(panel);
    return atlas;
}

void BM_NineSliceGeometryPass(benchmark::State& state) {
    engine::Engine engine;
    auto atlas = MakeAtlas();
    std::vector<OmbrelUI::UISprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        engine::GameObject* go = engine.CreateGameObject("Panel");
        const float w = 80.0f + static_cast<float>(i % 7) * 10.0f;
        const float h = 40.0f + static_cast<float>(i % 5) * 12.0f;
        go->AddComponent<OmbrelUI::UIElement>()->SetRectInLocalPos(engine::Rect(-w / 2, -h / 2, w, h));
        auto* sprite = go->AddComponent<OmbrelUI::UISprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName("Panel");
        if (i % kShadowEvery == 0) go->AddComponent<OmbrelUI::UIShadowModifier>();
        sprites.push_back(sprite);
    }
    auto pass = [&] {
        for (OmbrelUI::UISprite* sprite : sprites) {
            sprite->MarkAsChanged();
            sprite->UpdateGeometry();
        }
    };
    pass();
    const long before = bench::AllocationCount();
    for (auto _ : state) pass();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = kGoalMicroseconds;
    // What one pass builds: 36 vertices a panel, ten times that with the shadow and its outline.
    double vertices = 0;
    for (OmbrelUI::UISprite* sprite : sprites) vertices += static_cast<double>(sprite->mesh()->vertices().size());
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_NineSliceGeometryPass)->Unit(benchmark::kMicrosecond);

}  // namespace
