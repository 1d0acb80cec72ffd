// Index, coordinate, neighbour and direction arithmetic of the hexagonal grid.
#include "game/board/grid/BubbleTopology.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace board {

// Checks one shared 12-column grid, whose rows hold 12 and 11 tiles by turns, against hand-worked
// values and through round trips between index, coordinate and position. Tests that depend on
// where a grid ends, or on its generated tile positions, build further grids of their own. The
// shared grid is constant, so no test depends on another having run. The printing function gives
// gtest readable coordinates for its failure messages; gtest finds it through the argument's type,
// so it stands in namespace board and not in the anonymous one below.
void PrintTo(Coord c, std::ostream* os) { *os << c.ToString(); }

namespace {

// The total is rounded up to whole rows: 86 pairs of rows take 1978 tiles, row 172 takes 12, and
// the 9 left over open row 173, which is filled to 11. That makes 174 rows and 2001 tiles, indices
// 0 to 2000.
const BubbleTopology kGrid = BubbleTopology::CreateFromTotal(12, 1999, 1.0f);

TEST(BubbleTopology, IndexAndCoordConvertBothWays) {
    struct Case { int index; Coord coord; };
    // Index 61 is 2 * 23 for rows 0 to 3, 12 for row 4 and 3 along row 5.
    const Case cases[] = {{0, {0, 0}}, {11, {11, 0}}, {12, {0, 1}}, {22, {10, 1}},
                          {23, {0, 2}}, {61, {3, 5}}, {2000, {10, 173}}};
    for (const Case& c : cases) {
        EXPECT_EQ(kGrid.GetCoordFromIndex(c.index), c.coord) << c.index;
        EXPECT_EQ(kGrid.GetIndexFromCoord(c.coord), c.index) << c.coord.ToString();
    }
    EXPECT_EQ(kGrid.NumTilesInTwoRows(), 23);
    for (int i = 0; i < kGrid.Count(); ++i) ASSERT_EQ(kGrid.GetIndexFromCoord(kGrid.GetCoordFromIndex(i)), i);
}

TEST(BubbleTopology, CreateFromTotalCompletesTheLastRow) {
    struct Case { int total; int rows; int count; };
    // The 13th tile opens row 1, which is then filled to its 11 tiles: 12 + 11 = 23.
    const Case cases[] = {{12, 1, 12}, {13, 2, 23}, {1999, 174, 2001}};
    for (const Case& c : cases) {
        const auto grid = BubbleTopology::CreateFromTotal(12, c.total, 1.0f);
        EXPECT_EQ(grid.NumY(), c.rows) << c.total;
        EXPECT_EQ(grid.Count(), c.count) << c.total;
    }
}

TEST(BubbleTopology, NeighbourInEachDirection) {
    using T = BubbleTopology;
    struct Case { int origin; Direction dir; int expected; };
    // -1 means no neighbour. Consecutive indices need not touch: 12 follows 11 but starts the next
    // row, so 11 has nothing to its right. Row 1 sits half a tile to the right, so 12 touches both
    // 0 and 1 above it.
    const Case cases[] = {
        {0, T::Left, -1},      {0, T::LeftUp, -1},     {0, T::RightUp, -1},  {0, T::LeftDown, -1},
        {0, T::Right, 1},      {0, T::RightDown, 12},  {11, T::Right, -1},   {11, T::RightDown, -1},
        {11, T::LeftDown, 22}, {12, T::LeftUp, 0},     {12, T::RightUp, 1},  {12, T::LeftDown, 23},
        {12, T::RightDown, 24}, {12, T::Left, -1},     {1990, T::LeftDown, -1}, {1990, T::RightDown, -1},
        {5, T::LeftUp, -1},    {5, T::RightUp, -1},
        // Any value inside a 60-degree band acts as that band's direction.
        {0, Direction(59), 1}, {0, Direction(359), 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kGrid.GetNeighbourIndex(c.origin, c.dir), c.expected) << c.origin << " dir " << c.dir.Value;
}

TEST(BubbleTopology, AllValidNeighboursKeepsDirectionOrder) {
    const auto inner = kGrid.AllValidNeighbours(61);
    // The order is by angle, from Right at 0 in steps of 60. Tile 61 is (3,5), and an odd row
    // touches columns x and x + 1 of the rows beside it: row 4 starts at 46 and gives 50 and 49,
    // row 6 starts at 69 and gives 72 and 73.
    EXPECT_EQ(std::vector<int>(inner.begin(), inner.end()), (std::vector<int>{62, 50, 49, 60, 72, 73}));
    const auto corner = kGrid.AllValidNeighbours(0);
    // Directions without a tile are left out, not reported as -1.
    EXPECT_EQ(std::vector<int>(corner.begin(), corner.end()), (std::vector<int>{1, 12}));
}

// The level grid answers from its neighbour table; a grid too big for one computes every answer.
// Both must agree wherever their rows are alike, and origins off the table are still computed.
TEST(BubbleTopology, TabledNeighboursMatchTheComputedOnes) {
    const BubbleTopology level = BubbleTopology::CreateFromTotal(12, 2001, 1.0f);
    const BubbleTopology huge(12, 20000, 1.0f);
    const int lastRowStart = level.GetIndexFromCoord(Coord(0, level.NumY() - 1));
    // Stops before row 173, where the taller grid has a row below and this one has none.
    for (int index = 0; index < lastRowStart; ++index) {
        const auto a = level.AllValidNeighbours(index);
        const auto b = huge.AllValidNeighbours(index);
        ASSERT_EQ(std::vector<int>(a.begin(), a.end()), std::vector<int>(b.begin(), b.end())) << index;
        for (Direction d : level.AllDirections())
            ASSERT_EQ(level.GetNeighbourIndex(index, d), huge.GetNeighbourIndex(index, d)) << index << " dir " << d.Value;
    }
    // The last row has nothing below it.
    EXPECT_EQ(level.GetNeighbourIndex(level.Count() - 1, BubbleTopology::LeftDown), -1);
    // Tile 2000 is (10,173); row 174 starts at 2001, so its lower left neighbour is 2011.
    EXPECT_EQ(huge.GetNeighbourIndex(level.Count() - 1, BubbleTopology::LeftDown), level.Count() + 10);
    // Past the grid's end an index reads as a tile of a further row, as the formula gives.
    EXPECT_EQ(level.GetNeighbourIndex(level.Count(), BubbleTopology::Right), -1);
    EXPECT_EQ(level.GetNeighbourIndex(-1, BubbleTopology::Right), huge.GetNeighbourIndex(-1, BubbleTopology::Right));
}

TEST(BubbleTopology, DirectionOutsideTheTableThrows) {
    // Directions are not wrapped: 360 is refused, not read as Right.
    EXPECT_THROW(kGrid.GetNeighbourIndex(0, Direction(360)), std::out_of_range);
    EXPECT_THROW(kGrid.GetNeighbourIndex(0, Direction(-1)), std::out_of_range);
}

TEST(BubbleTopology, ApproximateFromAngleUsesPlainDifference) {
    struct Case { float degrees; int expected; };
    // 350 is 50 away from 300 but 350 away from 0, since the distance is not taken round the
    // circle. -10 must give the same answer as 350. A tie goes to the smaller direction: 30 gives
    // 0 and 90 gives 60.
    const Case cases[] = {{350, 300}, {-10, 300}, {30, 0}, {90, 60}, {270, 240}, {0, 0}, {181, 180}};
    for (const Case& c : cases) EXPECT_EQ(kGrid.ApproximateFromAngle(c.degrees).Value, c.expected) << c.degrees;
}

TEST(BubbleTopology, DirectionsAndCoords) {
    EXPECT_EQ(BubbleTopology::RightDown.Opposite(), BubbleTopology::LeftUp);
    EXPECT_EQ(BubbleTopology::Right.Opposite(), BubbleTopology::Left);
    EXPECT_EQ(BubbleTopology::LeftDown.Opposite(), BubbleTopology::RightUp);
    const auto all = kGrid.AllDirections();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(all[i].Value, 60 * i);
    EXPECT_EQ(Coord(3, 5).ToString(), "[3,5]");
    EXPECT_EQ(Coord(3, 5) + Coord(1, -2), Coord(4, 3));
    EXPECT_EQ(Coord(3, 5) - Coord(1, -2), Coord(2, 7));
}

TEST(BubbleTopology, PositionsInGridUnits) {
    const engine::Vector2 p = kGrid.GetPositionFromCoord(Coord(0, 1));
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, -0.8660254f);
    EXPECT_FLOAT_EQ(kGrid.GetPositionFromTile(61).x, 3.5f);
    EXPECT_FLOAT_EQ(kGrid.GetPositionFromCoord(Coord(2, -1)).x, 2.5f);  // negative odd rows shift too

    struct Case { engine::Vector2 p; Coord expected; };
    // Halves round to the even number: 1.5 and 2.5 both give 2. In row 1 the half-tile shift comes
    // off first, so x = 1.0 becomes 0.5 and then 0. In the last case the row is -2.5, which
    // becomes -2.
    const Case cases[] = {
        {{1.5f, 0.0f}, {2, 0}},  {{2.5f, 0.0f}, {2, 0}}, {{-2.5f, 0.0f}, {-2, 0}},
        {{1.0f, -0.8660254f}, {0, 1}}, {{3.0f, 2.5f * 0.8660254f}, {3, -2}},
    };
    for (const Case& c : cases) EXPECT_EQ(kGrid.GetCoordFromPosition(c.p), c.expected) << c.p.x << "," << c.p.y;
    for (int i = 0; i < kGrid.Count(); ++i)
        ASSERT_EQ(kGrid.GetTileFromPosition(kGrid.GetPositionFromTile(i)), i);

    const float inf = std::numeric_limits<float>::infinity();
    // Casting such a value straight to int is undefined in C++, so the result is pinned here.
    EXPECT_EQ(kGrid.GetCoordFromPosition({inf, 0.0f}).x, std::numeric_limits<int>::min());
    EXPECT_EQ(kGrid.GetCoordFromPosition({0.0f, inf}).y, std::numeric_limits<int>::min());
    EXPECT_EQ(kGrid.GetCoordFromPosition({std::nanf(""), 0.0f}).x, std::numeric_limits<int>::min());
}

TEST(BubbleTopology, GeneratedFrameAndClosest) {
    const BubbleTopology grid(12, 2, 1.0f);
    ASSERT_EQ(grid.Positions().size(), 23u);
    EXPECT_FLOAT_EQ(grid.Item(0).x, 0.0f);
    // Generated positions count y up from the bottom row, which lies at one spacing: 1 + 0.8660254
    // for row 0.
    EXPECT_FLOAT_EQ(grid.Item(0).y, 1.8660254f);
    EXPECT_FLOAT_EQ(grid.Item(12).x, 0.5f);
    EXPECT_FLOAT_EQ(grid.Item(12).y, 1.0f);
    EXPECT_THROW(grid.Item(23), std::out_of_range);
    EXPECT_FLOAT_EQ(grid.TotalWidth(), 12.0f);
    EXPECT_FLOAT_EQ(grid.TotalHeight(), 1.8660254f);

    const BubbleTopology wide(12, 2, 2.0f);
    EXPECT_FLOAT_EQ(wide.Item(13).x, 3.0f);
    EXPECT_FLOAT_EQ(wide.Item(13).y, 2.0f);

    EXPECT_EQ(grid.GetClosest({0.5f, 1.0f}, 0.1f), 12);
    EXPECT_EQ(grid.GetClosest({0.25f, 1.4330127f}, 5.0f), 0);  // equally near 0 and 12: lower index wins
    EXPECT_EQ(grid.GetClosest({50.0f, 50.0f}, 1.0f), -1);
}

}  // namespace
}  // namespace board
