// Finding pieces of a kind in a level's tiles, boss stages and endless blocks included.
#include "game/levels/LevelUtils.h"

#include <gtest/gtest.h>

namespace levels {
namespace {

TileInfo Tile(std::string id, std::string attachment = {}) {
    TileInfo tile;
    tile.piece.id = std::move(id);
    if (!attachment.empty()) tile.attachments.push_back(TileElementInfo{std::move(attachment)});
    return tile;
}

using Colors = std::optional<std::vector<std::string>>;

TEST(LevelUtilsTest, MatchesByKindNameOrByKindAndColour) {
    LevelAsset plain;
    plain.tiles = {Tile("MinusPiece"), Tile("NormalPiece:Red"), Tile("NormalPiece:Blue"), Tile(""), Tile("LockPiece", "MinusPiece")};
    struct Case {
        const char* kind;
        Colors colors;
        std::size_t found;
    };
    for (const Case& c : {Case{"MinusPiece", std::nullopt, 1}, Case{"NormalPiece", std::nullopt, 2},
                          Case{"NormalPiece", Colors{{"Red", "Green"}}, 1}, Case{"NormalPiece", Colors{std::vector<std::string>{}}, 0},
                          Case{"MinusPiece", Colors{{"Red"}}, 0}, Case{"DeathPiece", std::nullopt, 0}, Case{"Normal", std::nullopt, 0}})
        EXPECT_EQ(LevelUtils::GetAllPiecesWithType(plain, c.kind, c.colors).size(), c.found) << c.kind;
    EXPECT_FALSE(LevelUtils::PieceWithTypeExist(nullptr, "MinusPiece"));
    EXPECT_TRUE(LevelUtils::PieceWithTypeExist(&plain, "MinusPiece"));
}

TEST(LevelUtilsTest, BossStagesAndEndlessBlocksAreSearched) {
    BossLevel boss;
    boss.tiles = {Tile("DeathPiece")};  // never placed, so never found
    boss.bossLevelStages = {BossLevelStage{{Tile("NormalPiece:Red")}}, BossLevelStage{{Tile("DeathPiece")}}};
    EXPECT_EQ(LevelUtils::GetAllPiecesWithType(boss, "DeathPiece").size(), 1u);

    EndlessLevel endless;
    endless.endlessLevelBlocksHard = {EndlessLevelBlock{{Tile("MinusPiece"), Tile("MinusPiece")}}};
    EXPECT_EQ(LevelUtils::GetAllPiecesWithType(endless, "MinusPiece").size(), 2u);
    EXPECT_FALSE(LevelUtils::PieceWithTypeExist(&endless, "DeathPiece"));
}

}  // namespace
}  // namespace levels
