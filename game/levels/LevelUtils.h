// LevelUtils: whether a level holds pieces of a kind, read from the tiles as the level stores them
// (piece ids "Kind" or "Kind:Colour"), so it needs no piece classes.
#pragma once

#include "game/levels/assets/LevelAsset.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

class LevelUtils {
public:
    // The tiles a level places over its life (a boss level's stages, an endless level's blocks,
    // else its tiles) whose main piece matches. Without colours a tile matches by its kind's name;
    // with colours its id must be the kind with one of them, so an empty list matches nothing.
    // Attachments are not looked at.
    static std::vector<TileInfo> GetAllPiecesWithType(const LevelAsset& level, std::string_view kindName,
                                                      const std::optional<std::vector<std::string>>& colors = std::nullopt);
    // False for no level.
    static bool PieceWithTypeExist(const LevelAsset* level, std::string_view kindName,
                                   const std::optional<std::vector<std::string>>& colors = std::nullopt);
};

}  // namespace levels
