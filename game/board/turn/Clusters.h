// The two board searches the rules rest on: groups that pop together, and pieces that hang on nothing.
#pragma once

#include "game/board/grid/Tile.h"

#include <vector>

namespace board {

class Board;
class Piece;

struct ClusterHit {
    int tileIndex = -1;
    // Search depth at which the tile was first reached (0 for the origin); paces the pops.
    int step = 0;
    friend bool operator==(const ClusterHit&, const ClusterHit&) = default;
};

// Static searches sharing the level context's scratch sets: main thread only, not re-entrant.
struct Clusters {
    // Each origin's cluster when it has 3 entries or more, or grows from a rainbow piece; clusters
    // of several origins are not merged.
    static std::vector<ClusterHit> FindAllClusters(const std::vector<Tile>& originTiles);
    static std::vector<ClusterHit> FindClusterFromTile(const Tile& tile);
    // The same into the caller's lists, whose storage is reused (each simulated shot searches).
    static void FindAllClusters(const std::vector<Tile>& originTiles, std::vector<ClusterHit>& result);
    static void FindClusterFromTile(const Tile& tile, std::vector<ClusterHit>& cluster);
    // Adds a tile's whole ring of suitable neighbours before descending into them; each level
    // compares with its own tile's main piece.
    static void BuildClusterFromTile2(int tileIndex, Board& board, std::vector<ClusterHit>& cluster, int level, bool matchAny);
    static bool ClusterContainsTile(int tileIndex, const std::vector<ClusterHit>& cluster);
    static bool TileCanBeClustered(const Tile& tile, const Piece* p);
    static bool TileCanClusterFurther(const Tile& t);

    // Clouds whose occupied neighbours are all clouds (or that have none).
    static std::vector<int> FindUnattachedClouds(Board& board);
    // Every tile of every connected group that reaches neither the trimmed top row, nor a cloud,
    // nor a tile held by a propeller; groups in storage order of their first tile, breadth first.
    static std::vector<int> FindUnattachedTilesSemiOptimized(Board& board, const std::vector<int>& unattachedClouds);

    // Plain recursive flood fills, kept for tools.
    static void BuildClusterFromTile(int tileIndex, Board& board, std::vector<int>& cluster, bool matchAny);
    static void BuildClusterFromTileSemiOptimized(int tileIndex, Board& board, std::vector<int>& cluster, bool matchAny);
};

}  // namespace board
