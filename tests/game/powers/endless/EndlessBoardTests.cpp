// The endless board's growth by blocks, its checkpoints and their rewards.
#include "tests/game/powers/EndlessFakes.h"

#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace board {
namespace {

using powers::EndlessChallengeBonusType;
using powers::EndlessChallengeCheckpointData;
using powers::EndlessChallengeSessionStats;
using powers::EndlessCheckpoint;
using powers::EndlessCheckpointLayout;

using testing::EndlessBoardFixture;
using testing::RunToEnd;

class EndlessBoardTest : public ::testing::Test, protected EndlessBoardFixture {
protected:
    // An empty tile reads as NotMatchable, so a hole in a block fails the colour comparison
    // instead of dereferencing null.
    MatchFlag ColourAt(int index) {
        const Piece* piece = board->GetPieceFromTile(index);
        return piece ? piece->MatchFlag() : MatchFlag::NotMatchable;
    }
    // The rows still on the board, in list order; collected checkpoints are no longer among them.
    std::vector<int> CheckpointRows() {
        std::vector<int> rows;
        for (const auto& c : board->endlessCheckPoints()) rows.push_back(c->Row);
        return rows;
    }
};

// A block is four rows of alternating 12 and 11 tiles, 46 in all. Four blocks give 16 rows and 184
// pieces, and they start at indexes 0, 46, 92 and 138, counted from the top.
TEST_F(EndlessBoardTest, FirstBuildLaysHardMediumAndTwoEasyBlocksFromTheTop) {
    board->BuildLevel();
    EXPECT_EQ(board->TotalRows(), 16);
    EXPECT_EQ(board->GetAllPiecesOnBoard().size(), 184u);
    for (int i = 0; i < 46; ++i) EXPECT_EQ(ColourAt(i), MatchFlag::Red) << i;
    for (int i = 46; i < 92; ++i) EXPECT_EQ(ColourAt(i), MatchFlag::Blue) << i;
    // The two easy blocks come in a shuffled order, each once.
    std::set<std::string> easy;
    for (int block : {92, 138}) {
        const MatchFlag colour = ColourAt(block);
        for (int i = block; i < block + 46; ++i) EXPECT_EQ(ColourAt(i), colour) << i;
        easy.insert(colour.ToString());
    }
    // Comparing sets accepts either order but fails if one easy block was laid twice.
    EXPECT_EQ(easy, (std::set<std::string>{"Green", "Yellow"}));
    EXPECT_EQ(board->GetNumberOfRowsClearedByPlayer(), 0);
}

// Sixteen rows hold 8 x (12 + 11) = 184 tiles, so each index grows by 184. The shift is an even
// number of rows, so long rows land on long rows and every piece keeps its column.
TEST_F(EndlessBoardTest, NewBlocksMoveEveryPieceSixteenRowsDownInItsColumn) {
    board->BuildLevel();
    std::map<const Piece*, Coord> before;
    for (const Piece* p : board->GetAllPiecesOnBoard()) before[p] = board->Grid().GetCoordFromIndex(p->TileIndex());
    std::map<const Piece*, int> indexBefore;
    for (const Piece* p : board->GetAllPiecesOnBoard()) indexBefore[p] = p->TileIndex();

    board->SpawnEndlessBlocks();
    EXPECT_EQ(board->TotalRows(), 32);
    EXPECT_EQ(board->GetAllPiecesOnBoard().size(), 368u);
    for (const auto& [piece, coord] : before) {
        EXPECT_EQ(piece->TileIndex(), indexBefore[piece] + 184);
        const Coord now = board->Grid().GetCoordFromIndex(piece->TileIndex());
        EXPECT_EQ(now.x, coord.x);
        EXPECT_EQ(now.y, coord.y + 16);
        // The piece's own index and the board's lookup must agree after the move, or later hits
        // would find the wrong piece.
        EXPECT_EQ(board->GetPieceFromTile(piece->TileIndex()), piece);
    }
}

// The limit is strict: at exactly 2000 no blocks are due.
TEST_F(EndlessBoardTest, BlocksAreDueWhileTheRootStandsBelowTheThreshold) {
    board->BuildLevel();
    for (const auto& [y, due] : std::vector<std::pair<float, bool>>{{1999.9f, true}, {2000.0f, false}, {2500.0f, false}}) {
        board->Root()->SetLocalPosition(engine::Vector3(0.0f, y, 0.0f));
        EXPECT_EQ(board->ShouldSpawnEndlessBlocks(), due) << y;
    }
}

TEST_F(EndlessBoardTest, MissingBlockListsGiveWhatTheyHave) {
    auto level = std::make_shared<levels::EndlessLevel>();
    level->endlessLevelBlocksEasy = {testing::Block("G")};  // one easy block, no medium, no hard
    session.asset = level;
    board->BuildLevel();
    EXPECT_EQ(board->TotalRows(), 4);
    EXPECT_EQ(board->GetAllPiecesOnBoard().size(), 46u);

    // The level is swapped after the build. A spawn that still used the old level would add its
    // easy block and reach 8 rows; the empty one adds nothing.
    session.asset = std::make_shared<levels::EndlessLevel>();
    board->SpawnEndlessBlocks();
    EXPECT_EQ(board->TotalRows(), 4);
}

TEST_F(EndlessBoardTest, BlocksThatWouldPushPiecesOffTheGridWait) {
    board->BuildLevel();
    while (board->refusedSpawns == 0) board->SpawnEndlessBlocks();
    // Taken after the loop above has met its first refusal, so the board is as full as spawning
    // can make it.
    const std::size_t pieces = board->GetAllPiecesOnBoard().size();
    const int rows = board->TotalRows();
    for (const Piece* p : board->GetAllPiecesOnBoard()) EXPECT_LT(p->TileIndex(), board->Grid().Count());
    // A refused spawn must change nothing: neither the pieces nor the row count may move.
    board->SpawnEndlessBlocks();
    EXPECT_EQ(board->GetAllPiecesOnBoard().size(), pieces);
    EXPECT_EQ(board->TotalRows(), rows);

    // Once the player clears the bottom, the board grows again.
    KeepTopRows(16);
    board->SpawnEndlessBlocks();
    // Clearing does not lower TotalRows, which counts the rows ever spawned. The new blocks
    // therefore add 16 to the old total.
    EXPECT_EQ(board->TotalRows(), rows + 16);
}

TEST_F(EndlessBoardTest, CheckpointsRepeatWithTheLastRowAsPeriod) {
    handler.checkpoints = {{15, {}, {}}, {40, {}, {}}};
    board->BuildLevel();
    // The first build has 16 rows, so row 15 is placed and row 40 has to wait for growth.
    EXPECT_EQ(CheckpointRows(), (std::vector<int>{15}));
    for (int i = 0; i < 4; ++i) board->SpawnEndlessBlocks();
    ASSERT_EQ(board->TotalRows(), 80);
    // Four spawns make 16 + 4 x 16 = 80 rows. The last row, 40, is the period, so the second round
    // stands at 15 + 40 = 55 and 40 + 40 = 80. A checkpoint on the very last row is already
    // placed.
    EXPECT_EQ(CheckpointRows(), (std::vector<int>{15, 40, 55, 80}));
    EXPECT_EQ(board->positionIntervalCounter(), 4);

    // Each line lies on the top edge of board row TotalRows - Row, and follows growth.
    const auto& first = *board->endlessCheckPoints()[0];
    // Row 15 of 80 lies 80 - 15 = 65 rows below the top. One row is the tile size times 0.8660254,
    // half the square root of 3, the row spacing of a hexagonal grid.
    EXPECT_NEAR(first.LocalPosition().y, -board->TileSize() * 0.8660254f * 65.0f, 1e-3f);
    EXPECT_FLOAT_EQ(first.LocalPosition().z, 100.0f);
    EXPECT_EQ(views.created[3]->label, "80");
    // Row 80 of 80 is zero rows down, so its line lies at the top of the board.
    EXPECT_FLOAT_EQ(views.created[3]->position.y, 0.0f);
}

TEST_F(EndlessBoardTest, NoCheckpointsOutsideTheEndlessDatabaseOrWithoutData) {
    {
        // A fixture of its own, built with the flag off. Its handler does have a checkpoint, so
        // the empty list is due to the board and not to missing data.
        EndlessBoardFixture outside(testing::ColouredEndlessLevel(), false);
        outside.handler.checkpoints = {{5, {}, {}}};
        outside.board->BuildLevel();
        EXPECT_TRUE(outside.board->endlessCheckPoints().empty());
        EXPECT_FALSE(outside.board->GetCheckPointsData().has_value());
    }
    // The reverse case: the test's own board, whose handler was given no checkpoints.
    board->BuildLevel();
    EXPECT_TRUE(board->endlessCheckPoints().empty());
}

TEST_F(EndlessBoardTest, CheckpointsKeepTheirPeriodAcrossCollectionAndGrowth) {
    handler.checkpoints = {{15, {}, {}}, {20, {}, {}}};
    board->BuildLevel();
    board->SpawnEndlessBlocks();  // rows 15 and 20 of 32 spawned
    ASSERT_EQ(CheckpointRows(), (std::vector<int>{15, 20}));
    // No row has been cleared yet, so this pass must collect nothing; the count of 2 below would
    // show it otherwise.
    RunToEnd(board->CollectAllCheckPoints());
    // Leaves 2 of 32 rows, so 30 are cleared and both checkpoints are reached.
    KeepTopRows(2);  // 30 rows cleared
    RunToEnd(board->CollectAllCheckPoints());
    EXPECT_EQ(board->EndlessChallengeStats().CheckpointsReached(), 2);
    // The second round stands at 20 + 15 and 20 + 20.
    board->SpawnEndlessBlocks();
    // The list was empty before this spawn, yet the round goes on from the number already placed.
    // Restarting from the list would give 15 and 20 again. With 48 rows spawned, 35 and 40 fit and
    // the next, 55, does not.
    EXPECT_EQ(CheckpointRows(), (std::vector<int>{35, 40}));
}

TEST_F(EndlessBoardTest, CheckpointsReachedInOneTurnAreCollectedInListOrderAndRemoved) {
    const EndlessChallengeCheckpointData first{10, {{EndlessChallengeBonusType::VariableExtraMoves, 5}}, {{"Coin", 50}}};
    const EndlessChallengeCheckpointData second{12, {{EndlessChallengeBonusType::PindleJarFillUp, 2}}, {}};
    const EndlessChallengeCheckpointData third{30, {}, {{"BoosterRainbow", 1}}};
    handler.checkpoints = {first, second, third};
    board->BuildLevel();
    board->SpawnEndlessBlocks();
    ASSERT_EQ(CheckpointRows(), (std::vector<int>{10, 12, 30}));

    // Exactly 12 rows are cleared, which is enough for the checkpoint on row 12; the one on row 30
    // stays.
    KeepTopRows(32 - 12);  // 12 rows cleared
    // Drops what building and spawning logged, so the list below holds the collection alone.
    log.clear();
    RunToEnd(board->CollectAllCheckPoints());
    // Inventory rewards are added before the checkpoint's view hides, and its boosters run after
    // that, one at a time. A jar fill of 2 is two full runs. Both views are destroyed only when
    // all the rewards are done.
    EXPECT_EQ(log, (testing::EventLog{
                       "add Coin 50 [EndlessChallenge checkpoint]",
                       "hide 0 moves 5",
                       "booster ExtraMovesLogic+5",
                       "booster done ExtraMovesLogic+5",
                       "grid 0",
                       "hide 1 jarFill 2",
                       "booster JarFillLogic",
                       "booster done JarFillLogic",
                       "booster JarFillLogic",
                       "booster done JarFillLogic",
                       "destroy 0",
                       "destroy 1",
                   }));
    EXPECT_EQ(CheckpointRows(), (std::vector<int>{30}));
    const EndlessChallengeSessionStats& stats = board->EndlessChallengeStats();
    EXPECT_EQ(stats.CheckpointsReached(), 2);
    EXPECT_EQ(stats.ExtraMoves(), 5);
    // Counts the reward once, although its amount of 2 ran the booster twice. Extra moves and
    // coins add their amounts instead.
    EXPECT_EQ(stats.PindleJarFilUp(), 1);
    EXPECT_EQ(stats.Coins(), 50);

    // Nothing newly reached: nothing happens.
    log.clear();
    RunToEnd(board->CollectAllCheckPoints());
    EXPECT_TRUE(log.empty());
}

TEST(EndlessCheckpointRewards, EachRewardCountsItsStatistic) {
    struct Case {
        EndlessChallengeCheckpointData data;
        int boosterRuns;
        int small, fillUp, extraMoves, rainbow, finalPower, coins;
    };
    // Extra moves take one run whatever the amount, while the jar bonuses run once per unit: a
    // small jar of 3 gives three runs but counts 1. Inventory rewards run no booster here.
    // BoosterShield is added to the inventory like the others but has no statistic in this table.
    const std::vector<Case> cases = {
        {{15, {{EndlessChallengeBonusType::VariableExtraMoves, 5}}, {}}, 1, 0, 0, 5, 0, 0, 0},
        {{15, {{EndlessChallengeBonusType::PindleJarFillUp, 2}}, {}}, 2, 0, 1, 0, 0, 0, 0},
        {{15, {{EndlessChallengeBonusType::PindleJarSmall, 3}}, {}}, 3, 1, 0, 0, 0, 0, 0},
        {{15, {}, {{"BoosterRainbow", 2}, {"BoosterFinalPower", 1}, {"Coin", 40}, {"BoosterShield", 3}}}, 0, 0, 0, 0, 2, 1, 40},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A new fixture for each case, so that statistics and log start from nothing.
        EndlessBoardFixture f;
        f.handler.checkpoints = {c.data};
        f.board->BuildLevel();
        // Clears all 16 rows of the first build, so the checkpoint on row 15 is reached.
        f.KeepTopRows(0);
        testing::RunToEnd(f.board->CollectAllCheckPoints());
        const EndlessChallengeSessionStats& s = f.board->EndlessChallengeStats();
        int runs = 0, added = 0;
        for (const std::string& line : f.log) {
            // Matches the start of a line. Only the "done" lines are counted, because each run
            // logs a start line as well.
            runs += line.rfind("booster done", 0) == 0;
            added += line.rfind("add ", 0) == 0;
        }
        EXPECT_EQ(runs, c.boosterRuns) << i;
        // One add line per reward, whatever its amount: the last case expects 4.
        EXPECT_EQ(added, static_cast<int>(c.data.InventoryBonuses.size())) << i;
        EXPECT_EQ(s.PindleJarSmall(), c.small) << i;
        EXPECT_EQ(s.PindleJarFilUp(), c.fillUp) << i;
        EXPECT_EQ(s.ExtraMoves(), c.extraMoves) << i;
        EXPECT_EQ(s.BoosterRainbow(), c.rainbow) << i;
        EXPECT_EQ(s.BoosterFinalPower(), c.finalPower) << i;
        EXPECT_EQ(s.Coins(), c.coins) << i;
        EXPECT_EQ(s.CheckpointsReached(), 1) << i;
    }
}

TEST(EndlessCheckpointRewards, ABonusWithoutABoosterIsLeftOut) {
    EndlessBoardFixture f;
    // Leaves the small jar bonus without an entry to take its booster from.
    f.handler.bonusInfos.erase(EndlessChallengeBonusType::PindleJarSmall);
    f.handler.checkpoints = {{15, {{EndlessChallengeBonusType::PindleJarSmall, 1}, {EndlessChallengeBonusType::PindleJarFillUp, 1}}, {}}};
    f.board->BuildLevel();
    // The checkpoint itself is still made; only the reward without a booster is dropped, from the
    // reward list and from the view's items.
    ASSERT_EQ(f.board->endlessCheckPoints().size(), 1u);
    EXPECT_EQ(f.board->endlessCheckPoints()[0]->IngameRewards().size(), 1u);
    EXPECT_EQ(f.views.created[0]->items, (std::vector<std::string>{"jarFill 1"}));
    // The reward grid is sized for the bonuses asked for.
    EXPECT_FLOAT_EQ(f.views.created[0]->pivotSize.y, 40.0f);
}

TEST(EndlessCheckpointLayout, LabelInTheLeftPillarAndRewardsInTheRight) {
    // The second and third arguments are the pillar size and the scale that the board reports
    // below, so both halves of the test expect the same reward position of 58.
    const EndlessCheckpointLayout l = EndlessCheckpoint::LayoutFor(100.0f, 40.0f, 0.7f);
    EXPECT_FLOAT_EQ(l.rowLabelWidth, 36.0f);
    EXPECT_FLOAT_EQ(l.rowLabelX, -70.0f);
    EXPECT_FLOAT_EQ(l.connectorWidth, 20.0f);
    EXPECT_FLOAT_EQ(l.connectorX, 10.0f);
    EXPECT_FLOAT_EQ(l.rewardInventoryX, 58.0f);
    EXPECT_FLOAT_EQ(l.rewardInventoryScale, 0.7f);

    // The board takes the pillar from the screen's elements and the scale from its aspect.
    EndlessBoardFixture f;
    EXPECT_FLOAT_EQ(f.board->pillarSize(), 40.0f);
    EXPECT_FLOAT_EQ(f.board->aspectRatioScale(), 0.7f);
    // Row 3 lies within the 16 rows of the first build, so the view read below exists as soon as
    // the level is built.
    f.handler.checkpoints = {{3, {}, {}}};
    f.board->BuildLevel();
    EXPECT_FLOAT_EQ(f.views.created[0]->layout.rewardInventoryX, 58.0f);
}

}  // namespace
}  // namespace board
