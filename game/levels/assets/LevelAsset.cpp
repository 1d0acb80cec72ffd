// Tile lists of the level kinds.
#include "game/levels/assets/LevelAsset.h"

namespace levels {

// Compares the whole token, so "?3" gives 3 while "?" and "?5" give -1.
int LevelAsset::RandomGroupIndex(std::string_view color) {
    for (int k = 0; k < 5; ++k)
        if (color == RANDOM_GROUPS[k]) return k;
    return -1;
}

// Flattens the stages, so their boundaries and path types are lost: stages of 23 and 12 tiles give
// 35, the second starting at index 23.
std::vector<TileInfo> BossLevel::GetTiles() const {
    std::vector<TileInfo> result;
    for (const BossLevelStage& stage : bossLevelStages) result.insert(result.end(), stage.tiles.begin(), stage.tiles.end());
    return result;
}

std::vector<TileInfo> EndlessLevel::GetBlocksGroupTiles(const std::vector<EndlessLevelBlock>& blocks) {
    std::vector<TileInfo> result;
    for (const EndlessLevelBlock& block : blocks) result.insert(result.end(), block.tiles.begin(), block.tiles.end());
    return result;
}

std::vector<TileInfo> EndlessLevel::GetTiles() const {
    std::vector<TileInfo> result = GetBlocksGroupTiles(endlessLevelBlocksEasy);
    for (const auto* group : {&endlessLevelBlocksMedium, &endlessLevelBlocksHard}) {
        std::vector<TileInfo> more = GetBlocksGroupTiles(*group);
        result.insert(result.end(), more.begin(), more.end());
    }
    return result;
}

// The derived kinds are tested first because GetTiles is not virtual, and a boss or endless level
// reaching the last line would give only its base tile list. A new kind with tiles of its own
// needs a test here.
std::vector<TileInfo> AllTilesOf(const LevelAsset& level) {
    if (const auto* boss = dynamic_cast<const BossLevel*>(&level)) return boss->GetTiles();
    if (const auto* endless = dynamic_cast<const EndlessLevel*>(&level)) return endless->GetTiles();
    return level.tiles;
}

}  // namespace levels
