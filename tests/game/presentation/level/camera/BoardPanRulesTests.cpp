// The board camera's rules: the top band, the pan limit, the pan speed, the followed shot and the
// cluster focus.
#include "game/presentation/level/camera/BoardPanRules.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace boardcamera {
namespace {

// Runs NormalizedPanY over rows around the band's lower edge, with a camera height of 400 and a
// top-row limit of 200. The comparison is strict: a row at exactly 150 does not pan, while one at
// 151 does. A panning row yields its own limit negated, because the root moves down to bring
// higher rows into view. The fourth argument then bounds the result, so a row limit of 260 gives
// -200 and not -260.
TEST(BoardPan, OnlyRowsInTheTopBandPanAndNeverAboveTheTopRow) {
    // A camera band 400 high: its top edge is at 200, so the band starts at 150.
    struct Case {
        const char* name;
        float rowYInCamera;
        float rowLimit;
        float expected;
    };
    const Case cases[] = {
        {"more than 50 below the top edge", 149.0f, 120.0f, 0.0f},
        {"exactly on the band's edge", 150.0f, 120.0f, 0.0f},
        {"inside the band", 151.0f, 120.0f, -120.0f},
        {"above the top edge", 260.0f, 180.0f, -180.0f},
        {"beyond the top row", 300.0f, 260.0f, -200.0f},
    };
    for (const Case& c : cases) {
        const float pan = NormalizedPanY(c.rowYInCamera, 400.0f, c.rowLimit, 200.0f);
        EXPECT_FLOAT_EQ(pan, c.expected) << c.name;
        // A result of 0 doubles as "no pan", so IsPan has to agree with the expected value being
        // non-zero.
        EXPECT_EQ(IsPan(pan), c.expected != 0.0f) << c.name;
    }
    // The expected 240 equals 900 - 700 + 40.
    EXPECT_FLOAT_EQ(PanLimit(900.0f, 700.0f, 40.0f), 240.0f);
}

// The time is the distance over 500 whichever way the pan goes, cut to the third argument. No
// distance takes no time.
TEST(BoardPan, MovesAtFiveHundredUnitsASecondUpToItsCap) {
    EXPECT_FLOAT_EQ(PanSeconds(0.0f, -250.0f, 10.0f), 0.5f);
    EXPECT_FLOAT_EQ(PanSeconds(-250.0f, 0.0f, 10.0f), 0.5f);
    // 1000 units would need 2 s; the return's cap cuts that to 0.5 s.
    EXPECT_FLOAT_EQ(PanSeconds(-1000.0f, 0.0f, kReturnMaxSeconds), 0.5f);
    EXPECT_FLOAT_EQ(PanSeconds(-30.0f, -30.0f, 10.0f), 0.0f);
}

// The result is the shot's position in the list, not its row: rows 7, 3, 5 give 1, since row 3 is
// the smallest and so the highest. An empty optional stands for a shot without a row and is passed
// over, but still counts as a position. With no valid row at all the result is empty.
TEST(BoardPan, FollowsTheHighestValidShotTheEarlierOnATie) {
    using Rows = std::vector<std::optional<int>>;
    EXPECT_EQ(HighestShot(Rows{7, 3, 5}), 1);
    EXPECT_EQ(HighestShot(Rows{4, std::nullopt, 4}), 0);
    EXPECT_EQ(HighestShot(Rows{std::nullopt, 9}), 1);
    EXPECT_EQ(HighestShot(Rows{std::nullopt, std::nullopt}), std::nullopt);
    EXPECT_EQ(HighestShot(Rows{}), std::nullopt);
}

// Builds a hit from the two values these tests vary, the tile's index and its time; the tile gets
// a null first argument.
ClusterTile At(int index, float time) { return ClusterTile{board::Tile(nullptr, index), time}; }

// Again a position in the list: index 12 stands at positions 1 and 2, and the earlier one wins.
TEST(BoardPan, ClusterTopIsTheSmallestTileIndex) {
    EXPECT_EQ(ClusterTopEntry({At(40, 0.0f), At(12, 0.1f), At(12, 0.2f), At(30, 0.3f)}), 1);
    EXPECT_EQ(ClusterTopEntry({}), std::nullopt);
}

// Focus positions by tile index: lower indices are higher rows and pan further (more negative).
class ClusterFocus : public ::testing::Test {
protected:
    // Tiles absent from the map, such as 40 and 50, have no focus position and must not move the
    // target.
    std::optional<float> Focus(const board::Tile& tile) const {
        const auto it = panYOfTile.find(tile.Index);
        return it == panYOfTile.end() ? std::nullopt : std::optional<float>(it->second);
    }
    // Runs the focus frame by frame as the camera would, counting the target's moves.
    int TargetMoves(std::vector<ClusterTile> cluster, float frame, float& finalTarget) {
        // The sort has to come first, since the last entry's time is then taken as the duration.
        // The cluster must hold at least one hit.
        SortClusterByTime(cluster);
        const float duration = cluster.back().time;
        float target = 0.0f;
        int moves = 0;
        for (float t = 0.0f; t <= duration; t += frame) {
            // Each step gets the target the step before returned, so a move counts just once, when
            // the value changes.
            const float next = StepClusterFocusTarget(cluster, t, target, [this](const board::Tile& tile) { return Focus(tile); });
            if (next != target) ++moves;
            target = next;
        }
        finalTarget = target;
        return moves;
    }

    std::map<int, float> panYOfTile{{10, -300.0f}, {20, -200.0f}, {30, -100.0f}};
};

TEST_F(ClusterFocus, HitsSharingOneTimePanOnceToTheHighestTile) {
    float target = 0.0f;
    EXPECT_EQ(TargetMoves({At(30, 0.5f), At(10, 0.5f), At(20, 0.5f), At(50, 0.5f)}, 1.0f / 60.0f, target), 1);
    EXPECT_FLOAT_EQ(target, -300.0f);
}

// Time runs double against the hits: one stamped 0.2 counts as reached at 0.1, and 0.8 at 0.4.
// Tile 30 at 0.4 is reached at 0.2, but its -100 is a smaller pan than the current -200 and is
// dropped.
TEST_F(ClusterFocus, TargetOnlyMovesTowardHigherRowsAtDoubleSpeed) {
    std::vector<ClusterTile> cluster{At(20, 0.2f), At(30, 0.4f), At(10, 0.8f), At(40, 1.0f)};
    SortClusterByTime(cluster);
    const auto focus = [this](const board::Tile& tile) { return Focus(tile); };
    EXPECT_FLOAT_EQ(StepClusterFocusTarget(cluster, 0.05f, 0.0f, focus), 0.0f);       // nothing reached yet
    EXPECT_FLOAT_EQ(StepClusterFocusTarget(cluster, 0.1f, 0.0f, focus), -200.0f);     // 0.2 reached at 0.1
    EXPECT_FLOAT_EQ(StepClusterFocusTarget(cluster, 0.2f, -200.0f, focus), -200.0f);  // a lower row is ignored
    EXPECT_FLOAT_EQ(StepClusterFocusTarget(cluster, 0.4f, -200.0f, focus), -300.0f);
    EXPECT_FLOAT_EQ(StepClusterFocusTarget(cluster, 0.5f, -300.0f, focus), -300.0f);  // no focus position
}

// A sixteenth of a second covers 25 of the 100 units. A whole second would overshoot at that rate,
// so the step ends on the target.
TEST(BoardPan, StepsAQuarterOfTheWayPerQuarterSecondAndNeverOvershoots) {
    EXPECT_FLOAT_EQ(StepTowardTarget(0.0f, -100.0f, 1.0f / 16.0f), -25.0f);
    EXPECT_FLOAT_EQ(StepTowardTarget(0.0f, -100.0f, 1.0f), -100.0f);
}

}  // namespace
}  // namespace boardcamera
