// Highlight dimming of sprite and skeletal pieces.
#include "game/board/pieces/PiecePresentation.h"
#include "game/board/pieces/PieceVisuals.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

namespace board {
namespace {

// Drives highlighting through fake sprite and skeleton tints that hold the last colour they were
// given, so a test can read back what the visuals wrote. Turning the highlight off is expected to
// halve the colour channels, and turning it on to bring them back to full. Sprites keep their own
// alpha through both changes, while a skeleton ends up opaque. A test wires the targets by hand
// before it toggles the highlight.
struct Sprite : engine::Behaviour, ISpriteTint {
    engine::Color Color() const override { return color; }
    void SetColor(engine::Color c) override {
        color = c;
        ++writes;
    }
    void SetSpriteName(const std::string&) override {}
    engine::Color color{1, 1, 1, 1};
    int writes = 0;
};

struct Skeleton : engine::Behaviour, ISkeletonTint {
    void SetSkeletonColor(engine::Color c) override { color = c; }
    bool Track0Playing() const override { return false; }
    float Track0EndTime() const override { return 0.0f; }
    void SetTrack0Time(float) override {}
    engine::Color color{1, 1, 1, 0.2f};
};

struct Nested : INestedTemplate {
    engine::GameObject* GetInstanceObject() override { return instance; }
    engine::GameObject* instance = nullptr;
};

class PieceVisualsTest : public ::testing::Test {
protected:
    // Members are constructed in declaration order, so the engine already exists when object_'s
    // initialiser creates a game object.
    engine::Engine engine_;
    engine::GameObject* object_ = engine::GameObject::Create("piece");
};

TEST_F(PieceVisualsTest, SpritesDimOnceAndKeepTheirAlpha) {
    auto* visuals = object_->AddComponent<PieceSpriteVisuals>();
    auto* main = object_->AddComponent<Sprite>();
    auto* extra = object_->AddComponent<Sprite>();
    extra->color.a = 0.3f;
    visuals->sprite = main;
    visuals->additionalSprites = {extra};

    visuals->SetHighlighted(false);
    // Repeating the same state must not write again: the count stays at 1 and red at 0.5, where a
    // second halving would give 0.25.
    visuals->SetHighlighted(false);
    EXPECT_EQ(main->writes, 1);
    EXPECT_FLOAT_EQ(main->color.r, 0.5f);
    EXPECT_FLOAT_EQ(extra->color.g, 0.5f);
    EXPECT_FLOAT_EQ(extra->color.a, 0.3f);

    visuals->SetHighlighted(true);
    EXPECT_FLOAT_EQ(main->color.b, 1.0f);
    EXPECT_FLOAT_EQ(extra->color.a, 0.3f);
}

TEST_F(PieceVisualsTest, SkeletonWithoutSpineStillTintsTheNestedOne) {
    auto* visuals = object_->AddComponent<PieceSpineVisuals>();
    engine::GameObject* instance = engine::GameObject::Create("kitten");
    engine::GameObject* bones = engine::GameObject::Create("bones");
    // The skeleton sits on a child, so the visuals have to search below the nested instance; they
    // are given no skeleton of their own.
    bones->transform()->SetParent(instance->transform(), false);
    auto* nestedSkeleton = bones->AddComponent<Skeleton>();
    Nested nested;
    nested.instance = instance;
    visuals->instantiator = &nested;

    visuals->SetHighlighted(false);
    EXPECT_FLOAT_EQ(nestedSkeleton->color.r, 0.5f);
    EXPECT_FLOAT_EQ(nestedSkeleton->color.a, 1.0f) << "a skeleton's alpha becomes 1";
    visuals->SetHighlighted(true);
    EXPECT_FLOAT_EQ(nestedSkeleton->color.r, 1.0f);
}

}  // namespace
}  // namespace board
