// The game's level asset classes: plain levels, boss levels in stages, endless levels in blocks,
// and the placeholder entries of a level collection.
#pragma once

#include "game/levels/assets/PuzzleLevel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

class LevelAsset : public Level {
public:
    // Colour placeholders of the tile list, filled in by the board set-up.
    static constexpr std::string_view RANDOM_COLOR = "?";
    static constexpr std::string_view RANDOM_GROUPS[5] = {"?0", "?1", "?2", "?3", "?4"};

    // The tutorial's own data, decoded by the tutorial (which lives above this library); none
    // when the file has no steps.
    VantrelModules::JSON::ArrayListPtr tutorialSteps;
    std::optional<std::vector<std::string>> firstPieces;
    bool spawnExistingColorsOnly = false;
    int amountOfOneTurnBoosters = 0;
    bool enableOneTurnBoosterShield = false;
    bool enableOneTurnBoosterSuperaim = false;
    bool enableOneTurnBoosterSuperqueue = false;
    std::optional<std::vector<std::string>> enabledPowerupColors;
    int overrideChargeAmount = 0;
    int beehiveCharge = 10;
    bool beehiveUseAllowed = true;
    bool beehiveAbTest = false;

    std::string_view LevelType() const override { return "LevelAsset"; }
    bool IsTutorial() const { return tutorialSteps && !tutorialSteps->empty(); }

    // The group index of a colour token ("?0" gives 0), or -1.
    static int RandomGroupIndex(std::string_view color);
    // "?" or one of the group tokens.
    static bool IsColorToken(std::string_view color) { return color == RANDOM_COLOR || RandomGroupIndex(color) >= 0; }
};

enum class BossPathType : int { CIRCLE = 0, BACK_AND_FORTH = 1 };

struct BossLevelStage {
    std::vector<TileInfo> tiles;
    BossPathType bossPathType = BossPathType::CIRCLE;
};

// Its own tile list is never placed; the stages are, one at a time.
class BossLevel : public LevelAsset {
public:
    std::vector<BossLevelStage> bossLevelStages;

    std::string_view LevelType() const override { return "BossLevel"; }
    LevelKind Kind() const override { return LevelKind::Boss; }
    // The tiles of every stage, stage after stage.
    std::vector<TileInfo> GetTiles() const;
};

struct EndlessLevelBlock {
    std::vector<TileInfo> tiles;
};

class EndlessLevel : public LevelAsset {
public:
    std::vector<EndlessLevelBlock> endlessLevelBlocksEasy;
    std::vector<EndlessLevelBlock> endlessLevelBlocksMedium;
    std::vector<EndlessLevelBlock> endlessLevelBlocksHard;

    std::string_view LevelType() const override { return "EndlessLevel"; }
    LevelKind Kind() const override { return LevelKind::Endless; }
    // Every easy block in order, then every medium block, then every hard block.
    std::vector<TileInfo> GetTiles() const;
    static std::vector<TileInfo> GetBlocksGroupTiles(const std::vector<EndlessLevelBlock>& blocks);
};

class DummyLevelAsset : public LevelAssetBase {
public:
    std::string_view LevelType() const override { return "DummyLevelAsset"; }
};

class RewardLevelAsset : public LevelAssetBase {
public:
    std::string_view LevelType() const override { return "RewardLevelAsset"; }
};

// The tiles a level places over its life: a boss level's stages, an endless level's blocks,
// otherwise its own tile list.
std::vector<TileInfo> AllTilesOf(const LevelAsset& level);

}  // namespace levels
