// Shapes, extremes and groupings of the tile sets that the power patterns are built from.
#include "tests/game/board/BoardFakes.h"

#include "game/board/grid/BubbleTopology.h"
#include "game/board/grid/TopologyHelper.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace board {
namespace {

using XY = std::pair<int, int>;

class TopologyHelperTest : public ::testing::Test {
protected:
    TopologyHelperTest() { board_.SetTileSize(100.0f); }

    Tile At(int x, int y) { return board_.GetTile(board_.Topology().GetIndexFromCoord(Coord(x, y))); }
    static std::vector<XY> Coords(const std::vector<Tile>& tiles) {
        std::vector<XY> out;
        for (const Tile& t : tiles) out.emplace_back(t.Coord().x, t.Coord().y);
        return out;
    }
    static std::vector<int> Indexes(const TopologyHelper& helper) {
        std::vector<int> out;
        for (const Tile& t : helper.GetTiles()) out.push_back(t.Index);
        return out;
    }
    // (row, tiles in that row) in first-met order.
    static std::vector<XY> RowSizes(const TopologyHelper& helper) {
        std::vector<XY> out;
        for (const auto& row : helper.GetRowTiles()) out.emplace_back(row.front().Coord().y, static_cast<int>(row.size()));
        return out;
    }

    testing::TestBoard board_;
};

TEST_F(TopologyHelperTest, RaysStopAtTheirLengthOrTheGridsEdge) {
    struct Case {
        XY origin;
        Direction direction;
        int distance;
        std::vector<XY> expected;
    };
    const std::vector<Case> cases = {
        {{5, 4}, BubbleTopology::Right, 1, {{5, 4}}},
        {{10, 4}, BubbleTopology::Right, 3, {{10, 4}, {11, 4}}},
        {{9, 4}, BubbleTopology::Right, 0, {{9, 4}, {10, 4}, {11, 4}}},
        {{9, 3}, BubbleTopology::Right, -1, {{9, 3}, {10, 3}}},  // short row: 11 tiles
        {{5, 2}, BubbleTopology::RightUp, 0, {{5, 2}, {5, 1}, {6, 0}}},
    };
    for (const Case& c : cases) {
        TopologyHelper helper;
        helper.AddRay(At(c.origin.first, c.origin.second), c.direction, c.distance);
        EXPECT_EQ(Coords(helper.GetTiles()), c.expected) << c.origin.first << "," << c.origin.second << " d" << c.distance;
    }
}

TEST_F(TopologyHelperTest, RowsAndBandsOfRows) {
    TopologyHelper segment;
    segment.AddRow(At(5, 0), 2);
    EXPECT_EQ(Coords(segment.GetTiles()), (std::vector<XY>{{5, 0}, {4, 0}, {6, 0}}));

    TopologyHelper whole;
    whole.AddRow(At(5, 0), 0);
    EXPECT_EQ(whole.Count(), 12u);

    TopologyHelper band;
    band.AddRow(At(5, 4), 3, 0);
    EXPECT_EQ(RowSizes(band), (std::vector<XY>{{4, 12}, {3, 11}, {5, 11}}));

    // The up cursor has nowhere to go from row 0, so only the row below joins.
    TopologyHelper top;
    top.AddRow(At(5, 0), 3, 0);
    EXPECT_EQ(RowSizes(top), (std::vector<XY>{{0, 12}, {1, 11}}));

    // Segments follow a cursor that drifts half a tile left per row.
    TopologyHelper narrow;
    narrow.AddRow(At(5, 4), 3, 2);
    EXPECT_EQ(Coords(narrow.GetTiles()),
              (std::vector<XY>{{5, 4}, {4, 4}, {6, 4}, {4, 3}, {3, 3}, {5, 3}, {4, 5}, {3, 5}, {5, 5}}));

    // At the left end the cursor steps right instead.
    TopologyHelper edge;
    edge.AddRow(At(0, 4), 3, 1);
    EXPECT_EQ(Coords(edge.GetTiles()), (std::vector<XY>{{0, 4}, {0, 3}, {0, 5}}));
}

TEST_F(TopologyHelperTest, ZigZagColumns) {
    TopologyHelper column;
    column.AddColumn(At(5, 4), 2);
    EXPECT_EQ(Coords(column.GetTiles()), (std::vector<XY>{{5, 4}, {4, 3}, {5, 3}, {5, 2}}));

    // Height 7 from row 8 reaches row 1; each single tile lies straight above the last.
    TopologyHelper tall;
    tall.AddColumn(At(5, 8), 7);
    EXPECT_EQ(Coords(tall.GetTiles()), (std::vector<XY>{{5, 8}, {4, 7}, {5, 7}, {5, 6}, {4, 5}, {5, 5}, {5, 4},
                                                        {4, 3}, {5, 3}, {5, 2}, {4, 1}, {5, 1}}));

    // At the left end of a long row the pair shrinks to its one tile.
    TopologyHelper left;
    left.AddColumn(At(0, 4), 2);
    EXPECT_EQ(Coords(left.GetTiles()), (std::vector<XY>{{0, 4}, {0, 3}, {0, 2}}));

    // The column stops at the top of the grid.
    TopologyHelper top;
    top.AddColumn(At(5, 1), 5);
    EXPECT_EQ(Coords(top.GetTiles()), (std::vector<XY>{{5, 1}, {5, 0}, {6, 0}}));

    // Columns alternate right, left, right of the origin's.
    TopologyHelper band;
    band.AddColumn(At(5, 4), 3, 0);
    EXPECT_EQ(Coords(band.GetTiles()), (std::vector<XY>{{5, 4}, {6, 4}, {4, 4}}));
}

TEST_F(TopologyHelperTest, CirclesGrowByNeighbourSteps) {
    struct Case {
        XY center;
        int radius;
        std::size_t count;
    };
    for (const Case& c : std::vector<Case>{{{5, 4}, 0, 1}, {{5, 4}, 1, 7}, {{5, 4}, 2, 19}, {{0, 0}, 1, 3}, {{0, 0}, 2, 7}}) {
        TopologyHelper helper;
        helper.AddCircle(At(c.center.first, c.center.second), c.radius);
        EXPECT_EQ(helper.Count(), c.count) << c.center.first << "," << c.center.second << " r" << c.radius;
    }
    TopologyHelper corner;
    corner.AddCircle(At(0, 0), 1);
    EXPECT_EQ(Indexes(corner), (std::vector<int>{0, 1, 12}));

    // The first ring comes in direction order, Right first.
    TopologyHelper ring;
    ring.AddCircle(At(5, 4), 1);
    EXPECT_EQ(Coords(ring.GetTiles()), (std::vector<XY>{{5, 4}, {6, 4}, {5, 3}, {4, 3}, {4, 4}, {4, 5}, {5, 5}}));
}

TEST_F(TopologyHelperTest, CircleDoesNotExpandThroughTilesAlreadyInTheSet) {
    TopologyHelper helper;
    helper.AddRow(At(5, 4), 0);
    helper.AddCircle(At(5, 3), 2);
    // Without the row the circle would reach row 5; the row's tiles block it there.
    std::set<int> rows;
    for (const Tile& t : helper.GetTiles()) rows.insert(t.Coord().y);
    EXPECT_EQ(rows, (std::set<int>{1, 2, 3, 4}));
    // The row, then the radius-2 circle's rows 1 to 3 (3 + 4 + 5 tiles).
    EXPECT_EQ(helper.Count(), 12u + 12u);
}

TEST_F(TopologyHelperTest, AddTileIgnoresInvalidAndRepeats) {
    TopologyHelper helper;
    helper.AddTile(Tile::Invalid);
    helper.AddTile(At(2, 2));
    helper.AddTile(At(2, 2));
    EXPECT_EQ(helper.Count(), 1u);
}

TEST_F(TopologyHelperTest, ExtremesAndEmptySets) {
    TopologyHelper empty;
    EXPECT_EQ(empty.GetLeftMostTile(0.0f), Tile::Invalid);
    EXPECT_EQ(empty.GetRightMostTile(0.0f), Tile::Invalid);
    EXPECT_EQ(empty.GetBottomMostTile(), Tile::Invalid);

    // Rows 3, 4 and 5: (0,4) is the leftmost alone; row 3 and 5 tiles share x, so the one
    // nearer the asked height wins.
    TopologyHelper band;
    band.AddRow(At(5, 4), 3, 0);
    EXPECT_EQ(band.GetLeftMostTile(At(5, 4).LocalPosition().y), At(0, 4));
    EXPECT_EQ(band.GetRightMostTile(At(5, 4).LocalPosition().y), At(11, 4));
    EXPECT_EQ(band.GetBottomMostTile().Coord().y, 5);

    TopologyHelper shortRows;
    shortRows.AddRow(At(5, 3), 0);
    shortRows.AddRow(At(5, 5), 0);
    EXPECT_EQ(shortRows.GetLeftMostTile(At(0, 5).LocalPosition().y), At(0, 5));
    EXPECT_EQ(shortRows.GetLeftMostTile(At(0, 3).LocalPosition().y), At(0, 3));
    EXPECT_EQ(shortRows.GetRightMostTile(At(0, 3).LocalPosition().y), At(10, 3));
}

TEST_F(TopologyHelperTest, RowGroupsKeepFirstMetOrderAndDistancesAreBoardUnits) {
    TopologyHelper helper;
    helper.AddTile(At(3, 4));
    helper.AddTile(At(2, 3));
    helper.AddTile(At(7, 4));
    const auto rows = helper.GetRowTiles();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Coords(rows[0]), (std::vector<XY>{{3, 4}, {7, 4}}));
    EXPECT_EQ(Coords(rows[1]), (std::vector<XY>{{2, 3}}));

    const auto distances = helper.GetDistanceTiles(At(3, 4));
    ASSERT_EQ(distances.size(), 3u);
    EXPECT_FLOAT_EQ(distances[0].distance, 0.0f);
    EXPECT_NEAR(distances[1].distance, 100.0f, 1e-3f);  // a neighbour: one tile size
    EXPECT_NEAR(distances[2].distance, 400.0f, 1e-3f);

    const auto custom = helper.GetDistanceTiles(At(3, 4), [](const Tile&, const Tile& t) { return float(t.Index); });
    EXPECT_EQ(custom[2].distance, float(At(7, 4).Index));

    const auto sorted = helper.GetSortedTiles([](const Tile& a, const Tile& b) { return a.Index > b.Index; });
    EXPECT_EQ(Coords(sorted), (std::vector<XY>{{7, 4}, {3, 4}, {2, 3}}));
}

}  // namespace
}  // namespace board
