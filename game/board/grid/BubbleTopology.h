// The offset-row hexagonal grid: long rows of NumX tiles alternate with short rows shifted half a tile right.
#pragma once

#include "game/board/grid/FixedList.h"
#include "game/board/grid/ITopology.h"

#include <vector>

namespace board {

class BubbleTopology : public ITopology {
public:
    static constexpr Direction Right{0};
    static constexpr Direction RightUp{60};
    static constexpr Direction LeftUp{120};
    static constexpr Direction Left{180};
    static constexpr Direction LeftDown{240};
    static constexpr Direction RightDown{300};

    // Vertical distance between adjacent row centres, in horizontal spacings (sqrt(3)/2).
    static constexpr float LINE_DIST_FACTOR = 0.8660254f;

    // Offsets added to the origin's coordinate, by row parity (0 even, 1 odd) and Value / 60.
    static constexpr Coord NeighboorLookup[2][6] = {
        {{1, 0}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}},
        {{1, 0}, {1, -1}, {0, -1}, {-1, 0}, {0, 1}, {1, 1}},
    };

    BubbleTopology(int numx, int numy, float tileRadius);

    // A grid just tall enough that index total - 1 lies in its last (complete) row.
    static BubbleTopology CreateFromTotal(int numx, int total, float tileRadius);

    int NumX() const { return numX_; }
    int NumY() const { return numY_; }
    float TileRadius() const { return tileRadius_; }
    int NumTilesInTwoRows() const { return 2 * numX_ - 1; }

    // No range check: off-grid input gives whatever the formula gives.
    int GetIndexFromCoord(Coord c) const override;
    int GetIndexFromCoord(int x, int y) const { return GetIndexFromCoord(Coord(x, y)); }
    Coord GetCoordFromIndex(int index) const override;
    // Throws std::out_of_range for a direction outside 0..359.
    int GetNeighbourIndex(int originIndex, Direction dir) const override;
    engine::Vector2 GetPositionFromTile(int index) const override;
    engine::Vector2 GetPositionFromCoord(Coord c) const;
    // Rounds halves to even, row first; a coordinate that does not fit 32 bits becomes INT_MIN.
    Coord GetCoordFromPosition(engine::Vector2 p) const;
    int GetTileFromPosition(engine::Vector2 p) const { return GetIndexFromCoord(GetCoordFromPosition(p)); }
    int Count() const override;
    Direction ApproximateFromAngle(float degrees) const override;
    std::array<Direction, 6> AllDirections() const override;

    // The generated frame: scaled by tileRadius, bottom row at height tileRadius, rows rising.
    // The list is built on first use and kept (main thread only).
    const std::vector<engine::Vector2>& Positions() const;
    // Throws std::out_of_range outside 0..Count()-1.
    engine::Vector2 Item(int i) const { return Positions().at(static_cast<std::size_t>(i)); }
    float TotalWidth() const { return tileRadius_ * static_cast<float>(numX_); }
    float TotalHeight() const { return tileRadius_ * (LINE_DIST_FACTOR * static_cast<float>(numY_ - 1) + 1.0f); }
    // The nearest entry closer than radius in the generated frame, or -1; ties keep the lower index.
    int GetClosest(engine::Vector2 p, float radius) const;

    // Neighbours in AllDirections order, leaving out those off the grid.
    FixedList<int, 6> AllValidNeighbours(int originIndex) const override;

private:
    // Grids up to this many tiles keep a table of their neighbours.
    static constexpr int kMaxTabledTiles = 1 << 16;

    int ComputeNeighbourIndex(int originIndex, int slot) const;

    int numX_;
    int numY_;
    float tileRadius_;
    mutable std::vector<engine::Vector2> tilePositions_;
    // Six entries per tile, in AllDirections order, -1 off the grid; made with the grid.
    std::vector<int> neighbours_;
    // The same without the -1 entries, so a neighbour query is a plain copy.
    std::vector<FixedList<int, 6>> validNeighbours_;
};

}  // namespace board
