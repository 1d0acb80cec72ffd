// The scrolling texture: its offset grows with time on the material it shares.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "engine/rendering/Mesh.h"
#include "game/story/decorations/ScrollingResourceQuad.h"

namespace story::testing {
namespace {

// Runs a scrolling quad with and without a material. The offset is speed times time, and where
// there is a material it is written to the shared one, so others drawn with it scroll along.
class ScrollingResourceQuadTest : public DecorationTest {};

TEST_F(ScrollingResourceQuadTest, ScrollsTheSharedMaterialForEveryoneDrawnWithIt) {
    auto water = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    engine::GameObject* river = Make("river");
    river->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(water);
    // The pond has no scroller of its own; it moves only because it holds the same material as the
    // river.
    engine::GameObject* pond = Make("pond");
    pond->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(water);
    auto* scroll = river->AddComponent<ScrollingResourceQuad>();
    scroll->scrollSpeed = {0.5f, -0.25f};

    // Two frames of half a second add up to one, so the offset ends equal to the speed.
    engine_.Step(0.5f);
    engine_.Step(0.5f);
    EXPECT_EQ(scroll->material(), water);
    EXPECT_EQ(scroll->scrollOffset, engine::Vector2(0.5f, -0.25f));
    EXPECT_EQ(water->GetTextureOffset("_MainTex"), engine::Vector2(0.5f, -0.25f));
    EXPECT_EQ(pond->GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTextureOffset(), engine::Vector2(0.5f, -0.25f));
}

TEST_F(ScrollingResourceQuadTest, WithoutAMaterialOnlyItsOffsetMoves) {
    engine::GameObject* bare = Make("bare");
    // There is no renderer here at all: material() is null, yet the offset still grows, 1 * 0.25 s
    // = 0.25.
    auto* scroll = bare->AddComponent<ScrollingResourceQuad>();
    scroll->scrollSpeed = {1.0f, 0.0f};
    engine_.Step(0.25f);
    EXPECT_EQ(scroll->material(), nullptr);
    EXPECT_EQ(scroll->scrollOffset, engine::Vector2(0.25f, 0.0f));
}

}  // namespace
}  // namespace story::testing
