// The boss board's stages, destruction levels, first-stage colours and the boss's checkpoint walks.
#include "tests/game/powers/BossFakes.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using powers::BossCheckpoints;
using powers::BossDestructionLevel;
using powers::CheckBossLevel;

using levels::BossPathType;
using testing::BossBoardFixture;
using testing::BossLevelOf;
using testing::Stage;

TEST(BossDestructionLevel, FollowsStagesDoneWithHalvesToEven) {
    // The expected values follow 4 * done / stages, rounded with halves to even and capped at 3.
    // With eight stages, one done gives 0.5 and so 0, three give 1.5 and so 2, and five give 2.5
    // and so 2 again.
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {1, {3}}, {2, {2, 3}}, {3, {1, 3, 3}}, {4, {1, 2, 3, 3}}, {8, {0, 1, 2, 2, 2, 3, 3, 3}}};
    for (const auto& [stages, expected] : cases) {
        std::vector<int> levels;
        for (int done = 1; done <= stages; ++done) levels.push_back(BossDestructionLevel(done, stages));
        EXPECT_EQ(levels, expected) << stages << " stages";
    }
    // No stages at all gives level 0 and must not divide by zero.
    EXPECT_EQ(BossDestructionLevel(0, 0), 0);
}

TEST(BossBoard, BuildPlacesNothingAndStagesMoveThroughTheirIndexes) {
    // The second argument of Stage maps a tile to a checkpoint index, so stage one holds two
    // coloured pieces and a marker on tile 5.
    BossBoardFixture f(BossLevelOf({Stage({"R", "B"}, {{5, 0}}), Stage({"G"}, {{3, 0}})}));
    EXPECT_TRUE(f.board.GetAllPiecesOnBoard().empty());
    EXPECT_TRUE(f.board.IsPreparingLevel());
    EXPECT_TRUE(f.board.IsChangingStages());
    EXPECT_EQ(f.board.BossStagesLeft(), 2);
    // The queue asks for colours while the board is still empty.
    EXPECT_EQ(f.board.GetColorsAmongPieces(true), (std::vector<MatchFlag>{MatchFlag::Red, MatchFlag::Blue}));

    ASSERT_TRUE(f.board.SpawnNextStage());
    EXPECT_EQ(f.board.bossStageIdx, 0);
    EXPECT_FALSE(f.board.IsChangingStages());
    EXPECT_FALSE(f.board.IsLastStage());
    // Red, Blue and the checkpoint marker, which counts as a piece until the checkpoints are
    // processed.
    EXPECT_EQ(f.board.GetAllPiecesOnBoard().size(), 3u);
    EXPECT_EQ(f.board.TotalRows(), 0);

    f.board.CurrentStageCompleted();
    EXPECT_TRUE(f.board.IsChangingStages());
    EXPECT_EQ(f.board.BossStagesLeft(), 1);
    // One of two stages done: 4 * 1 / 2 = 2.
    EXPECT_EQ(f.board.GetBossDestructionLevel(), 2);
    ASSERT_TRUE(f.board.SpawnNextStage());
    EXPECT_TRUE(f.board.IsLastStage());
    f.board.CurrentStageCompleted();
    EXPECT_EQ(f.board.BossStagesLeft(), 0);
    // Completing the last stage also leaves the board in the changing state, so this flag alone
    // does not mean that another stage follows.
    EXPECT_TRUE(f.board.IsChangingStages());
    // Nothing past the last stage, and the indexes stay.
    EXPECT_FALSE(f.board.SpawnNextStage());
    EXPECT_EQ(f.board.bossStageIdx, 1);
    // The upcoming index equals the number of stages, one past the last, and the refused spawn
    // does not push it further.
    EXPECT_EQ(f.board.upcomingStageIdx, 2);
}

TEST(BossBoard, FirstStageColoursInOrderOfAppearanceOnceEach) {
    // The second G is a repeat, and the rock and the unknown piece name add no colour, so three of
    // the six entries count.
    BossBoardFixture f(BossLevelOf({Stage({"G", "RockPiece", "R", "G", "NoSuchPiece", "B"}, {{8, 0}})}));
    EXPECT_EQ(f.board.GetFirstStageColors(), (std::vector<MatchFlag>{MatchFlag::Green, MatchFlag::Red, MatchFlag::Blue}));
    BossBoardFixture colourless(BossLevelOf({Stage({"RockPiece"}, {{2, 0}})}));
    EXPECT_TRUE(colourless.board.GetColorsAmongPieces(false).empty());
}

TEST(BossBoard, SortedPiecesComeFarthestFirst) {
    BossBoardFixture f(BossLevelOf({Stage({"R", ".", ".", ".", ".", "B", ".", ".", ".", ".", ".", "G"}, {})}));
    f.board.SpawnNextStage();
    // The boss stands on the first piece's own tile, which makes that piece the nearest and puts
    // it last.
    const engine::Vector2 boss(f.board.GetTilePosition(0));
    const std::vector<Piece*> sorted = f.board.GetSortedBoardPieces(boss);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->TileIndex(), 11);
    EXPECT_EQ(sorted[1]->TileIndex(), 5);
    EXPECT_EQ(sorted[2]->TileIndex(), 0);
}

TEST(BossCheckpoints, PathOrderComesFromCheckpointIndexesAndMarkersLeave) {
    // The checkpoint indexes 5, 2 and 9 have gaps and differ from the tile order. Sorting by them
    // gives tiles 7, 3, 10.
    BossBoardFixture f(BossLevelOf({Stage({"R"}, {{3, 5}, {7, 2}, {10, 9}})}));
    f.board.SpawnNextStage();
    BossCheckpoints checkpoints(f.board);
    // Reads the markers from the spawned stage and takes them off the board, so it has to run
    // after SpawnNextStage; of four pieces only the red one remains.
    checkpoints.ProcessStageCheckpoints();
    ASSERT_EQ(checkpoints.checkpointPositions().size(), 3u);
    EXPECT_EQ(checkpoints.checkpointPositions()[0].x, f.board.GetTilePosition(7).x);
    EXPECT_EQ(checkpoints.checkpointPositions()[1].x, f.board.GetTilePosition(3).x);
    EXPECT_EQ(checkpoints.checkpointPositions()[2].x, f.board.GetTilePosition(10).x);
    EXPECT_EQ(f.board.GetAllPiecesOnBoard().size(), 1u);
}

TEST(BossCheckpoints, WalksFollowThePathType) {
    struct Case {
        int count;
        BossPathType path;
        std::vector<int> walk;
    };
    // The boss starts at checkpoint 0, so the first step goes to 1. A circle returns from 3 to 0,
    // while back and forth turns at either end without visiting it twice. With two checkpoints
    // both paths agree, and with one the index stays 0.
    const std::vector<Case> cases = {
        {4, BossPathType::CIRCLE, {1, 2, 3, 0, 1, 2}},
        {4, BossPathType::BACK_AND_FORTH, {1, 2, 3, 2, 1, 0, 1, 2}},
        {2, BossPathType::CIRCLE, {1, 0, 1, 0}},
        {2, BossPathType::BACK_AND_FORTH, {1, 0, 1, 0}},
        {1, BossPathType::CIRCLE, {0, 0, 0}},
        {1, BossPathType::BACK_AND_FORTH, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::map<int, int> markers;
        // Marker i sits on tile i, so the checkpoint index and the tile index agree in each case.
        for (int i = 0; i < c.count; ++i) markers[i] = i;
        BossBoardFixture f(BossLevelOf({Stage({}, markers, c.path)}));
        f.board.SpawnNextStage();
        BossCheckpoints checkpoints(f.board);
        checkpoints.ProcessStageCheckpoints();
        std::vector<int> walk;
        for (std::size_t k = 0; k < c.walk.size(); ++k) {
            // The returned position is ignored here; the index it leaves behind is what the walk
            // is compared by.
            checkpoints.GetNextCheckpointPosition();
            walk.push_back(checkpoints.checkpointIdx);
        }
        EXPECT_EQ(walk, c.walk) << c.count << " checkpoints, path " << static_cast<int>(c.path);
    }
}

TEST(BossCheckpoints, AStageWithoutMarkersKeepsTheBossWhereItIs) {
    BossBoardFixture f(BossLevelOf({Stage({"R"}, {})}));
    f.board.SpawnNextStage();
    BossCheckpoints checkpoints(f.board);
    checkpoints.ProcessStageCheckpoints();
    const engine::Vector3 here(1.0f, 2.0f, 3.0f);
    // With no checkpoints there is nothing to index, so the position passed in comes back as the
    // fallback.
    const engine::Vector3 next = checkpoints.GetNextCheckpointPosition(here);
    EXPECT_EQ(next.x, here.x);
    EXPECT_EQ(next.y, here.y);
}

TEST(BossLevelCheck, RefusesLevelsThatCannotBePlayed) {
    const auto fine = BossLevelOf({Stage({"R"}, {{2, 0}}), Stage({"B"}, {{2, 0}})});
    // The same level is accepted with 2 here and refused with 1 at the end of the test, so that
    // last result depends on the second argument alone.
    EXPECT_TRUE(CheckBossLevel(*fine, 2).empty());
    EXPECT_EQ(CheckBossLevel(*BossLevelOf({}), 3).size(), 1u);
    const auto noMarker = CheckBossLevel(*BossLevelOf({Stage({"R"}, {{2, 0}}), Stage({"B"}, {})}), 3);
    ASSERT_EQ(noMarker.size(), 1u);
    // The message names the faulty stage by its zero-based index, so the second stage appears as
    // 1.
    EXPECT_NE(noMarker[0].find("bossLevelStages[1]"), std::string::npos);
    EXPECT_EQ(CheckBossLevel(*fine, 1).size(), 1u);
}

}  // namespace
}  // namespace board
