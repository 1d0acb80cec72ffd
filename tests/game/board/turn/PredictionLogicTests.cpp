// Shot prediction: which aims request a prediction, the landing-tile cache, forced requests, and the hand-on and clean-up of a result.
#include "tests/game/board/EventProbes.h"
#include "tests/game/board/SessionFakes.h"
#include "tests/game/board/TurnFixture.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/grid/BoardHash.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/turn/PredictionLogic.h"
#include "game/board/turn/ResolveState.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using engine::Vector2;

// Drives PredictionLogic with a hand-set aim and takes the place of the turn that would answer it.
// Requests are recorded in requests_ and go unanswered unless a test sets answer_, so the caching
// tests can count them without running a simulation.
class PredictionLogicTest : public ::testing::Test {
protected:
    PredictionLogicTest() {
        // The standard lock is a stand-in kind; this test needs the real one.
        testing::KindTemplates kinds;
        for (const MatchFlag& c : {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green}) kinds.Add("NormalPiece", c);
        kinds.AddClass<testing::RedGoal>().AddClass<LockPiece>();
        // The kinds must be in place before Start, and the session and board are dereferenced just
        // below, so Start must come before the prediction is made.
        fx_.templates_ = std::move(kinds);
        fx_.Start();
        cannon_ = engine::GameObject::Create("Cannon")->AddComponent<GameCannon>();
        prediction_ = std::make_unique<PredictionLogic>(*cannon_, *fx_.session, *fx_.board);
        // The only kind allowed in this fixture; a test that wants tracking has to load it first.
        prediction_->AddAllowedPieceType(PieceId::FromString("BeehivePiece"));
        subscriptions_ += prediction_->PredictionRequested().Subscribe(
            [this](const std::vector<ShotRay>& rays, const PredictionLogic::ResultCallback& cb) {
                requests_.push_back(rays);
                // Answers within the request itself, so the whole round trip is over when the call
                // that raised it returns.
                if (answer_) answer_(cb);
            });
    }

    void LoadBeehive() { fx_.session->SpecialPieceToShoot = PieceId::FromString("BeehivePiece"); }
    Vector2 Centre(int index) const {
        const engine::Vector3 p = fx_.board->GetTilePosition(index);
        return {p.x, p.y};
    }
    // The main aim climbs straight up and its path ends at `end`.
    void AimEndingAt(Vector2 end, float directionY = 1.0f) {
        AimInfo& main = cannon_->CurrentAimingState().Main();
        // Keeps the direction at unit length: a directionY of 1 gives (0, 1) and 0.1 gives about
        // (0.995, 0.1). It must lie within -1 to 1, or the root is not a number.
        main.direction = Vector2(std::sqrt(1.0f - directionY * directionY), directionY);
        main.aimOriginInBoardSpace = Vector2(0.0f, -20.0f);
        main.collisionPoints = {end};
    }
    void StartAiming() { testing::CannonEvents::RaiseAimingStarted(*cannon_); }
    void EndAiming() { testing::CannonEvents::RaiseAimingEnded(*cannon_); }
    void Frame() { engine_.Step(1.0f / 60.0f); }

    // Members are destroyed in reverse order: the subscriptions go first, then the handler and
    // records they use, then the prediction, and the engine last.
    engine::Engine engine_;
    testing::SessionFixture fx_;
    GameCannon* cannon_ = nullptr;
    std::unique_ptr<PredictionLogic> prediction_;
    std::vector<std::vector<ShotRay>> requests_;
    std::function<void(const PredictionLogic::ResultCallback&)> answer_;
    engine::Subscriptions subscriptions_;
};

TEST_F(PredictionLogicTest, ANormalBallIsNeverTracked) {
    // No beehive is loaded here, so a valid aim at a free tile still starts no tracking.
    AimEndingAt(Centre(3));
    StartAiming();
    Frame();
    Frame();
    EXPECT_FALSE(prediction_->IsTracking());
    EXPECT_TRUE(requests_.empty());
}

TEST_F(PredictionLogicTest, RequestsOnlyWhenTheLandingTileChanges) {
    LoadBeehive();
    // Tiles 0 to 2 hold pieces; 3 and 4 are free.
    struct Step {
        const char* name;
        Vector2 end;
        // A running total, not the number of requests made by this step.
        std::size_t requestsAfter;
    };
    const Step steps[] = {
        {"first frame on a new tile", Centre(3), 1},
        {"moving within the same tile", Centre(3) + Vector2(0.2f, 0.1f), 1},
        {"no free tile within one tile size", Vector2(40.0f, 40.0f), 1},
        {"another tile", Centre(4), 2},
        {"back to the first tile", Centre(3), 3},
    };
    // The aim has to be set before the gesture starts, because the start already evaluates it.
    // That is why the loop below runs no frame for the first step.
    AimEndingAt(steps[0].end);
    StartAiming();  // the first step runs at once
    EXPECT_TRUE(prediction_->IsTracking());
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].name);
        AimEndingAt(steps[i].end);
        if (i > 0) Frame();
        EXPECT_EQ(requests_.size(), steps[i].requestsAfter);
    }
    ASSERT_EQ(requests_.front().size(), 1u);
    EXPECT_EQ(requests_.front()[0].origin, Vector2(0.0f, -20.0f));
    // The last step went back to tile 3. That return cost a third request, so the cache remembers
    // one tile and not every tile seen.
    EXPECT_EQ(prediction_->cachedDestinationTile.Index, 3);

    // Releasing stops the tracking at once; the cache outlives the gesture.
    EndAiming();
    EXPECT_FALSE(prediction_->IsTracking());
    // Tile 4 differs from the cached tile 3, so a frame would request again if tracking were still
    // on.
    AimEndingAt(Centre(4));
    Frame();
    EXPECT_EQ(requests_.size(), 3u);
    AimEndingAt(Centre(3));
    StartAiming();
    EXPECT_EQ(requests_.size(), 3u) << "same landing tile as the last prediction";
    AimEndingAt(Centre(4));
    Frame();
    EXPECT_EQ(requests_.size(), 4u);
}

TEST_F(PredictionLogicTest, AForcedRequestIgnoresTheCacheAndMayCarryNoRay) {
    LoadBeehive();
    AimEndingAt(Centre(3));
    StartAiming();
    ASSERT_EQ(requests_.size(), 1u);
    // The aim still ends at tile 3, so a normal frame would stay silent; the forced call requests
    // all the same and leaves the cache at 3.
    prediction_->ForceRequestPrediction();
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_EQ(requests_[1].size(), 1u);
    EXPECT_EQ(prediction_->cachedDestinationTile.Index, 3);

    AimEndingAt(Centre(3), 0.1f);  // too flat to fire
    prediction_->ForceRequestPrediction();
    ASSERT_EQ(requests_.size(), 3u);
    // The request is still raised for an aim that cannot be fired, so subscribers must cope with
    // an empty list of rays.
    EXPECT_TRUE(requests_[2].empty());
}

TEST_F(PredictionLogicTest, TheResultIsHandedOnThenEveryTouchedPieceCleansUp) {
    LoadBeehive();
    const int lockedTile = 1;
    auto* lock = dynamic_cast<LockPiece*>(fx_.board->SpawnPieceAt(lockedTile, PieceId::FromString("LockPiece")));
    ASSERT_NE(lock, nullptr);

    // A simulation that hits the locked tile by a cluster, as the turn's would.
    answer_ = [&](const PredictionLogic::ResultCallback& cb) {
        // A new state for each request keeps marks of one prediction out of the next. It lives
        // only as long as this answer, so handlers must not keep the reference they receive.
        ResolveState state(*fx_.board);
        state.MarkHit(fx_.board->GetTile(lockedTile), HitCause::Cluster, 0.0f);
        state.ApplyAllHitsSimulation(cb);
    };
    std::vector<std::vector<HitMark>> seen;
    std::vector<bool> lockRemovedInPrediction;
    const engine::Subscription onPredictionRecalculated =
        prediction_->PredictionRecalculated().Subscribe([&](const std::vector<HitMark>& marks, ResolveState& state) {
            seen.push_back(marks);
            // Asked inside the handler, while the simulated marks are still in place.
            lockRemovedInPrediction.push_back(state.IsPieceMarkedForRemoval(lock));
        });

    // Works without an aiming gesture. The second call shows that the clean-up after the first
    // left the lock able to break again.
    prediction_->ForceRequestPrediction();
    prediction_->ForceRequestPrediction();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(lockRemovedInPrediction, (std::vector<bool>{true, true})) << "the second prediction breaks the lock again";
    EXPECT_FALSE(lock->hasTriggered);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_TRUE(fx_.board->GetTile(lockedTile).FindPiece<LockPiece>() == lock);
}

// The prediction answered by the turn's own shot simulation, on real pieces.
class PredictionOnTheBoardTest : public turntest::TurnFixture {};

TEST_F(PredictionOnTheBoardTest, ASimulatedClusterLeavesTheBoardAndTheLockAsTheyWere) {
    // Two locked-in reds hang from the top; a red shot under them clusters three.
    Start({{{0, 0}, "GoalPiece:Red"}, {{5, 0}, "NormalPiece:Red"}, {{6, 0}, "NormalPiece:Red"}, {{6, 1}, "NormalPiece:Blue"}},
          {"NormalPiece:Red"});
    // The lock shares tile (6, 0) with one of the reds, so the simulated cluster has to hit it.
    auto* lock = dynamic_cast<LockPiece*>(board_->SpawnPieceAt(Index(6, 0), PieceId::FromString("LockPiece")));
    ASSERT_NE(lock, nullptr);
    GameCannon* cannon = engine::GameObject::Create("Cannon")->AddComponent<GameCannon>();
    PredictionLogic prediction(*cannon, *session_, *board_);
    prediction.AddAllowedPieceType(PieceId::FromString("NormalPiece:Red"));
    // Connects the turn's simulation to the requests, so it must come before the first aim; no
    // answer is supplied by hand in this test.
    turn_->InitializePrediction(prediction);

    // Causes are kept and not the marks, because a mark points to a piece and the simulated ball
    // does not outlast its prediction.
    std::vector<std::vector<HitCause>> causes;
    bool lockBrokenInPrediction = false;
    const engine::Subscription onPredictionRecalculated =
        prediction.PredictionRecalculated().Subscribe([&](const std::vector<HitMark>& marks, ResolveState& state) {
            causes.emplace_back();
            for (const HitMark& m : marks) causes.back().push_back(m.cause);
            // The trigger flag has to be read here, since it is false again once the prediction is
            // over.
            lockBrokenInPrediction = state.IsPieceMarkedForRemoval(lock) && lock->hasTriggered;
        });

    const std::uint64_t before = BoardHash(*board_);
    // Spawned minus despawned is the number of pieces in use. The simulation may spawn a ball, so
    // the count of spawns alone could grow even when everything is given back.
    const int piecesBefore = pool_->spawned - pool_->despawned;
    AimInfo& main = cannon->CurrentAimingState().Main();
    main.aimOriginInBoardSpace = Vector2(Centre(5, 1).x, -2000.0f);
    main.direction = Vector2(0.0f, 1.0f);
    main.collisionPoints = {Centre(5, 1)};
    testing::CannonEvents::RaiseAimingStarted(*cannon);
    // The start of aiming made the first prediction; the aim has not moved, so a second one has to
    // be forced.
    prediction.ForceRequestPrediction();

    ASSERT_EQ(causes.size(), 2u);
    EXPECT_TRUE(lockBrokenInPrediction);
    EXPECT_NE(std::find(causes[0].begin(), causes[0].end(), HitCause::ClusterSplash), causes[0].end());
    EXPECT_EQ(causes[0], causes[1]) << "the second prediction sees the same hits";
    EXPECT_EQ(BoardHash(*board_), before);
    EXPECT_EQ(pool_->spawned - pool_->despawned, piecesBefore);
    EXPECT_FALSE(lock->hasTriggered);
    EXPECT_EQ(session_->MovesUsed, 0);
    EXPECT_EQ(session_->Points, 0);
}

}  // namespace
}  // namespace board
