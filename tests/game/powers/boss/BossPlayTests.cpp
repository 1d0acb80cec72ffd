// Boss levels played through real turns: hits, stage changes, the win, the out-of-moves check
// that a stage change postpones, and ending the controller mid-hit.
#include "tests/support/headless/HeadlessLevel.h"
#include "game/board/setup/LevelCheck.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/tutorial/TutorialStep.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/presentation/pieces/PieceSprite.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace board {
namespace {

using powers::BossCharacterController;
using powers::BossLevelController;
using powers::BossLevelDatabase;
using powers::BossLevelGameBoard;
using powers::BossState;

// The shipped boss level stands its boss above the cannon: a shot straight up hits it, and the
// aimer clears a stage in one shot.
constexpr float kAtBoss = 90.0f;

// Fixture that gives each test a fresh engine and piece database, since GoogleTest builds a new
// fixture object per test and so no boss state carries over. Tests build a HeadlessLevel on top
// and either fire shots through it or step engine_ themselves. The level is a local of the test,
// so it is destroyed before database_ and engine_.
class BossPlayTest : public ::testing::Test {
protected:
    BossPlayTest() {
        // The engine is prepared first because the component registration below works on its
        // registry.
        PrepareHeadlessEngine(engine_, BUBBLES_DATA_DIR);
        piecepresentation::RegisterPiecePictureComponents(engine_.registry());
        std::vector<std::string> problems;
        database_ = LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    }
    // With moves at 0 or below the count from the level file stands; a positive value replaces it,
    // which lets a test run out of moves after a known number of shots.
    std::shared_ptr<levels::BossLevel> Level(int moves = 0) {
        CheckedLevel checked = LoadCheckedLevel(std::string(BUBBLES_DATA_DIR) + "/Levels/boss-01.json", *database_);
        EXPECT_TRUE(checked.problems.empty()) << ::testing::PrintToString(checked.problems);
        // The checked asset is copied, so changing moves touches this test's level and not the
        // loaded one. The reference cast throws std::bad_cast if the file does not hold a boss
        // level.
        auto level = std::make_shared<levels::BossLevel>(dynamic_cast<const levels::BossLevel&>(*checked.asset));
        if (moves > 0) level->moves = moves;
        return level;
    }
    // Casting to a reference throws if the board is of another type, so callers need no null
    // check.
    BossLevelGameBoard& BossBoard(HeadlessLevel& level) { return dynamic_cast<BossLevelGameBoard&>(level.Board()); }

    engine::Engine engine_;
    std::shared_ptr<const PieceDatabase> database_;
};

TEST_F(BossPlayTest, TwoStagesHitStageTwoHitAndTheWin) {
    HeadlessLevel level(Level(), database_, 3, BUBBLES_DATA_DIR);
    BossLevelGameBoard& board = BossBoard(level);
    ASSERT_NE(level.Boss(), nullptr);
    EXPECT_EQ(board.bossStageIdx, 0);
    EXPECT_EQ(level.Boss()->Character()->State(), BossState::ACTIVE);
    EXPECT_FALSE(board.GetAllPiecesOnBoard().empty());
    // Declared before the subscription whose callback writes to it, so it is still alive when the
    // subscription is destroyed.
    std::vector<engine::Vector3> freed;
    const engine::Subscription onOnBossHit =
        level.Boss()->OnBossHit().Subscribe([&](engine::Vector3 at) { freed.push_back(at); });

    TurnReport report;
    ASSERT_TRUE(level.Fire(kAtBoss, report));
    EXPECT_EQ(report.tile, -1);  // caught, never attached
    EXPECT_EQ(freed.size(), 1u);
    EXPECT_EQ(board.bossStageIdx, 1);
    // Fire returns with the stage change already finished: the index has moved from 0 to 1 and the
    // board is no longer changing.
    EXPECT_FALSE(board.IsChangingStages());
    EXPECT_EQ(board.BossStagesLeft(), 1);
    EXPECT_EQ(report.state, LevelSessionState::Playing);
    EXPECT_EQ(level.Boss()->Character()->State(), BossState::ACTIVE);

    ASSERT_TRUE(level.Fire(kAtBoss, report));
    EXPECT_EQ(freed.size(), 2u);
    // The count of stages left goes from 1 after the first hit to 0 after the second, and reaching
    // 0 is what turns the session to ReadyForAftermath.
    EXPECT_EQ(board.BossStagesLeft(), 0);
    EXPECT_EQ(report.state, LevelSessionState::ReadyForAftermath);
    EXPECT_EQ(level.Result().result, "Completed");
}

TEST_F(BossPlayTest, TheLastBallHittingTheBossWaitsForTheNextStageBeforeOutOfMoves) {
    HeadlessLevel level(Level(2), database_, 3, BUBBLES_DATA_DIR);
    BossLevelGameBoard& board = BossBoard(level);
    TurnReport report;
    // Spends the first of two moves. The stage index of 1 expected further down relies on this
    // shot leaving the boss unhit; a hit here would make the next one a win.
    ASSERT_TRUE(level.Fire(level.ChooseAutoAngle(), report));
    ASSERT_EQ(report.state, LevelSessionState::Playing);
    // Pairs each session state with the stage index at that moment, because reading the index
    // after the shot could not show which of the two changed first.
    std::vector<std::pair<LevelSessionState, int>> states;
    const engine::Subscription onStateChanged =
        level.Session().StateChanged().Subscribe([&](LevelSession& s) { states.emplace_back(s.SessionState, board.bossStageIdx); });
    ASSERT_TRUE(level.Fire(kAtBoss, report));
    // Out of moves only once stage 2 stands; headless then takes no continue.
    ASSERT_GE(states.size(), 1u);
    // A check that ran before the stage change would have recorded NoMoreMoves with index 0.
    EXPECT_EQ(states.front(), std::make_pair(LevelSessionState::NoMoreMoves, 1));
    EXPECT_EQ(level.Result().result, "Failed");
    // The declined continue lets the check go on its next step instead of waiting for ever.
    engine_.Step(HeadlessLevel::kFrameTime);
    EXPECT_FALSE(level.Boss()->IsBusy());
}

// Same two moves as the test above, but both hit. The second ball is the last move and also clears
// the last stage, and the win takes precedence over running out of moves.
TEST_F(BossPlayTest, TheLastBallHittingTheBossInTheLastStageWins) {
    HeadlessLevel level(Level(2), database_, 3, BUBBLES_DATA_DIR);
    TurnReport report;
    ASSERT_TRUE(level.Fire(kAtBoss, report));
    ASSERT_TRUE(level.Fire(kAtBoss, report));
    EXPECT_EQ(report.state, LevelSessionState::ReadyForAftermath);
    EXPECT_EQ(level.Result().result, "Completed");
}

TEST_F(BossPlayTest, EndStopsTheHitRoutineAndTheBoss) {
    HeadlessLevel level(Level(), database_, 3, BUBBLES_DATA_DIR);
    BossLevelController& boss = *level.Boss();
    // Calls the hit directly, without a ball, so the test can end the controller before the engine
    // has taken a step.
    boss.HitBoss();
    // Busy straight after the call, so the hit is under way before the first frame.
    EXPECT_TRUE(boss.IsBusy());
    boss.End();
    EXPECT_FALSE(boss.IsBusy());
    // Gives a routine that survived End 600 frames in which to show itself by changing the stage.
    for (int frame = 0; frame < 600; ++frame) engine_.Step(HeadlessLevel::kFrameTime);
    EXPECT_EQ(BossBoard(level).bossStageIdx, 0);
    EXPECT_EQ(BossBoard(level).upcomingStageIdx, 1);
}

TEST_F(BossPlayTest, AnInactiveBossLetsShotsThroughToAttach) {
    HeadlessLevel level(Level(), database_, 3, BUBBLES_DATA_DIR);
    // The same angle hits an active boss, where the report's tile is -1; here the ball has to end
    // on a real tile.
    level.Boss()->Character()->SetBossState(BossState::INACTIVE);
    TurnReport report;
    ASSERT_TRUE(level.Fire(kAtBoss, report));
    EXPECT_NE(report.tile, -1);
    EXPECT_EQ(BossBoard(level).bossStageIdx, 0);
    EXPECT_FALSE(BossBoard(level).IsChangingStages());
}

TEST_F(BossPlayTest, TutorialStepsStopAndStartTheBossUntilItEnds) {
    HeadlessLevel level(Level(), database_, 3, BUBBLES_DATA_DIR);
    // The reference is taken before End and used after it, so the tutorial's view of the boss must
    // remain callable once the boss has ended.
    ITutorialBoss& tutorial = *level.Boss()->TutorialBoss();
    tutorial.SetState(BossCharacterState::INACTIVE);
    EXPECT_EQ(level.Boss()->Character()->State(), BossState::INACTIVE);
    tutorial.SetState(BossCharacterState::ACTIVE);
    EXPECT_EQ(level.Boss()->Character()->State(), BossState::ACTIVE);
    level.Boss()->End();
    tutorial.SetState(BossCharacterState::INACTIVE);  // no boss to reach any more: nothing happens
    // Still the ACTIVE set before End, which shows that the INACTIVE request was dropped.
    EXPECT_EQ(level.Boss()->Character()->State(), BossState::ACTIVE);
}

// A highlighting step makes the boss inactive, and inactive bosses let balls pass. A step
// dismissed by BossNewStage must leave it active, or the hit that brings the next stage could not
// happen.
TEST_F(BossPlayTest, ATutorialStepPointingAtTheBossStopsItUnlessItWaitsForTheNextStage) {
    HeadlessLevel level(Level(), database_, 3, BUBBLES_DATA_DIR);
    BossCharacterController& boss = *level.Boss()->Character();
    struct Case { bool highlight; DismissType dismiss; BossState after; };
    const Case cases[] = {{true, DismissType::TapToContinue, BossState::INACTIVE},
                          {true, DismissType::BossNewStage, BossState::ACTIVE},
                          {false, DismissType::TapToContinue, BossState::ACTIVE}};
    for (const Case& c : cases) {
        // Set again for each case, otherwise the INACTIVE left by the first would carry into the
        // second.
        boss.SetBossState(BossState::ACTIVE);
        TutorialStep step;
        step.highlightBoss = c.highlight;
        step.dismissType = c.dismiss;
        boss.HandleTutorialChangedStep(&step);
        EXPECT_EQ(boss.State(), c.after) << c.highlight << " " << static_cast<int>(c.dismiss);
    }
    boss.HandleTutorialChangedStep(nullptr);  // the tutorial's end
    EXPECT_EQ(boss.State(), BossState::ACTIVE);
}

TEST_F(BossPlayTest, APowerHitLandsAfterItsDelay) {
    HeadlessLevel level(Level(), database_, 3, BUBBLES_DATA_DIR);
    BossCharacterController& boss = *level.Boss()->Character();
    int hits = 0;
    const engine::Subscription onOnHitBoss = boss.OnHitBoss().Subscribe([&] { ++hits; });
    boss.SetBossState(BossState::RESOLVING_POWER_HITS);
    boss.HitByPower(0.4f);
    // Were this call to replace or join the pending hit, it would land at once or count twice; the
    // expectations below want one hit at about 0.4 s.
    boss.HitByPower(0.0f);  // one pending hit at a time
    int frames = 0;
    // The limit of 120 frames ends the loop if the hit never comes, and the count below then
    // fails.
    while (hits == 0 && frames < 120) {
        engine_.Step(HeadlessLevel::kFrameTime);
        ++frames;
    }
    EXPECT_EQ(hits, 1);
    // Time is counted in whole frames, hence the allowance of two frames either way.
    EXPECT_NEAR(static_cast<float>(frames) * HeadlessLevel::kFrameTime, 0.4f, 2.0f * HeadlessLevel::kFrameTime);
    EXPECT_FALSE(boss.IsBossHitByPower());
}

TEST_F(BossPlayTest, TheBossPopsWhatItTouchesAndWhatThenHangsFromNothing) {
    HeadlessLevel level(Level(), database_, 3, BUBBLES_DATA_DIR);
    BossLevelGameBoard& board = BossBoard(level);
    BossCharacterController& boss = *level.Boss()->Character();
    boss.SetBossState(BossState::INACTIVE);
    const std::vector<Piece*> before = board.GetAllPiecesOnBoard();
    ASSERT_FALSE(before.empty());
    // The index is read before the collision, while the piece is still on its tile.
    const int touched = before.front()->TileIndex();
    boss.SetPosition(board.GetTilePosition(touched));
    boss.CheckBoardPieceCollision();
    // Off the board in the same frame; nothing else anchors the stage, so the rest goes too.
    EXPECT_EQ(board.GetPieceFromTile(touched), nullptr);
    EXPECT_TRUE(board.GetAllPiecesOnBoard().empty());
    // Pieces removed by the boss's touch, and those that fall with them, earn no points.
    EXPECT_EQ(level.Session().Points, 0);
}

// The stage pieces fly out of the boss, growing from the start scale, and land on their tiles at
// full size; the second stage reuses pieces of the first from the pool (where a flight once freed
// a piece's transform under it).
TEST_F(BossPlayTest, StagePiecesFlyFromTheBossOntoTheirTiles) {
    HeadlessLevel level(Level(), database_, 3, BUBBLES_DATA_DIR);
    BossLevelGameBoard& board = BossBoard(level);
    // The ASSERT macros need a function returning void, which this lambda is. A failed one leaves
    // the lambda but not the test, and the trace text tells which stage it was.
    const auto expectLanded = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<Piece*> pieces = board.GetAllPiecesOnBoard();
        ASSERT_FALSE(pieces.empty());
        for (Piece* piece : pieces) {
            ASSERT_NE(piece->transform(), nullptr);
            const engine::Vector3 at = piece->transform()->localPosition();
            const engine::Vector3 tile = board.GetTilePosition(piece->TileIndex());
            EXPECT_NEAR(at.x, tile.x, 1e-3f);
            EXPECT_NEAR(at.y, tile.y, 1e-3f);
            EXPECT_NEAR(piece->transform()->localScale().x, 1.0f, 1e-4f);
        }
    };
    expectLanded("first stage");

    level.Boss()->HitBoss();
    const float startScale = BossLevelDatabase::Database().spawnedBubblesStartScale;
    float smallest = 1.0f;
    for (int frame = 0; frame < 600 && level.Boss()->IsBusy(); ++frame) {
        engine_.Step(HeadlessLevel::kFrameTime);
        // The list is fetched anew on each frame because the stage change replaces the pieces.
        // Inactive ones are skipped so that their scale does not count as one seen in flight.
        for (Piece* piece : board.GetAllPiecesOnBoard())
            if (piece->gameObject()->activeInHierarchy()) smallest = std::min(smallest, piece->transform()->localScale().x);
    }
    // Tells a finished stage change from a loop that stopped at its frame limit.
    ASSERT_FALSE(level.Boss()->IsBusy());
    EXPECT_EQ(board.bossStageIdx, 1);
    EXPECT_LT(smallest, 0.5f * (1.0f + startScale));  // seen in flight, not just placed
    expectLanded("second stage");
}

}  // namespace
}  // namespace board
