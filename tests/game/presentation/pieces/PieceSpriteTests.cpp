// Piece pictures: every shipped piece template shows a sprite of the default atlas through the
// board's sprite port, which forwards colours and keeps a picture the atlas cannot replace.
#include "game/presentation/pieces/PieceSprite.h"

#include "engine/scene/Engine.h"
#include "engine/storage/AssetJson.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PiecePresentation.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/text/UISprite.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace piecepresentation {
namespace {

using engine::Color;

class PieceSpriteTest : public ::testing::Test {
protected:
    PieceSpriteTest() {
        OmbrelUI::UIToolkitContext::Reset();
        engine.application().dataPath = BUBBLES_DATA_DIR;
        board::RegisterPieceClasses(engine.registry());
        RegisterPiecePictureComponents(engine.registry());
    }
    ~PieceSpriteTest() override { OmbrelUI::UIToolkitContext::Reset(); }

    engine::Engine engine;
};

TEST_F(PieceSpriteTest, EveryShippedPieceTemplateShowsAPictureOfTheDefaultAtlas) {
    int templates = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BUBBLES_DATA_DIR) + "/Templates/Pieces")) {
        const std::string name = "Pieces/" + entry.path().stem().string();
        ++templates;
        engine::GameObject* piece = engine.Instantiate(name);
        ASSERT_TRUE(piece) << name;
        piece->SetActive(true);
        auto* tint = piece->GetComponent<board::ISpriteTint>();
        ASSERT_TRUE(tint) << name;
        auto* picture = dynamic_cast<PieceSprite*>(tint);
        ASSERT_TRUE(picture) << name;
        auto* sprite = picture->Sprite();
        ASSERT_TRUE(sprite) << name;
        ASSERT_TRUE(sprite->Atlas()) << name;
        EXPECT_EQ(sprite->Atlas()->name(), "DefaultAtlas") << name;
        EXPECT_TRUE(sprite->Sprite()) << name << " shows " << sprite->SpriteName();
    }
    EXPECT_GT(templates, 0);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
    EXPECT_EQ(engine.console().count(engine::LogType::Warning), 0u);
}

TEST_F(PieceSpriteTest, TheBoardsPortReachesTheSprite) {
    engine::GameObject* piece = engine.Instantiate("Pieces/NormalPiece_Red");
    ASSERT_TRUE(piece);
    piece->SetActive(true);
    auto* tint = piece->GetComponent<board::ISpriteTint>();
    auto* sprite = piece->GetComponentInChildren<OmbrelUI::UISprite>();
    ASSERT_TRUE(tint && sprite);
    EXPECT_EQ(tint->Color(), sprite->Color());
    EXPECT_NE(tint->Color(), Color::white());

    tint->SetColor(Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(sprite->Color(), Color(0.5f, 0.5f, 0.5f, 0.25f));

    // A picture the atlas has replaces the bubble; one it lacks (a morph's colour) leaves it.
    tint->SetSpriteName("Star");
    EXPECT_EQ(sprite->SpriteName(), "Star");
    tint->SetSpriteName("MorphBlue");
    EXPECT_EQ(sprite->SpriteName(), "Star");
    EXPECT_TRUE(sprite->Sprite());

    engine.Step();
    ASSERT_TRUE(sprite->mesh());
    EXPECT_EQ(sprite->mesh()->vertices().size(), 4u);
}

TEST_F(PieceSpriteTest, WithoutASpriteThePortIsWhiteAndIgnoresCalls) {
    engine::GameObject* bare = engine.CreateGameObject("bare");
    auto* tint = bare->AddComponent<PieceSprite>();
    EXPECT_EQ(tint->Color(), Color::white());
    EXPECT_NO_THROW(tint->SetColor(Color(1, 0, 0, 1)));
    EXPECT_NO_THROW(tint->SetSpriteName("Bubble"));
    EXPECT_EQ(tint->Sprite(), nullptr);
}

}  // namespace
}  // namespace piecepresentation
