// Piece pictures: every shipped piece template shows a sprite of the default atlas through the
// board's sprite port, which tints it by the piece's colour and keeps a picture the atlas cannot
// replace; each special kind has a picture of its own.
#include "game/presentation/pieces/PieceSprite.h"

#include "ShippedPiecesFixture.h"

#include "engine/scene/Engine.h"
#include "engine/storage/AssetJson.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/board/pieces/PieceVisuals.h"
#include "game/presentation/pieces/PieceSkeleton.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/text/UISprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>

namespace piecepresentation {
namespace {

using engine::Color;

class PieceSpriteTest : public testing::ShippedPiecesTest {};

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

TEST_F(PieceSpriteTest, TheBoardsPortReachesTheSpriteTintedByThePiecesColour) {
    engine::GameObject* piece = engine.Instantiate("Pieces/NormalPiece_Red");
    ASSERT_TRUE(piece);
    piece->SetActive(true);
    auto* tint = piece->GetComponent<board::ISpriteTint>();
    auto* sprite = piece->GetComponentInChildren<OmbrelUI::UISprite>();
    ASSERT_TRUE(tint && sprite);
    const Color red = *PieceSprite::ColourTint("Red");

    // The board's white (a spawn) shows the colour; its grey dims it, its alpha fades it.
    tint->SetColor(Color::white());
    EXPECT_EQ(tint->Color(), Color::white());
    EXPECT_EQ(sprite->Color(), red);
    tint->SetColor(Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(tint->Color(), Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(sprite->Color(), Color(red.r * 0.5f, red.g * 0.5f, red.b * 0.5f, 0.25f));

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

// The colours a player tells apart, and the special kinds each with a picture of its own.
TEST_F(PieceSpriteTest, EachColourHasItsOwnTintAndEachSpecialKindItsOwnPicture) {
    const char* colours[] = {"Red", "Blue", "Green", "Yellow", "Purple"};
    for (const char* a : colours)
        for (const char* b : colours) {
            if (a == b) continue;
            const Color x = *PieceSprite::ColourTint(a), y = *PieceSprite::ColourTint(b);
            EXPECT_GT(std::fabs(x.r - y.r) + std::fabs(x.g - y.g) + std::fabs(x.b - y.b), 0.3f) << a << " and " << b;
        }
    EXPECT_FALSE(PieceSprite::ColourTint(""));

    std::map<std::string, std::string> pictureOfKind;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BUBBLES_DATA_DIR) + "/Templates/Pieces")) {
        const std::string file = entry.path().stem().string();
        engine::GameObject* piece = engine.Instantiate("Pieces/" + file);
        ASSERT_TRUE(piece) << file;
        const std::string kind = file.substr(0, file.find('_'));
        const std::string picture = piece->GetComponentInChildren<OmbrelUI::UISprite>(true)->SpriteName();
        // The coloured variants of a kind share its picture.
        const auto [known, added] = pictureOfKind.emplace(kind, picture);
        EXPECT_EQ(known->second, picture) << file;
    }
    std::map<std::string, std::string> kindOfPicture;
    for (const auto& [kind, picture] : pictureOfKind) {
        EXPECT_EQ(picture, kind == "NormalPiece" ? "Bubble" : kind);
        EXPECT_TRUE(kindOfPicture.emplace(picture, kind).second) << kind << " and " << kindOfPicture[picture] << " share " << picture;
    }
    EXPECT_GE(pictureOfKind.size(), 25u);
}

TEST_F(PieceSpriteTest, WithoutASpriteThePortIsWhiteAndIgnoresCalls) {
    engine::GameObject* bare = engine.CreateGameObject("bare");
    auto* tint = bare->AddComponent<PieceSprite>();
    EXPECT_EQ(tint->Color(), Color::white());
    EXPECT_NO_THROW(tint->SetColor(Color(1, 0, 0, 1)));
    EXPECT_NO_THROW(tint->SetSpriteName("Bubble"));
    EXPECT_EQ(tint->Sprite(), nullptr);
}

// Super aim dims the pieces it does not aim at: each shipped piece carries visuals that reach its
// own picture, the sprite's or, for the pieces drawn by a skeleton, the skeleton's.
TEST_F(PieceSpriteTest, EveryShippedPieceDimsItsPictureWhenItLosesTheHighlight) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BUBBLES_DATA_DIR) + "/Templates/Pieces")) {
        const std::string name = "Pieces/" + entry.path().stem().string();
        SCOPED_TRACE(name);
        engine::GameObject* piece = engine.Instantiate(name);
        ASSERT_TRUE(piece);
        piece->SetActive(true);
        auto* visuals = piece->GetComponent<board::PieceVisuals>();
        ASSERT_TRUE(visuals);
        std::function<Color()> shown;
        if (auto* sprites = dynamic_cast<board::PieceSpriteVisuals*>(visuals)) {
            ASSERT_EQ(sprites->sprite, piece->GetComponent<board::ISpriteTint>());
            shown = [tint = sprites->sprite] { return tint->Color(); };
        } else {
            auto* spine = dynamic_cast<board::PieceSpineVisuals*>(visuals);
            ASSERT_TRUE(spine && spine->spine);
            auto* skeleton = dynamic_cast<PieceSkeleton*>(spine->spine);
            ASSERT_TRUE(skeleton && skeleton->skeleton());
            shown = [skeleton] { return skeleton->skeleton()->color(); };
        }
        visuals->SetHighlighted(false);
        EXPECT_FLOAT_EQ(shown().r, 0.5f);
        EXPECT_FLOAT_EQ(shown().b, 0.5f);
        EXPECT_FLOAT_EQ(shown().a, 1.0f);
        visuals->SetHighlighted(true);
        EXPECT_FLOAT_EQ(shown().g, 1.0f);
    }
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace piecepresentation
