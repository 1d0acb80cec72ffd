// The level session: end-of-turn judgement, input gating, the fail counters, points and the level rules.
#include "tests/game/board/EventProbes.h"
#include "tests/game/board/SessionFakes.h"

#include "engine/scene/Engine.h"
#include "runtime/prefs/VantrelPrefStore.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using testing::SessionFixture;
using State = LevelSessionState;

// Runs a level session through shots, cleared pieces and state changes, and checks its judgement
// after a turn, its input gates, fail counters, points and level rules. Tests mostly set the
// level, configuration and progress first, then call Start and act through the cannon, the queue
// or the session itself. Turns end at once by default; tests that look inside a turn set
// scriptedTurns and complete it themselves. Several table tests start a new session per row but
// share the fixture's settings and preferences, so what one row leaves there can reach the next.
class LevelSessionTest : public ::testing::Test, public SessionFixture {};

HitMark HitBy(HitCause cause) { return HitMark{nullptr, cause, nullptr, 0.0f}; }

struct JudgementCase {
    const char* name;
    bool clearGoal;
    bool death;
    bool emptyQueue;
    State expected;
};

// The judgement goes in a fixed order: goals, then death, then balls. Clearing the last goal
// therefore wins even with a death piece or an empty queue, and a death piece counts before the
// lack of balls. The next move is prepared just when play goes on.
TEST_F(LevelSessionTest, EndOfTurnJudgement) {
    const JudgementCase cases[] = {
        {"goals remain", false, false, false, State::Playing},
        {"death piece", false, true, false, State::DeathTriggered},
        {"out of balls", false, false, true, State::NoMoreMoves},
        {"death is judged before the balls", false, true, true, State::DeathTriggered},
        {"last goal and a death piece win", true, true, false, State::ReadyForAftermath},
        {"last goal with the last ball wins", true, false, true, State::ReadyForAftermath},
    };
    for (const JudgementCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSession& s = Start();
        int prepared = 0;
        const engine::Subscription onNextMovePrepared = s.NextMovePrepared().Subscribe([&] { ++prepared; });
        ASSERT_EQ(s.TotalGoalPieces, 1);
        if (c.clearGoal) Clear<GoalPiece>();
        if (c.death) {
            // The piece is gone when this block ends, before the turn completes, so the judgement
            // rests on what the session noted when the piece was cleared.
            testing::RedDeath death;
            s.HandlePieceCleared(&death, 0, HitBy(HitCause::DirectHit));
        }
        if (c.emptyQueue) Queue().StealBalls(Queue().BallsLeft());
        testing::TurnLogicEvents::RaiseTurnCompleted(*s.TurnLogic());
        EXPECT_EQ(s.SessionState, c.expected);
        EXPECT_EQ(prepared, c.expected == State::Playing ? 1 : 0);
        EXPECT_EQ(s.GoalPiecesCollected(), c.clearGoal ? 1 : 0);
    }
}

// Both the input and the swap gate close with the shot and open when the turn completes. A second
// shot in between must leave the shot count, the moves used and the balls as they were.
TEST_F(LevelSessionTest, ShotGatesInputUntilTheTurnEndsAndRefusesASecondShot) {
    scriptedTurns = true;
    LevelSession& s = Start();
    const int balls = Queue().BallsLeft();
    cannon.Fire();
    EXPECT_TRUE(s.IsTurnResolving);
    EXPECT_FALSE(cannon.input.Enabled());
    EXPECT_FALSE(Queue().SwappingEnabled.Enabled());
    cannon.Fire();  // still resolving
    EXPECT_EQ(turns->shots, 1);
    EXPECT_EQ(s.MovesUsed, 1);
    EXPECT_EQ(Queue().BallsLeft(), balls - 1);
    turns->Complete();
    EXPECT_FALSE(s.IsTurnResolving);
    EXPECT_TRUE(cannon.input.Enabled());
    EXPECT_TRUE(Queue().SwappingEnabled.Enabled());

    cannon.Fire({0.99f, 0.1f});  // too flat to leave the cannon
    EXPECT_EQ(turns->shots, 1);
}

// Moves never go below zero: a piece that takes more balls than are left takes them all, and a
// session without balls takes no shot, even while nothing has yet declared it out of moves (a boss
// between its stages holds that judgement back).
TEST_F(LevelSessionTest, AtZeroBallsNoShotIsTakenAndNoMoveIsCounted) {
    scriptedTurns = true;
    LevelSession& s = Start();
    const int balls = Queue().BallsLeft();
    ASSERT_GT(balls, 0);
    // Asking for five more than there are stops at 0 instead of going to -5. No turn has ended, so
    // the state is still Playing and the shots below are refused for want of balls, not because of
    // the state.
    Queue().StealBalls(balls + 5);
    EXPECT_EQ(Queue().BallsLeft(), 0);
    EXPECT_EQ(s.SessionState, State::Playing);
    for (int i = 0; i < 3; ++i) cannon.Fire();
    EXPECT_EQ(turns->shots, 0);
    EXPECT_EQ(s.MovesUsed, 0);
    EXPECT_EQ(Queue().BallsLeft(), 0);
    EXPECT_FALSE(s.IsTurnResolving);

    // Balls given back make the cannon shoot again.
    Queue().ModifyBallsLeft(2, false);
    cannon.Fire();
    EXPECT_EQ(turns->shots, 1);
    EXPECT_EQ(Queue().BallsLeft(), 1);
}

// The continue has two steps, in this order: balls are added, then Playing reopens the input,
// loads the cannon and announces the move. Loading takes nothing from the count, which stays 5.
TEST_F(LevelSessionTest, OutOfMovesContinueReopensInputAndLoadsTheNextShot) {
    level->moves = 1;
    LevelSession& s = Start();
    const PieceId queued = Queue().QueuedPiece;
    EXPECT_TRUE(queued.IsEmpty());  // one ball: nothing waits behind it
    cannon.Fire();
    EXPECT_EQ(s.SessionState, State::NoMoreMoves);
    EXPECT_TRUE(s.IsLevelFailed());
    EXPECT_EQ(cannon.input.Disables(), 1);

    int prepared = 0;
    const engine::Subscription onNextMovePrepared = s.NextMovePrepared().Subscribe([&] { ++prepared; });
    Queue().ModifyBallsLeft(5, false);
    s.SetState(State::Playing);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(cannon.input.Enabled());
    EXPECT_FALSE(Queue().NextPieceToShoot.IsEmpty());
    EXPECT_EQ(Queue().BallsLeft(), 5);

    // Playing again while playing changes nothing: no second judgement, no ball skipped.
    int changes = 0;
    const engine::Subscription onStateChanged = s.StateChanged().Subscribe([&](LevelSession&) { ++changes; });
    const PieceId cannonBall = Queue().NextPieceToShoot;
    s.SetState(State::Playing);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(Queue().NextPieceToShoot, cannonBall);
    EXPECT_TRUE(cannon.input.Enabled());
}

// Completing lifts 40 points to 100, the level's first star. The clock starts at 10, so ending at
// 25 gives 15 seconds.
TEST_F(LevelSessionTest, WinningKeepsInputOffAndCompletedRaisesPointsToTheFirstStar) {
    LevelSession& s = Start();
    Clear<GoalPiece>();
    s.AddPoints(40);
    cannon.Fire();
    EXPECT_EQ(s.SessionState, State::ReadyForAftermath);
    EXPECT_EQ(s.Stats()->MovesLeftBeforeAftermath, Queue().BallsLeft());
    int ended = 0;
    const engine::Subscription onEnded = s.Ended().Subscribe([&](LevelSession&) { ++ended; });
    now = 25.0f;
    s.SetState(State::Completed);
    EXPECT_EQ(s.Points, 100);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(s.FirstTimeCompleted());
    EXPECT_FALSE(cannon.input.Enabled());
    EXPECT_FLOAT_EQ(s.Stats()->GetSecondsPlayed(), 15.0f);
}

TEST_F(LevelSessionTest, FailedAndAbandonedKeepThePoints) {
    for (State end : {State::Failed, State::Abandoned}) {
        LevelSession& s = Start();
        s.AddPoints(40);
        s.SetState(end);
        EXPECT_EQ(s.Points, 40);
        EXPECT_TRUE(s.IsLevelEnded());
        // IsLevelFailed is true at NoMoreMoves, where a continue is still possible, but false once
        // the session has ended, even in State::Failed.
        EXPECT_FALSE(s.IsLevelFailed());
    }
}

struct FailStep {
    int levelIndex;
    State end;
    int expectedFailsOnLevel;
};

// One level id and one count are stored, not a count per level. Failing level 6 starts at 1 and
// drops the failure held for level 5, so the last row finds 0 there. Abandoning leaves the count
// alone and completing resets it.
TEST_F(LevelSessionTest, FailCountersCountFailedAttemptsOnly) {
    const FailStep steps[] = {
        {5, State::Failed, 1},    {5, State::Failed, 2},  {5, State::Abandoned, 2},
        {5, State::Completed, 0}, {5, State::Failed, 1},  {6, State::Failed, 1},
        {6, State::Completed, 0}, {5, State::Abandoned, 0},
    };
    EXPECT_EQ(prefs->GetInt(LevelSession::PREFS_GAMESESSION_LAST_FAILED_LEVEL_ID, -1), -1);
    int i = 0;
    for (const FailStep& step : steps) {
        SCOPED_TRACE(i++);
        proxy->index = step.levelIndex;
        LevelSession& s = Start();
        s.SetState(step.end);
        EXPECT_EQ(s.GetContinuousFailsForThisLevel(), step.expectedFailsOnLevel);
    }
    EXPECT_EQ(prefs->values["gameSessionLastFailedLevelId"], 6);
}

TEST_F(LevelSessionTest, StoredPreferencesAreTheDefaultHome) {
    engine::Engine engine;
    VantrelPrefStore::ResetForNewRun();
    // With no preferences passed in, the counters go to VantrelPrefStore. That store outlives the
    // session, so it is reset before and after to keep this test apart from others.
    LevelSession s(proxy, nullptr, nullptr, nullptr);
    s.SetState(State::Failed);
    EXPECT_EQ(VantrelPrefStore::GetInt("gameSessionLastFailedLevelId", -1), 5);
    EXPECT_EQ(VantrelPrefStore::GetInt("gameSessionFailsForSameLevel", 0), 1);
    EXPECT_EQ(s.GetContinuousFailsForThisLevel(), 1);
    VantrelPrefStore::ResetForNewRun();
}

struct ClearCase {
    const char* name;
    std::function<std::unique_ptr<FWPiece>()> make;
    HitCause cause;
    bool shield;
    int ballDelta;
    bool death;
    int redCharge;
};

template <typename T>
std::function<std::unique_ptr<FWPiece>()> Red() {
    return [] {
        auto p = std::make_unique<T>();
        p->matchColor = MatchFlag::Red;
        return std::unique_ptr<FWPiece>(std::move(p));
    };
}

// The hit's cause decides the effect. For a normal piece a cluster or an unknown cause charges its
// colour by 1, while a direct hit or a power does not; a fill power piece charges even when a
// power hits it. A minus piece of unknown cause takes no balls but still charges. The shield stops
// the minus and death pieces yet lets the plus piece give its two balls.
TEST_F(LevelSessionTest, ClearedPieces) {
    const auto death = [] { return std::unique_ptr<FWPiece>(std::make_unique<testing::RedDeath>()); };
    const ClearCase cases[] = {
        {"cluster feeds the cat", Red<NormalPiece>(), HitCause::Cluster, false, 0, false, 1},
        {"unknown feeds the cat", Red<NormalPiece>(), HitCause::Unknown, false, 0, false, 1},
        {"direct hit does not feed", Red<NormalPiece>(), HitCause::DirectHit, false, 0, false, 0},
        {"power does not feed", Red<NormalPiece>(), HitCause::Power, false, 0, false, 0},
        {"minus takes two", Red<MinusPiece>(), HitCause::DirectHit, false, -2, false, 0},
        {"minus under shield", Red<MinusPiece>(), HitCause::DirectHit, true, 0, false, 0},
        {"minus of unknown cause", Red<MinusPiece>(), HitCause::Unknown, false, 0, false, 1},
        {"plus gives two", Red<PlusPiece>(), HitCause::Cluster, false, 2, false, 1},
        {"plus under shield", Red<PlusPiece>(), HitCause::Power, true, 2, false, 0},
        {"death", death, HitCause::DirectHit, false, 0, true, 0},
        {"death under shield", death, HitCause::DirectHit, true, 0, false, 0},
        {"fill power fills", Red<FillPowerPiece>(), HitCause::Power, false, 0, false, 20},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSession& s = Start();
        if (c.shield) s.ActivateShield();
        const int balls = Queue().BallsLeft();
        auto piece = c.make();
        s.HandlePieceCleared(piece.get(), 0, HitBy(c.cause));
        EXPECT_EQ(Queue().BallsLeft() - balls, c.ballDelta);
        EXPECT_EQ(s.IsDeathTriggered, c.death);
        EXPECT_EQ((*s.Powers())[MatchFlag::Red]->value, c.redCharge);
        // Balls taken by a minus piece are not subtracted here; just the two given by a plus piece
        // count.
        EXPECT_EQ(s.Stats()->MovesAddedByGamePiece, c.ballDelta > 0 ? 2 : 0);
        EXPECT_EQ(s.Points, 0);
    }
}

// Ten points at a streak of 3 make 30, and the hit worth 0 points raises no event. With the new
// feeding, a direct hit and a placed ball together charge Red by 2, whereas the direct hit in
// ClearedPieces charges nothing.
TEST_F(LevelSessionTest, PointsUseTheStreakAndFeedingFollowsTheConfiguration) {
    scriptedTurns = true;
    config->improvement.PowerCatsNewFeeding = true;
    LevelSession& s = Start();
    std::vector<int> changes;
    const engine::Subscription onPointsChanged = s.PointsChanged().Subscribe([&](int p) { changes.push_back(p); });
    turns->streak = 3;
    NormalPiece red;
    red.matchColor = MatchFlag::Red;
    s.HandlePieceCleared(&red, 10, HitBy(HitCause::DirectHit));
    s.HandlePieceCleared(&red, 0, HitBy(HitCause::PlacedByShot));
    EXPECT_EQ(s.Points, 30);
    EXPECT_EQ(changes, (std::vector<int>{30}));
    EXPECT_EQ((*s.Powers())[MatchFlag::Red]->value, 2);
}

struct MovesCase {
    const char* name;
    int moves;
    int percentage;
    int minMoves;
    int minLevelForAdjustment;
    bool abTest;
    int expected;
};

// The part taken away is rounded down: 20 % of 24 is 4.8, so 4 go and 20 remain; 30 % of 11 is
// 3.3, so 3 go and 8 remain. The level played has index 5, so an adjustment level of 6 leaves its
// moves alone.
TEST_F(LevelSessionTest, BeehiveReductionOfMoves) {
    const MovesCase cases[] = {
        {"20 % of 24", 24, 20, 10, 0, true, 20},
        {"fewer moves than the minimum", 9, 20, 10, 0, true, 9},
        {"level below the adjustment level", 24, 20, 10, 6, true, 24},
        {"beehive test off", 24, 20, 10, 0, false, 24},
        {"floor of 3.3", 11, 30, 0, 0, true, 8},
    };
    for (const MovesCase& c : cases) {
        SCOPED_TRACE(c.name);
        level->moves = c.moves;
        config->beehive.MovesReductionPercentage = c.percentage;
        config->beehive.MinMovesToAllowReduce = c.minMoves;
        config->beehive.MinLevelForMovesAdjustment = c.minLevelForAdjustment;
        config->beehive.MinLevelForBeehive = 10;
        progress->beehive = c.abTest;
        LevelSession& s = Start();
        EXPECT_EQ(s.AdjustedMoves(), c.expected);
        EXPECT_EQ(Queue().BallsLeft(), c.expected);
    }
    // The last row's 30 % and enabled test still apply and would cut 24 to 17. The moves stay
    // whole because 8 is below 10 - 1 = 9.
    progress->farthest = 8;  // main progression below the beehive's level - 1
    level->moves = 24;
    config->beehive.MinLevelForMovesAdjustment = 0;
    EXPECT_EQ(Start().AdjustedMoves(), 24);
}

TEST_F(LevelSessionTest, HardLevelsTakeEveryHardValue) {
    level->moves = 30;
    level->starThresholds = {10, 20, 30};
    // The hard set below holds 40 as well, so the two results differ by the scaling alone: 50 %
    // makes it 20 on the normal level, while the hard value is used as given.
    level->overrideChargeAmount = 40;
    level->beehiveCharge = 10;
    level->hardLevelParameters.moves = 22;
    level->hardLevelParameters.starThresholds = {50, 60, 70};
    level->hardLevelParameters.overrideCharge = 40;
    level->hardLevelParameters.hardBeehiveCharge = 7;
    level->hardLevelParameters.enabledPowerupColors = {"Red", "Blue"};
    config->improvement.PowerCatsChargeMultiplier = 50;

    LevelSession& normal = Start();
    EXPECT_EQ(normal.AdjustedMoves(), 30);
    EXPECT_EQ(normal.AdjustedOverrideChargeAmount(), 20);  // scaled to 50 %
    EXPECT_EQ(normal.AdjustedEnabledPowerupColors().size(), 4u);

    proxy->difficulty = LevelDifficulty::Hard;
    LevelSession& hard = Start();
    EXPECT_TRUE(hard.IsHard());
    EXPECT_EQ(hard.AdjustedMoves(), 22);
    EXPECT_EQ(hard.AdjustedStarThresholds(), (std::vector<int>{50, 60, 70}));
    EXPECT_EQ(hard.AdjustedOverrideChargeAmount(), 40);  // not scaled
    EXPECT_EQ(hard.AdjustedBeehiveCharges(), 7);
    EXPECT_EQ(hard.AdjustedEnabledPowerupColors(), (std::vector<MatchFlag>{MatchFlag::Red, MatchFlag::Blue}));
    EXPECT_EQ(hard.Powers()->AvailablePowers().size(), 2u);
    EXPECT_EQ(hard.Powers()->AvailablePowers()[0]->MaxValue, 40);
}

// Thresholds are inclusive: 199 points give one star and 200 give two. The first threshold makes
// no difference here, as 0 points already give one star.
TEST_F(LevelSessionTest, StarsAchieved) {
    struct Case {
        int points;
        int stars;
    };
    const std::vector<int> t{100, 200, 300};
    for (const Case& c : {Case{0, 1}, Case{199, 1}, Case{200, 2}, Case{299, 2}, Case{300, 3}, Case{5000, 3}})
        EXPECT_EQ(LevelSessionStats::StarsFor(c.points, t), c.stars) << c.points;
    EXPECT_EQ(LevelSessionStats::StarsFor(5000, {100}), 1);  // thresholds the level lacks are out of reach
    level->starThresholds = t;
    LevelSession& s = Start();
    s.AddPoints(250);
    EXPECT_EQ(s.Stats()->StarsAchieved(), 2);
}

TEST_F(LevelSessionTest, TutorialStepsRefuseShotsThatWaitForSomethingElse) {
    withTutorial = true;
    LevelSession& s = Start();
    const CannonShot up{{CannonAim{{0.0f, -20.0f}, {0.0f, 1.0f}}}};
    EXPECT_TRUE(s.IsAimValid(up));
    struct Case {
        DismissType type;
        bool allowed;
    };
    // Steps that wait for a shot or a turn let a valid aim through; those that wait for a swap, a
    // power or a booster refuse the same aim.
    for (const Case& c : {Case{DismissType::SwapQueue, false}, Case{DismissType::UsePower, false},
                          Case{DismissType::UseBooster, false}, Case{DismissType::WaitForFreePowerClaimed, false},
                          Case{DismissType::Shoot, true}, Case{DismissType::WaitATurn, true}}) {
        tutorial->step = TutorialStepState{c.type, {}};
        EXPECT_EQ(s.IsAimValid(up), c.allowed) << static_cast<int>(c.type);
    }
    // Without a step the aim itself is judged again: a nearly level direction and a shot with no
    // aims are both refused.
    tutorial->step.reset();
    EXPECT_FALSE(s.IsAimValid(CannonShot{{CannonAim{{0.0f, -20.0f}, {0.99f, 0.1f}}}}));
    EXPECT_FALSE(s.IsAimValid(CannonShot{}));
}

// Yellow adds two aims, one to either side, which with the cannon's own makes three. The special
// piece is kept beside the queue, in SpecialPieceToShoot, and firing it still moves the queue on
// and switches the power off.
TEST_F(LevelSessionTest, PowerActivationLoadsTheComboShotAndSplitsYellowThreeWays) {
    LevelSession& s = Start();
    int loaded = 0;
    const engine::Subscription onSpecialShotLoaded = s.SpecialShotLoaded().Subscribe([&] { ++loaded; });
    (*s.Powers())[MatchFlag::Yellow]->Activate();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(s.GetNextPieceToShoot().ToString(), "ComboPowerPiece");
    EXPECT_EQ(cannon.addedAims, (std::vector<float>{-16.18034f, 16.18034f}));
    // The special shot costs a move; the ball that waited in the cannon is not fired.
    const PieceId queued = Queue().QueuedPiece;
    cannon.Fire();
    EXPECT_TRUE(s.SpecialPieceToShoot.IsEmpty());
    EXPECT_EQ(Queue().NextPieceToShoot, queued);
    EXPECT_FALSE(s.Powers()->AnyActive());
}

TEST_F(LevelSessionTest, InGameBoostersAndGlobalSubscriptions) {
    LevelSession& s = Start();
    int used = 0;
    const engine::Subscription onInGameBoosterUsed = s.InGameBoosterUsed().Subscribe([&] { ++used; });
    // Uses are counted by amount but announced per change: -1 and -2 make 3 uses and 2 events. The
    // gain of 2 is ignored, and the shield counts as a pregame booster without an event.
    inventory->changed(ItemChangeInfo{"BoosterRainbow", -1});
    inventory->changed(ItemChangeInfo{"BoosterRainbow", 2});
    inventory->changed(ItemChangeInfo{"BoosterShield", -1});
    inventory->changed(ItemChangeInfo{"BoosterPaintbrush", -2});
    EXPECT_EQ(used, 2);
    EXPECT_EQ(s.Stats()->GetTimesIngameBoostersWasUsed(), 3);
    EXPECT_EQ(s.Stats()->GetTimesPregameBoostersWasUsed(), 1);

    ASSERT_NE(s.Board(), nullptr);
    s.Destroy();
    EXPECT_TRUE(inventory->changed.empty());
    EXPECT_TRUE(cannon.Shoot().empty());
    EXPECT_TRUE(cannon.Swapped().empty());
    EXPECT_EQ(s.Board(), nullptr) << "the board the view frees next is forgotten";
    // A session dropped without ending or Destroy leaves no handler behind either.
    Start();
    EXPECT_FALSE(inventory->changed.empty());
    session.reset();
    EXPECT_TRUE(inventory->changed.empty());
    EXPECT_TRUE(cannon.Shoot().empty());
}

TEST_F(LevelSessionTest, AvailableIngameBoosters) {
    // The level played is 5: an unlock level of 3 is open, 9 is still locked, and 0 does not count
    // as unlocked.
    inventory->unlockAt = {{"BoosterRainbow", 3}, {"BoosterFinalPower", 9}, {"BoosterPaintbrush", 0}};
    LevelSession& s = Start();
    EXPECT_EQ(s.GetAvailableIngameBoostersForThisLevel(), (std::vector<InventoryItem>{"BoosterRainbow"}));
    // Set after Start, so the session has to read the steps when asked. A step that names the
    // locked booster makes it available.
    level->tutorialSteps = VantrelModules::JSON::ArrayList::Make(
        {VantrelModules::JSON::JsonValue(VantrelModules::JSON::Hashtable::Make({{"useBoosterType", "BoosterFinalPower"}}))});
    EXPECT_TRUE(s.BoosterNeededInTutorial("BoosterFinalPower"));
    EXPECT_EQ(s.GetAvailableIngameBoostersForThisLevel(),
              (std::vector<InventoryItem>{"BoosterRainbow", "BoosterFinalPower"}));
}

TEST_F(LevelSessionTest, ReengagementAddsAFreeExtraMovesBooster) {
    progress->reengagedLevel = 5;
    LevelSession& s = Start();
    ASSERT_EQ(s.PregameBoosters.size(), 1u);
    EXPECT_EQ(s.PregameBoosters[0].id, "BoosterExtraMoves");
    EXPECT_TRUE(s.PregameBoosters[0].isFree);
    EXPECT_EQ(s.cachedSpawnColorList, (std::vector<MatchFlag>{MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green}));
    EXPECT_EQ(s.SessionId.id, "session-1");
}

TEST_F(LevelSessionTest, CheatsCompleteOrTakeTheBalls) {
    LevelSession& s = Start();
    int cheats = 0;
    const engine::Subscription onCheat = s.Cheat().Subscribe([&] { ++cheats; });
    // With false the cheat leaves one ball in hand; with true it brings the points to 300 and
    // moves the session to the aftermath state.
    s.CheatComplete(false, 300);
    EXPECT_EQ(Queue().BallsLeft(), 1);
    EXPECT_EQ(cheats, 1);
    s.CheatComplete(true, 300);
    EXPECT_EQ(s.Points, 300);
    EXPECT_EQ(s.SessionState, State::ReadyForAftermath);
}

}  // namespace
}  // namespace board
