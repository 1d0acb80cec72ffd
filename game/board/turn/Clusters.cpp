// Cluster and floater searches over the board's tiles.
#include "game/board/turn/Clusters.h"

#include "engine/scene/ObjectCast.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/setup/GameBoard.h"

#include <algorithm>

namespace board {

namespace {

TileSet& IgnoreTiles() { return LevelContext::Current().ignoreTiles; }

template <typename Flag>
bool AnyPieceAnswers(const Tile& tile, Flag flag) {
    for (const Piece* p : tile.Pieces())
        if (const auto* fw = engine::ObjectCast<FWPiece>(p); fw && (fw->*flag)()) return true;
    return false;
}

// Beehives cluster with every neighbour like rainbows; their class comes with the beehive.
bool ClustersWithAnything(const Piece* p) {
    return engine::ObjectCast<RainbowPiece>(p) || (p && p->TypeName() == "BeehivePiece");
}

// b's colour is read only when a has one.
bool SameColour(const Piece* a, const Piece* b) {
    const MatchFlag& colour = a->MatchFlag();
    return !colour.IsEmpty() && colour == b->MatchFlag();
}

}  // namespace

bool Clusters::TileCanBeClustered(const Tile& tile, const Piece* p) {
    if (AnyPieceAnswers(tile, &FWPiece::PreventClustering)) return false;
    if (ClustersWithAnything(p)) return true;
    const Piece* main = tile.Piece();
    return p && main && SameColour(p, main);
}

bool Clusters::TileCanClusterFurther(const Tile& t) { return !AnyPieceAnswers(t, &FWPiece::PreventFurtherClustering); }

bool Clusters::ClusterContainsTile(int tileIndex, const std::vector<ClusterHit>& cluster) {
    return std::any_of(cluster.begin(), cluster.end(), [tileIndex](const ClusterHit& h) { return h.tileIndex == tileIndex; });
}

std::vector<ClusterHit> Clusters::FindClusterFromTile(const Tile& tile) {
    std::vector<ClusterHit> cluster;
    FindClusterFromTile(tile, cluster);
    return cluster;
}

void Clusters::FindClusterFromTile(const Tile& tile, std::vector<ClusterHit>& cluster) {
    cluster.clear();
    if (!tile.Board() || !tile.Piece()) return;
    IgnoreTiles().clear();
    cluster.push_back(ClusterHit{tile.Index, 0});
    BuildClusterFromTile2(tile.Index, *tile.Board(), cluster, 1, false);
}

void Clusters::BuildClusterFromTile2(int tileIndex, Board& board, std::vector<ClusterHit>& cluster, int level, bool matchAny) {
    const Tile current = board.GetTile(tileIndex);
    const Piece* reference = current.Piece();
    // TileCanBeClustered against the reference, whose part is read once for the whole ring.
    const bool joinsAnything = !matchAny && ClustersWithAnything(reference);
    // Read in place: the search changes no piece.
    const MatchFlag* colour = !matchAny && !joinsAnything && reference ? &reference->MatchFlag() : nullptr;
    const auto canJoin = [&](const Tile& n, const Piece* main) {
        if (AnyPieceAnswers(n, &FWPiece::PreventClustering)) return false;
        return joinsAnything || (colour && !colour->IsEmpty() && *colour == main->MatchFlag());
    };
    auto& ignore = IgnoreTiles();
    FixedList<int, 6> descend;
    for (const Tile& n : current.GetNeighbours()) {
        const Piece* main = n.Piece();
        if (!main || ClusterContainsTile(n.Index, cluster) || ignore.count(n.Index)) continue;
        if (!matchAny && !canJoin(n, main)) continue;
        cluster.push_back(ClusterHit{n.Index, level});
        ignore.insert(current.Index);
        if (TileCanClusterFurther(n)) descend.push_back(n.Index);
    }
    for (int index : descend) BuildClusterFromTile2(index, board, cluster, level + 1, matchAny);
}

std::vector<ClusterHit> Clusters::FindAllClusters(const std::vector<Tile>& originTiles) {
    std::vector<ClusterHit> result;
    FindAllClusters(originTiles, result);
    return result;
}

void Clusters::FindAllClusters(const std::vector<Tile>& originTiles, std::vector<ClusterHit>& result) {
    result.clear();
    // One origin's cluster at a time, in storage kept for the thread's next search.
    thread_local std::vector<ClusterHit> found;
    for (const Tile& origin : originTiles) {
        FindClusterFromTile(origin, found);
        if (found.size() >= 3 || engine::ObjectCast<RainbowPiece>(origin.Piece()))
            result.insert(result.end(), found.begin(), found.end());
    }
}

std::vector<int> Clusters::FindUnattachedClouds(Board& board) {
    IgnoreTiles().clear();
    std::vector<int> clouds;
    for (const Tile& tile : board.GetOccupiedTiles()) {
        if (!engine::ObjectCast<CloudPiece>(tile.Piece())) continue;
        bool attached = false;
        for (const Tile& n : tile.GetNeighbours())
            if (n.Piece() && !engine::ObjectCast<CloudPiece>(n.Piece())) attached = true;
        if (!attached) clouds.push_back(tile.Index);
    }
    return clouds;
}

std::vector<int> Clusters::FindUnattachedTilesSemiOptimized(Board& board, const std::vector<int>& unattachedClouds) {
    std::vector<int> result;
    auto& ignore = IgnoreTiles();
    ignore.clear();
    ignore.insert(unattachedClouds.begin(), unattachedClouds.end());
    // Only the game board knows its top row; the boss board answers false for every tile.
    const auto* gameBoard = engine::ObjectCast<GameBoard>(&board);
    // Storage kept for the thread's next search, like the cluster search's.
    thread_local std::vector<int> group;
    auto& seen = LevelContext::Current().groupTiles;
    for (int start : board.GetOccupiedTilesIndexes()) {
        if (ignore.count(start)) continue;
        group.assign(1, start);
        seen.clear();
        seen.insert(start);
        bool attached = false;
        for (std::size_t i = 0; i < group.size(); ++i) {
            const Tile c = board.GetTile(group[i]);
            // Once one tile holds the group, the rest of it is walked only to be listed.
            if (!attached)
                attached = (gameBoard && gameBoard->TileIndexIsAtTop(c.Index)) || engine::ObjectCast<CloudPiece>(c.Piece()) ||
                           (c.Pieces().size() > 1 && c.FindPiece<PropellerPiece>());
            // Seen first: most neighbours are, and they need no look at the board.
            for (int g : c.GetNeighbourIndexes()) {
                if (seen.contains(g) || !board.IsTileOccupied(g)) continue;
                seen.insert(g);
                group.push_back(g);
            }
        }
        // The group lists exactly the tiles seen.
        ignore.insert(group.begin(), group.end());
        if (!attached) result.insert(result.end(), group.begin(), group.end());
    }
    return result;
}

namespace {

// The flood fills' step into a tile: its main piece when the fill takes the tile, else none.
const Piece* EnterTile(int tileIndex, Board& board, std::vector<int>& cluster) {
    const Piece* piece = board.GetPieceFromTile(tileIndex);
    auto& ignore = IgnoreTiles();
    if (!piece || std::find(cluster.begin(), cluster.end(), tileIndex) != cluster.end() || ignore.count(tileIndex)) return nullptr;
    cluster.push_back(tileIndex);
    ignore.insert(tileIndex);
    return piece;
}

}  // namespace

void Clusters::BuildClusterFromTile(int tileIndex, Board& board, std::vector<int>& cluster, bool matchAny) {
    const Piece* piece = EnterTile(tileIndex, board, cluster);
    if (!piece) return;
    for (const Tile& n : board.GetTile(tileIndex).GetNeighbours())
        if (n.Piece() && (matchAny || SameColour(n.Piece(), piece))) BuildClusterFromTile(n.Index, board, cluster, matchAny);
}

void Clusters::BuildClusterFromTileSemiOptimized(int tileIndex, Board& board, std::vector<int>& cluster, bool matchAny) {
    const Piece* piece = EnterTile(tileIndex, board, cluster);
    if (!piece) return;
    for (int n : board.GetTile(tileIndex).GetNeighbourIndexes()) {
        if (IgnoreTiles().count(n)) continue;
        const Piece* other = board.GetPieceFromTile(n);
        if (other && (matchAny || SameColour(other, piece))) BuildClusterFromTileSemiOptimized(n, board, cluster, matchAny);
    }
}

}  // namespace board
