// The level data shared by every playable level: tiles with their pieces, moves, stars, spawns.
#pragma once

#include "runtime/json/JsonValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace levels {

// One piece of a tile. `id` is a piece id in its text form ("NormalPiece:Red", "LockPiece",
// "NormalPiece:?1"); the board parses it, since the piece classes live above this library.
struct TileElementInfo {
    std::string id;
    int amount = 0;
    int direction = 0;

    bool IsEmpty() const { return id.empty(); }
    friend bool operator==(const TileElementInfo&, const TileElementInfo&) = default;
};

struct TileInfo {
    TileElementInfo piece;
    std::vector<TileElementInfo> attachments;

    // Copies the piece and gives this tile its own copy of the source's attachments.
    void CopyFrom(const TileInfo& source);
    friend bool operator==(const TileInfo&, const TileInfo&) = default;
};

struct HardLevelParameters {
    int moves = 0;
    int overrideCharge = 0;
    int hardBeehiveCharge = 10;
    std::vector<int> starThresholds{500, 1000, 2000};
    std::vector<std::string> enabledPowerupColors;
};

struct SpawnInfo {
    std::string id;
    double chance = 1.0;
    int maxObjects = 0;
};

// The entry of a level collection; its hash is computed by the level databases.
class LevelCollectionEntry {
public:
    virtual ~LevelCollectionEntry() = default;
    std::string contentHash;
};

// How a level is played: from its own tile list, in boss stages, or in endless blocks. The session,
// the turn, the board set-up and the modules ask this instead of the asset's class.
enum class LevelKind { Plain, Boss, Endless };

// The base of playable levels and of placeholder entries.
class LevelAssetBase : public LevelCollectionEntry {
public:
    // The full name of the asset's run-time class, as "_type_" names it on disk.
    virtual std::string_view LevelType() const = 0;
    virtual LevelKind Kind() const { return LevelKind::Plain; }
};

// The kind of the asset; a session without an asset plays as a plain level.
inline LevelKind KindOf(const LevelAssetBase* asset) { return asset ? asset->Kind() : LevelKind::Plain; }

class PuzzleLevel : public LevelAssetBase {
public:
    // One entry per tile index from 0: 12 tiles on even rows, 11 on odd ones.
    std::vector<TileInfo> tiles;
    int moves = 0;
    HardLevelParameters hardLevelParameters;
    std::vector<int> starThresholds;
    std::vector<SpawnInfo> spawnInfos;

    // Tiles per row and per pair of rows of the board's grid.
    static constexpr int NumTilesX = 12;
    static constexpr int NumTilesInTwoRows = 2 * NumTilesX - 1;
};

// The game's level class; the game's level kinds derive from it.
class Level : public PuzzleLevel {};

}  // namespace levels
