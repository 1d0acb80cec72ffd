// Level assets on disk: a JSON table whose "_type_" names the asset class, with the class's fields
// under their own names (see docs/level-format.md).
#pragma once

#include "game/levels/assets/LevelAsset.h"

#include <memory>
#include <string>
#include <string_view>

namespace levels {

struct LevelAssetLoad {
    // None when the file was refused.
    std::shared_ptr<LevelAssetBase> asset;
    // "<source>: <problem>" when refused, empty otherwise.
    std::string error;

    explicit operator bool() const { return asset != nullptr; }
};

// Checks the shape of the document: the class, required fields, value kinds and ranges, and
// whole rows in every tile list. Piece ids are checked against the piece database by the board's
// level check, which this library cannot see. Never throws for bad input.
LevelAssetLoad LevelAssetFromJsonText(std::string_view text, std::string_view sourceName);
LevelAssetLoad LevelAssetFromJson(const VantrelModules::JSON::JsonValue& document, std::string_view sourceName);
// Reads the file; a missing or unreadable file is refused like a broken one.
LevelAssetLoad LoadLevelAssetFile(const std::string& path);

// The document form of an asset: fields in declared order, "_type_" first.
VantrelModules::JSON::JsonValue LevelAssetToJson(const LevelAssetBase& asset);

// True for a tile count that ends at the end of a row (12, 23, 35, 46, ...) and fits the grid.
bool IsWholeRowsTileCount(std::size_t count);
// Tiles of the board's grid: 174 rows.
inline constexpr std::size_t kMaxLevelTiles = 2001;

}  // namespace levels
