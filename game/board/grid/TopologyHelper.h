// Sets of tiles in geometric shapes around an origin (rays, rows, zig-zag columns, hexagonal circles) for the power patterns.
#pragma once

#include "game/board/grid/Direction.h"
#include "game/board/grid/Tile.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

namespace board {

// Filled by shape calls for one pattern, read, then dropped. Shapes walk tile neighbours, so they
// never leave the grid; pieces and disabled tiles play no part. Tiles are only ever added and
// come back in the order of their first addition. The tiles' board must outlive the helper.
class TopologyHelper {
public:
    struct DistanceTile {
        Tile tile;
        float distance = 0.0f;
    };
    using DistanceFunction = std::function<float(const Tile&, const Tile&)>;

    // Ignores Tile::Invalid and tiles already present.
    void AddTile(const Tile& tile);
    // At most `distance` tiles from the origin on (origin included); to the grid's edge when
    // distance <= 0.
    void AddRay(const Tile& origin, Direction direction, int distance);
    // The origin's row, at most distance - 1 tiles to each side; the whole row when distance <= 0.
    void AddRow(const Tile& origin, int distance);
    // `height` rows: the origin's, then one above, one below, two above, ... where the grid allows.
    void AddRow(const Tile& origin, int height, int distance);
    // A zig-zag column rising from the origin over `height` more rows: single tiles in the
    // origin's row and every second row above, pairs in between.
    void AddColumn(const Tile& origin, int height);
    // `width` columns, added alternately right and left of the origin's.
    void AddColumn(const Tile& origin, int width, int height);
    // Every tile within `radius` neighbour steps; tiles already in the set are not expanded.
    void AddCircle(const Tile& center, int radius);

    const std::vector<Tile>& GetTiles() const { return tiles_; }
    bool Contains(const Tile& tile) const { return members_.count(tile.Index) != 0; }
    std::size_t Count() const { return tiles_.size(); }

    // A sorted copy; tiles that compare equal end in no defined order.
    template <typename Less>
    std::vector<Tile> GetSortedTiles(Less&& less) const {
        std::vector<Tile> sorted = tiles_;
        std::sort(sorted.begin(), sorted.end(), std::forward<Less>(less));
        return sorted;
    }

    // Smallest (largest) local x; near-equal x values prefer the tile whose y lies nearer
    // yPosition. Tile::Invalid when the set is empty.
    Tile GetLeftMostTile(float yPosition) const;
    Tile GetRightMostTile(float yPosition) const;
    // Lowest local y; Tile::Invalid when the set is empty.
    Tile GetBottomMostTile() const;

    // Between the tiles' local positions, in board units.
    static float Distance(const Tile& a, const Tile& b);
    std::vector<DistanceTile> GetDistanceTiles(const Tile& origin) const;
    std::vector<DistanceTile> GetDistanceTiles(const Tile& origin, const DistanceFunction& distance) const;
    // One list per row, rows in the order first met, tiles in set order.
    std::vector<std::vector<Tile>> GetRowTiles() const;

private:
    // The tile at the first place after sorting by horizontal position (sign +1 leftmost first).
    Tile ExtremeByX(float yPosition, float sign) const;

    std::vector<Tile> tiles_;
    std::unordered_set<int> members_;
};

}  // namespace board
