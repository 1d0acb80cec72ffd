// Cluster search (colour groups, rainbows, clustering flags) and the search for unattached pieces.
#include "tests/game/board/SetupFakes.h"

#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/turn/Clusters.h"

#include <gtest/gtest.h>

#include <set>

namespace board {
namespace {

using testing::FakeSession;
using testing::KindTemplates;
using testing::LevelWith;
using testing::SparseTiles;

// Twelve tiles wide like the boards built below, so an index worked out here names the same tile
// on them.
const BubbleTopology kGrid = BubbleTopology::CreateFromTotal(12, 1999, 1.0f);
int At(int x, int y) { return kGrid.GetIndexFromCoord(x, y); }

class ClustersTest : public ::testing::Test {
protected:
    ClustersTest() {
        templates_.Add("NormalPiece", "Plain", 0, true, true, false)   // "NoCluster": never joins
            .Add("NormalPiece", "Stop", 0, true, false, true)          // joins, does not spread
            .AddClass<RainbowPiece>()
            .AddClass<CloudPiece>()
            .AddClass<PropellerPiece>();
    }
    // Pieces by coordinate on a board of 12 rows; the first row is row 0.
    void Build(const std::map<std::pair<int, int>, std::string>& pieces,
               const std::map<std::pair<int, int>, std::string>& attachments = {}) {
        std::map<int, std::string> at;
        for (const auto& [xy, id] : pieces) at[At(xy.first, xy.second)] = id;
        // Six pairs of rows, 12 and 11 tiles wide, make 6 * 23 = 138 tiles. SparseTiles is given
        // one id per tile, so attachments are added to its result, before the level is built from
        // it.
        auto tiles = SparseTiles(6 * 23, at);
        for (const auto& [xy, id] : attachments) tiles[static_cast<std::size_t>(At(xy.first, xy.second))].attachments.push_back({id, 0, 0});
        level_.Build(tiles);
    }
    // Gives the raw search result, which holds the origin even when nothing joins it.
    // FindAllClusters is the call that drops groups too small to count.
    std::vector<ClusterHit> From(int x, int y) { return Clusters::FindClusterFromTile(board_.GetTile(At(x, y))); }
    std::vector<int> Floaters() {
        // The cloud search has to run first, because its result is an input of the search for the
        // other pieces.
        return Clusters::FindUnattachedTilesSemiOptimized(board_, Clusters::FindUnattachedClouds(board_));
    }

    // Members are built in declaration order: level_ takes templates_ and board_ refers into
    // level_, so these three must keep their order.
    KindTemplates templates_ = KindTemplates::Standard();
    testing::LevelBoard level_{templates_};
    GameBoard& board_ = level_.board;
};

TEST_F(ClustersTest, ThreeInALineFromEitherEndOrTheMiddle) {
    Build({{{3, 4}, "R"}, {{4, 4}, "R"}, {{5, 4}, "R"}, {{4, 5}, "B"}});
    // The number in a hit is its distance in steps from the origin: the same line reads 0, 1, 2
    // from its end but 0, 1, 1 from its middle. The vectors are compared in order, so the right
    // neighbour must also come before the left one.
    EXPECT_EQ(From(5, 4), (std::vector<ClusterHit>{{At(5, 4), 0}, {At(4, 4), 1}, {At(3, 4), 2}}));
    EXPECT_EQ(From(4, 4), (std::vector<ClusterHit>{{At(4, 4), 0}, {At(5, 4), 1}, {At(3, 4), 1}}));
    EXPECT_EQ(Clusters::FindAllClusters({board_.GetTile(At(3, 4))}).size(), 3u);
    EXPECT_TRUE(Clusters::ClusterContainsTile(At(3, 4), From(5, 4)));
    EXPECT_FALSE(Clusters::ClusterContainsTile(At(4, 5), From(5, 4)));
}

TEST_F(ClustersTest, TwoThatDoNotTouchTheLandedPieceMakeNoCluster) {
    Build({{{2, 4}, "R"}, {{3, 4}, "R"}, {{5, 4}, "R"}});
    // The empty tile at (4, 4) cuts off the pair, so the search finds just its origin, and
    // FindAllClusters then drops that single red.
    EXPECT_EQ(From(5, 4).size(), 1u);
    EXPECT_TRUE(Clusters::FindAllClusters({board_.GetTile(At(5, 4))}).empty());
    // An empty origin gives nothing.
    EXPECT_TRUE(Clusters::FindAllClusters({board_.GetTile(At(9, 9))}).empty());
}

TEST_F(ClustersTest, RainbowTakesEveryNeighbourAndTheirColours) {
    Build({{{4, 4}, "RainbowPiece"}, {{5, 4}, "B"}, {{6, 4}, "B"}, {{3, 4}, "Y"}, {{2, 4}, "Y"}, {{8, 8}, "RainbowPiece"}});
    const std::vector<ClusterHit> found = Clusters::FindAllClusters({board_.GetTile(At(4, 4))});
    // Blue and yellow both touch the rainbow and enter at step 1; each then brings in the next
    // piece of its own colour at step 2.
    EXPECT_EQ(found, (std::vector<ClusterHit>{{At(4, 4), 0}, {At(5, 4), 1}, {At(3, 4), 1}, {At(6, 4), 2}, {At(2, 4), 2}}));
    // A lone rainbow is still a cluster of one; clusters of two origins are not merged.
    const std::vector<ClusterHit> both = Clusters::FindAllClusters({board_.GetTile(At(8, 8)), board_.GetTile(At(4, 4))});
    // Five hits come from the rainbow at (4, 4) and one from the lone rainbow at (8, 8), whose hit
    // leads because its origin was given first.
    EXPECT_EQ(both.size(), 6u);
    EXPECT_EQ(both.front(), (ClusterHit{At(8, 8), 0}));
}

TEST_F(ClustersTest, PreventFlagsOnPiecesOfTheSameColour) {
    // Same colour "Plain"/"Stop" groups: a Plain piece never clusters even with its own colour; a
    // Stop piece joins but the search does not go on through it.
    Build({{{4, 4}, "NormalPiece:Stop"}, {{3, 4}, "NormalPiece:Stop"}, {{2, 4}, "NormalPiece:Stop"},
           {{4, 6}, "NormalPiece:Plain"}, {{3, 6}, "NormalPiece:Plain"}});
    // The origin is a Stop piece too, yet its neighbour is found, so the flag does not hold back
    // the first step. (3, 4) joins at step 1 and the search ends there, leaving out (2, 4).
    EXPECT_EQ(From(4, 4), (std::vector<ClusterHit>{{At(4, 4), 0}, {At(3, 4), 1}}));
    EXPECT_EQ(From(4, 6).size(), 1u);
}

TEST_F(ClustersTest, PiecesWithoutColourNeverCluster) {
    Build({{{3, 4}, "RockPiece"}, {{4, 4}, "RockPiece"}, {{5, 4}, "RockPiece"}});
    EXPECT_EQ(From(4, 4).size(), 1u);
}

TEST_F(ClustersTest, PlainFloodFills) {
    // The blue at (6, 4) joins only with matchAny. The red at (8, 4) stays out in both modes,
    // since the empty tile at (7, 4) breaks the contact.
    Build({{{3, 4}, "R"}, {{4, 4}, "R"}, {{5, 4}, "R"}, {{6, 4}, "B"}, {{8, 4}, "R"}});
    for (auto fill : {&Clusters::BuildClusterFromTile, &Clusters::BuildClusterFromTileSemiOptimized}) {
        for (bool matchAny : {false, true}) {
            // The four runs share one context, so the list is emptied to keep tiles left by one
            // fill out of the next.
            level_.context.ignoreTiles.clear();
            std::vector<int> cluster;
            fill(At(4, 4), board_, cluster, matchAny);
            std::set<int> expected{At(3, 4), At(4, 4), At(5, 4)};
            if (matchAny) expected.insert(At(6, 4));
            EXPECT_EQ(std::set<int>(cluster.begin(), cluster.end()), expected);
        }
    }
}

TEST_F(ClustersTest, AGroupTouchingTheTopRowStaysAndOneRowLowerFalls) {
    // (0,0) keeps the trimmed top on row 0.
    Build({{{0, 0}, "R"}, {{6, 0}, "B"}, {{6, 1}, "B"}, {{6, 2}, "G"}});
    EXPECT_TRUE(Floaters().empty());

    testing::LevelBoard lowerLevel(templates_);
    // The column at x = 6 is moved down by one row. Its pieces still touch each other, but none is
    // on row 0, so the whole column falls; the red at (0, 0) stays.
    lowerLevel.Build(SparseTiles(6 * 23, {{At(0, 0), "R"}, {At(6, 1), "B"}, {At(6, 2), "B"}, {At(6, 3), "G"}}));
    GameBoard& lower = lowerLevel.board;
    const std::vector<int> falling =
        Clusters::FindUnattachedTilesSemiOptimized(lower, Clusters::FindUnattachedClouds(lower));
    EXPECT_EQ(falling, (std::vector<int>{At(6, 1), At(6, 2), At(6, 3)}));
}

TEST_F(ClustersTest, CloudsHoldGroupsUntilTheyGo) {
    Build({{{0, 0}, "R"}, {{6, 5}, "CloudPiece"}, {{6, 6}, "R"}, {{6, 7}, "R"}, {{10, 9}, "CloudPiece"}});
    // The lone cloud is unattached on its own; the other holds its pieces.
    EXPECT_EQ(Clusters::FindUnattachedClouds(board_), (std::vector<int>{At(10, 9)}));
    // The lone cloud goes in as already unattached, and the result does not repeat it.
    EXPECT_TRUE(Floaters().empty());
    board_.DespawnPieceAt(board_.GetTile(At(6, 5)));
    // Without the cloud no chain of neighbours leads from the two reds to row 0.
    EXPECT_EQ(Floaters(), (std::vector<int>{At(6, 6), At(6, 7)}));
}

TEST_F(ClustersTest, APropellerHoldsItsGroup) {
    Build({{{0, 0}, "R"}, {{6, 5}, "B"}, {{6, 6}, "R"}, {{2, 8}, "Y"}}, {{{6, 5}, "PropellerPiece"}});
    // The propeller sits on the blue and also keeps the red below it, so the hold does not depend
    // on colour. The yellow touches neither and falls.
    EXPECT_EQ(Floaters(), (std::vector<int>{At(2, 8)}));
}

}  // namespace
}  // namespace board
