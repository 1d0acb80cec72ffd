// Tinters: a quad, a sprite and a skeleton take the level's tint colours when enabled, and nothing else changes.
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/Tinters.h"

#include "engine/scene/Engine.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/AssetJson.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"

#include <gtest/gtest.h>

namespace effects {
namespace {

using engine::Color;

// Checks that a tinter component copies the level's current tint to the widget or skeleton on its
// own object at the moment it is enabled. The colours live in LevelTintColors::Current(), which
// all the tests share, so SetUp writes known values and TearDown resets them to keep one test's
// colours out of the next. Quads and sprites take the UI tint and skeletons the separate spine
// tint. A later change of the level's colour reaches a widget only when its tinter is enabled
// again.
class Tinters : public ::testing::Test {
protected:
    void SetUp() override {
        LevelTintColors::Current().GameUITintColor = Color(0.5f, 0.25f, 1.0f, 1.0f);
        LevelTintColors::Current().GameSpineTintColor = Color(0.2f, 0.4f, 0.6f, 0.8f);
    }
    void TearDown() override { LevelTintColors::Reset(); }

    engine::Engine engine;
};

TEST_F(Tinters, QuadTakesTheUiTintWhenEnabled) {
    auto* object = engine.CreateGameObject("quad");
    auto* quad = object->AddComponent<OmbrelUI::UIResourceQuad>();
    // Adding the component enables it, so the tint is applied here without a SetEnabled call. The
    // widget is added first so that the tinter finds it.
    auto* tinter = object->AddComponent<UIResourceQuadTinter>();
    EXPECT_EQ(quad->Color(), Color(0.5f, 0.25f, 1.0f, 1.0f));

    // Enabling again picks up a colour the level has changed meanwhile.
    tinter->SetEnabled(false);
    LevelTintColors::Current().GameUITintColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
    tinter->SetEnabled(true);
    EXPECT_EQ(quad->Color(), Color(0.1f, 0.1f, 0.1f, 1.0f));
}

TEST_F(Tinters, SpriteTakesTheUiTintWhenEnabledAndKeepsItsPicture) {
    auto* object = engine.CreateGameObject("sprite");
    auto* sprite = object->AddComponent<OmbrelUI::UISprite>();
    sprite->SetSpriteName("Bubble");
    auto* tinter = object->AddComponent<UISpriteTinter>();
    EXPECT_EQ(sprite->Color(), Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(sprite->SpriteName(), "Bubble");
    tinter->SetEnabled(false);
    LevelTintColors::Current().GameUITintColor = Color(0.3f, 0.3f, 0.3f, 0.5f);
    // Neither disabling the tinter nor changing the level's colour touches the sprite: it keeps
    // the earlier tint until the next enable.
    EXPECT_EQ(sprite->Color(), Color(0.5f, 0.25f, 1.0f, 1.0f));
    tinter->SetEnabled(true);
    EXPECT_EQ(sprite->Color(), Color(0.3f, 0.3f, 0.3f, 0.5f));
}

TEST_F(Tinters, SkeletonTakesTheSpineTintWhenEnabled) {
    // One bone and no slots or animations is enough, because the tint is read back from the
    // skeleton's own colour.
    auto parsed = engine::AssetValue::Parse(R"({"bones": [{"name": "root"}], "animations": {}})");
    auto* animation = SkeletonAnimation::NewSkeletonAnimationGameObject(engine::SkeletonData::FromAsset(*parsed, "Tinted"));
    ASSERT_TRUE(animation->valid());
    animation->gameObject()->AddComponent<UISpineTinter>();
    EXPECT_EQ(animation->skeleton()->color(), Color(0.2f, 0.4f, 0.6f, 0.8f));
}

// Each tinter is enabled as it is added, so this covers the enable step on an object that has
// nothing to tint.
TEST_F(Tinters, ObjectsWithoutTheirWidgetOrSkeletonAreLeftAlone) {
    auto* object = engine.CreateGameObject("bare");
    EXPECT_NO_THROW(object->AddComponent<UIResourceQuadTinter>());
    EXPECT_NO_THROW(object->AddComponent<UISpineTinter>());
    EXPECT_NO_THROW(object->AddComponent<UISpriteTinter>());
}

}  // namespace
}  // namespace effects
