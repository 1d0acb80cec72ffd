/*
 * Finds the tiles of a level whose main piece has a given kind and, if asked, one of the given
 * colours, by splitting the stored piece id at its first colon. The existence test runs the same
 * full search and only checks that something was found.
 */
#include "game/levels/LevelUtils.h"

#include <algorithm>

namespace levels {

namespace {

bool Matches(const TileElementInfo& piece, std::string_view kindName, const std::optional<std::vector<std::string>>& colors) {
    if (piece.IsEmpty()) return false;
    const std::string_view id = piece.id;
    const auto colon = id.find(':');
    const std::string_view kind = id.substr(0, colon);
    if (kind != kindName) return false;
    if (!colors) return true;
    // An id without a colon has no colour to compare, so "Kind" fails every colour list.
    if (colon == std::string_view::npos) return false;
    const std::string_view color = id.substr(colon + 1);
    return std::any_of(colors->begin(), colors->end(), [&](const std::string& wanted) { return wanted == color; });
}

}  // namespace

std::vector<TileInfo> LevelUtils::GetAllPiecesWithType(const LevelAsset& level, std::string_view kindName,
                                                       const std::optional<std::vector<std::string>>& colors) {
    std::vector<TileInfo> found;
    // AllTilesOf returns a copy, so moving tiles out of it leaves the level untouched.
    for (TileInfo& tile : AllTilesOf(level))
        if (Matches(tile.piece, kindName, colors)) found.push_back(std::move(tile));
    return found;
}

bool LevelUtils::PieceWithTypeExist(const LevelAsset* level, std::string_view kindName, const std::optional<std::vector<std::string>>& colors) {
    return level && !GetAllPiecesWithType(*level, kindName, colors).empty();
}

}  // namespace levels
