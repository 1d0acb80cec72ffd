// The turn sequence: events in order, scoring and streak, flight and landing, interception, the simulation and the floaters.
#include "tests/game/board/TurnFixture.h"

#include "game/board/aim/Trajectory.h"
#include "game/board/turn/Floaters.h"
#include "game/board/turn/ResolveState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace board::turntest {
namespace {

// Two reds hang from the top; a red shot between them makes a cluster of three, and the two blues
// that hung only on them fall. A goal far away keeps the level going.
const Placement kClusterWithFloaters = {
    {{0, 0}, "GoalPiece:Red"}, {{5, 0}, "NormalPiece:Red"}, {{6, 0}, "NormalPiece:Red"},
    {{4, 1}, "NormalPiece:Blue"}, {{6, 1}, "NormalPiece:Blue"}};

class TurnLogicTest : public TurnFixture {};

TEST_F(TurnLogicTest, ClusterThenFloatersScoreAtTheOldAndTheNewStreak) {
    LevelSession& s = Start(kClusterWithFloaters, {"NormalPiece:Red", "NormalPiece:Green"});
    RecordingBeehive hive;
    turn_->beehive = &hive;
    ASSERT_EQ(turn_->StreakMultiplier(), 1);
    int popped = 0, dropped = 0;
    const engine::Subscription onPieceCleared =
        turn_->PieceCleared().Subscribe([&](FWPiece*, int, const HitMark& hit) {
            ++(hit.cause == HitCause::Unknown ? dropped : popped);
        });

    FireUp(5, 1);
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(turn_->LastLandedTiles(), std::vector<int>{Index(5, 1)});
    EXPECT_EQ(popped, 3);
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(s.Points, 3 * 10 * 1 + 2 * 20 * 2);
    EXPECT_EQ(turn_->StreakMultiplier(), 2);
    EXPECT_EQ(s.GoodMoves, 1);
    EXPECT_EQ(s.DeadMoves, 0);
    EXPECT_EQ(hive.charge, 1);
    EXPECT_EQ(hive.resets, 0);
    EXPECT_EQ(BoardIds(), std::vector<std::string>{std::to_string(Index(0, 0)) + "=GoalPiece:Red"});
    EXPECT_EQ(s.SessionState, LevelSessionState::Playing);

    // A shot that clusters nothing: the streak falls back, the move is dead, the beehive empties.
    FireUp(3, 1);
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(turn_->StreakMultiplier(), 1);
    EXPECT_EQ(s.DeadMoves, 1);
    EXPECT_EQ(hive.resets, 1);
    EXPECT_EQ(s.MovesUsed, 2);
}

TEST_F(TurnLogicTest, OneTurnRaisesItsEventsAndModuleStepsInOrderAndFinishesOnce) {
    std::vector<std::string> log;
    Start(kClusterWithFloaters, {"NormalPiece:Red"});
    turn_->logicModules.clear();
    for (const char* name : {"Morph", "Squid"}) turn_->logicModules.push_back(std::make_unique<RecordingModule>(name, log));
    turn_->Initialize();
    const engine::Subscription onShotFired =
        turn_->ShotFired().Subscribe([&](const std::vector<TurnLogic::Shot>& shots, ResolveState&) {
            log.push_back("ShotFired x" + std::to_string(shots.size()));
        });
    const engine::Subscription onShotMovementStarted =
        turn_->ShotMovementStarted().Subscribe([&](FWPiece*, const TurnLogic::InterceptAction&) {
            log.push_back("MovementStarted");
        });
    const engine::Subscription onShotMovementEnded =
        turn_->ShotMovementEnded().Subscribe([&](FWPiece*) { log.push_back("MovementEnded"); });
    const engine::Subscription onHitsMarked = turn_->HitsMarked().Subscribe([&] { log.push_back("HitsMarked"); });
    const engine::Subscription onPieceCleared = turn_->PieceCleared().Subscribe([&](FWPiece*, int, const HitMark& hit) {
        const std::string what = hit.cause == HitCause::Unknown ? "Dropped" : "Popped";
        if (log.back() != what) log.push_back(what);
    });
    const engine::Subscription onResolveCompleted =
        turn_->ResolveCompleted().Subscribe([&](TurnLogic&) { log.push_back("ResolveCompleted"); });
    const engine::Subscription onTurnCompleted = turn_->TurnCompleted().Subscribe([&] { log.push_back("TurnCompleted"); });
    int finished = 0;
    turn_->Shoot({ShotRay{{Centre(5, 1).x, -2000.0f}, {0.0f, 1.0f}}}, [&] { ++finished; });
    EXPECT_EQ(log.back(), "MovementStarted");  // the first step runs inside Shoot
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(finished, 1);
    const std::vector<std::string> expected = {"Morph.Begin", "Squid.Begin", "ShotFired x1", "MovementStarted",
                                               "MovementEnded", "HitsMarked", "Popped", "ResolveCompleted",
                                               "Morph.TurnCompleted", "Squid.TurnCompleted", "TurnCompleted", "Dropped"};
    EXPECT_EQ(log, expected);
    turn_->Destroy();
    EXPECT_EQ(log.back(), "Squid.End");
    turn_->logicModules.clear();  // they write into this test's log
}

TEST_F(TurnLogicTest, DestroyDuringATurnCallsFinishedOnce) {
    Start(kClusterWithFloaters, {"NormalPiece:Red"});
    int finished = 0;
    turn_->Shoot({ShotRay{{Centre(5, 1).x, -2000.0f}, {0.0f, 1.0f}}}, [&] { ++finished; });
    engine_.Step(kFrame);
    turn_->Destroy();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(turn_->IsFibersTerminated());
    for (int i = 0; i < 60; ++i) engine_.Step(kFrame);
    EXPECT_EQ(finished, 1);
}

TEST_F(TurnLogicTest, FlightTakesItsLengthOverTheShotSpeedAndWobblesTheNeighbours) {
    Start(kClusterWithFloaters, {"NormalPiece:Green"});
    const float startTime = engine::Time::time();
    float endTime = -1.0f;
    FWPiece* flying = nullptr;
    const engine::Subscription onShotMovementStarted =
        turn_->ShotMovementStarted().Subscribe([&](FWPiece* p, const TurnLogic::InterceptAction&) { flying = p; });
    const engine::Subscription onShotMovementEnded =
        turn_->ShotMovementEnded().Subscribe([&](FWPiece*) { endTime = engine::Time::time(); });
    bool blueSwings = false, goalSwings = true;
    const engine::Subscription onHitsMarked = turn_->HitsMarked().Subscribe([&] {
        blueSwings = dynamic_cast<FWPiece*>(At(4, 1).Piece())->doSpring;
        goalSwings = dynamic_cast<FWPiece*>(At(0, 0).Piece())->doSpring;
    });
    FireUp(5, 1);
    ASSERT_TRUE(FinishTurn());
    ASSERT_NE(flying, nullptr);
    // Up to where the line meets the top reds' circles, just below their centres.
    const float length = Centre(5, 0).y - 3.2f + 2000.0f;
    EXPECT_NEAR(endTime - startTime, length / 3000.0f, 0.1f);
    EXPECT_EQ(At(5, 1).Piece(), flying);
    EXPECT_TRUE(blueSwings);
    EXPECT_FALSE(goalSwings);  // more than the spring area away
}

TEST_F(TurnLogicTest, InterceptedShotStopsMovingIsDiscardedAndTheTurnStillCompletes) {
    LevelSession& s = Start(kClusterWithFloaters, {"NormalPiece:Red"});
    TurnLogic::InterceptAction intercept;
    FWPiece* flying = nullptr;
    const engine::Subscription onShotMovementStarted =
        turn_->ShotMovementStarted().Subscribe([&](FWPiece* p, const TurnLogic::InterceptAction& a) {
            flying = p;
            intercept = a;
        });
    int discarded = 0, ended = 0, completed = 0;
    const engine::Subscription onPieceDiscarded =
        turn_->PieceDiscarded().Subscribe([&](FWPiece* p) { discarded += p == flying; });
    const engine::Subscription onShotMovementEnded = turn_->ShotMovementEnded().Subscribe([&](FWPiece*) { ++ended; });
    const engine::Subscription onTurnCompleted = turn_->TurnCompleted().Subscribe([&] { ++completed; });
    const auto before = BoardIds();
    FireUp(5, 1);
    for (int i = 0; i < 10; ++i) engine_.Step(kFrame);
    ASSERT_TRUE(intercept);
    intercept(true);
    intercept(true);  // a second call changes nothing
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(pool_->despawned, 1);
    const engine::Vector3 stopped = flying->cachedTransform()->localPosition();
    ASSERT_TRUE(FinishTurn());
    // The pooled transform is left alone once the piece went back.
    EXPECT_EQ(flying->cachedTransform()->localPosition(), stopped);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(BoardIds(), before);
    EXPECT_EQ(s.Points, 0);
    EXPECT_EQ(s.DeadMoves, 1);
    EXPECT_TRUE(turn_->LastLandedTiles().empty());
}

TEST_F(TurnLogicTest, TwoShotsForOneTileLandTheFirstAndDiscardTheOther) {
    Start(kClusterWithFloaters, {"NormalPiece:Green"});
    int discarded = 0;
    const engine::Subscription onPieceDiscarded = turn_->PieceDiscarded().Subscribe([&](FWPiece*) { ++discarded; });
    const ShotRay ray{{Centre(5, 1).x, -2000.0f}, {0.0f, 1.0f}};
    turn_->Shoot({ray, ray}, nullptr);
    ASSERT_TRUE(FinishTurn());
    EXPECT_EQ(discarded, 1);
    EXPECT_EQ(turn_->LastLandedTiles(), std::vector<int>{Index(5, 1)});
    EXPECT_EQ(At(5, 1).Piece()->TypeId().ToString(), "NormalPiece:Green");
}

TEST_F(TurnLogicTest, SimulationReportsTheClusterAndLeavesTheBoardAsItWas) {
    Start(kClusterWithFloaters, {"NormalPiece:Red"});
    const auto before = BoardIds();
    int removed = -1;
    const int spawnedBefore = pool_->spawned;
    turn_->ResolveShootSimulation({ShotRay{{Centre(5, 1).x, -2000.0f}, {0.0f, 1.0f}},
                                   ShotRay{{Centre(3, 1).x, -2000.0f}, {0.0f, 1.0f}},
                                   ShotRay{{Centre(8, 1).x, -2000.0f}, {0.0f, 1.0f}}},
                                  [&](const std::vector<HitMark>&, ResolveState& state) {
                                      removed = 0;
                                      for (Piece* p : board_->GetAllPiecesOnBoard()) removed += state.IsPieceMarkedForRemoval(p);
                                  });
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(pool_->spawned - spawnedBefore, 3);
    EXPECT_EQ(BoardIds(), before);
    EXPECT_EQ(session_->MovesUsed, 0);
    EXPECT_TRUE(effects_->spawned.empty());
}

// The aimer simulates each landing once and scores every angle landing there alike, so the
// probe must name the tile the simulation itself lands on, for angles that bounce, miss or land;
// and the simulation of the probed path must resolve as the ray's own.
TEST_F(TurnLogicTest, TheLandingProbeNamesTheTileTheSimulationLandsOn) {
    Start(kClusterWithFloaters, {"NormalPiece:Red"});
    const engine::Vector2 muzzle{Centre(6, 1).x, -2000.0f};
    struct Outcome {
        int landed = -2;
        std::size_t marks = 0;
        int removed = 0;
        bool operator==(const Outcome&) const = default;
    };
    const auto recordInto = [&](Outcome& outcome) {
        return [&](const std::vector<HitMark>& hits, ResolveState& state) {
            outcome.landed = state.newPiecePerTile.empty() ? -1 : state.newPiecePerTile.front().first.Index;
            outcome.marks = hits.size();
            for (Piece* p : board_->GetAllPiecesOnBoard()) outcome.removed += state.IsPieceMarkedForRemoval(p);
        };
    };
    int landings = 0, misses = 0, pops = 0;
    for (float degrees = 5.0f; degrees <= 175.0f; degrees += 0.5f) {
        const float radians = degrees * 0.017453292f;
        const ShotRay ray{muzzle, {std::cos(radians), std::sin(radians)}};
        const int probed = turn_->SimulatedLandingTile(ray, nullptr);
        Outcome fromProbe, fromRay;
        turn_->ResolveProbedSimulation(recordInto(fromProbe));
        turn_->ResolveShootSimulation({ray}, recordInto(fromRay));
        ASSERT_EQ(probed, fromRay.landed) << degrees << " degrees";
        ASSERT_TRUE(fromProbe == fromRay) << degrees << " degrees";
        ++(probed < 0 ? misses : landings);
        pops += fromRay.removed > 0;
    }
    EXPECT_GT(landings, 0);
    EXPECT_GT(misses, 0);
    EXPECT_GT(pops, 0);
}

// Probes of one board may share the free tiles around the pieces they run into; cleared once the
// board changed, they must find what each probe's own search finds on the new board.
TEST_F(TurnLogicTest, ProbesSharingNeighbourhoodsLandWhereTheirOwnSearchLands) {
    Start(kClusterWithFloaters, {"NormalPiece:Blue", "NormalPiece:Red"});
    const engine::Vector2 muzzle{Centre(6, 1).x, -2000.0f};
    TurnLogic::LandingNeighbourhoods neighbourhoods;
    const auto landings = [&] {
        const TrajectoryObstacles obstacles(*board_);
        neighbourhoods.Clear();
        std::vector<int> landed;
        for (float degrees = 5.0f; degrees <= 175.0f; degrees += 0.5f) {
            const float radians = degrees * 0.017453292f;
            const ShotRay ray{muzzle, {std::cos(radians), std::sin(radians)}};
            const int own = turn_->SimulatedLandingTile(ray, &obstacles);
            EXPECT_EQ(turn_->SimulatedLandingTile(ray, &obstacles, &neighbourhoods), own) << degrees << " degrees";
            landed.push_back(own);
        }
        return landed;
    };
    const std::vector<int> before = landings();
    // A blue up the empty column takes a top tile that some angles landed on.
    FireUp(8, 1);
    ASSERT_TRUE(FinishTurn());
    ASSERT_NE(board_->GetPieceFromTile(Index(8, 0)), nullptr);
    EXPECT_NE(landings(), before);
}

TEST_F(TurnLogicTest, ClusterTilesAreMarkedInWavesByTheirSearchStep) {
    Start({{{0, 0}, "GoalPiece:Red"}, {{5, 0}, "NormalPiece:Red"}, {{6, 0}, "NormalPiece:Red"}, {{7, 0}, "NormalPiece:Red"},
           {{8, 0}, "NormalPiece:Blue"}},
          {"NormalPiece:Red"});
    ResolveState state(*board_);
    const std::vector<ClusterHit> clusters = turn_->HitClusters({At(5, 0)}, state);
    ASSERT_EQ(clusters.size(), 3u);
    const float interval = pieces_.Visuals().clusterPopInterval;
    for (std::size_t i = 0; i < clusters.size(); ++i) {
        const HitMark& mark = state.currentMarkedHits()[i];
        EXPECT_EQ(mark.cause, HitCause::Cluster);
        EXPECT_FLOAT_EQ(mark.time, interval * static_cast<float>(clusters[i].step + 1));
    }
    // A lone blue is no cluster and marks nothing.
    ResolveState lone(*board_);
    EXPECT_TRUE(turn_->HitClusters({At(8, 0)}, lone).empty());
    EXPECT_TRUE(lone.currentMarkedHits().empty());
}

TEST(FloatersDelay, MiddleColumnsGoFirst) {
    const std::pair<int, float> cases[] = {{6, 0.0f}, {5, 0.05f}, {7, 0.05f}, {0, 0.3f}, {11, 0.25f}};
    for (const auto& [column, delay] : cases) EXPECT_FLOAT_EQ(Floaters::DropDelay(column), delay) << column;
}

TEST_F(TurnLogicTest, FloatersFallToTheFloorInColumnOrderAndBurstIntoSmoke) {
    // The cluster of the main layout; a row of blues from column 0 to 4 and one at 6 hang on it.
    Placement at = kClusterWithFloaters;
    at.erase({0, 0});
    at[{11, 0}] = "GoalPiece:Red";
    for (int x = 0; x < 4; ++x) at[{x, 1}] = "NormalPiece:Blue";
    LevelSession& s = Start(at, {"NormalPiece:Red"});
    std::map<FWPiece*, int> column;
    for (int x : {0, 1, 2, 3, 4, 6}) column[dynamic_cast<FWPiece*>(At(x, 1).Piece())] = x;
    std::map<int, float> clearedAt;
    const engine::Subscription onPieceCleared = turn_->PieceCleared().Subscribe([&](FWPiece* p, int points, const HitMark& hit) {
        if (hit.cause != HitCause::Unknown) return;
        EXPECT_EQ(points, 20);
        clearedAt[column.at(p)] = engine::Time::time();
        EXPECT_LT(p->cachedTransform()->localPosition().y, -1400.0f);  // reached the floor
        EXPECT_EQ(p->cachedTransform()->localScale(), engine::Vector3(0, 0, 0));
    });
    FireUp(5, 1);
    ASSERT_TRUE(FinishTurn());
    ASSERT_EQ(clearedAt.size(), 6u);
    EXPECT_NEAR(clearedAt[0] - clearedAt[6], 0.3f, 0.05f);
    EXPECT_NEAR(clearedAt[4] - clearedAt[6], 0.1f, 0.05f);
    EXPECT_EQ(s.Points, 3 * 10 + 6 * 20 * 2);
    const std::vector<std::string> names = effects_->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "BubblePopSmoke"), 3 + 6);
}

TEST_F(TurnLogicTest, GoalsAndLooseCloudsBurstInPlace) {
    // A goal hanging on the cluster does not fall; a cloud touching nothing pops where it is.
    Placement at = kClusterWithFloaters;
    at[{4, 2}] = "GoalPiece:Red";  // hangs on the blue at (4, 1) alone
    at[{9, 3}] = "CloudPiece";
    LevelSession& s = Start(at, {"NormalPiece:Red"});
    FWPiece* goal = dynamic_cast<FWPiece*>(At(4, 2).Piece());
    const float goalY = goal->cachedTransform()->localPosition().y;
    FireUp(5, 1);
    ASSERT_TRUE(FinishTurn());
    // Only the landing's wobble moved it.
    EXPECT_NEAR(goal->cachedTransform()->localPosition().y, goalY, 40.0f);
    EXPECT_EQ(At(9, 3).Piece(), nullptr);
    // 3 popped at 10, then the two blues, the goal and the cloud at 20 each, at the streak of 2.
    EXPECT_EQ(s.Points, 30 + 4 * 20 * 2);
    EXPECT_EQ(s.GoalPiecesCollected(), 1);
}

}  // namespace
}  // namespace board::turntest
