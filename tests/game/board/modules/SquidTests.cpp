// Squid tests: its hit reaction and the state kept across a prediction, retreat choice, flight or death in real turns, and the ink it spreads.
#include "tests/game/board/TurnFixture.h"

#include "engine/scene/Behaviour.h"
#include "game/board/modules/SquidModule.h"
#include "game/board/modules/SquidPiece.h"
#include "game/board/turn/PredictionLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace board::turntest {
namespace {

using State = SquidPiece::State;

// Records the animations the squid asks of its skeleton, with the engine time they started.
class RecordingSkeleton : public ISquidSkeleton {
public:
    void SetAnimation(const std::string& animation, bool loop, float, float) override {
        played.push_back(animation + (loop ? "*" : ""));
        times.push_back(engine::Time::time());
    }
    void QueueLoop(const std::string& animation, float) override { queued.push_back(animation); }
    std::vector<std::string> played, queued;
    std::vector<float> times;
};

// A goal at the far left keeps the level going; a row of blue bubbles hangs from the top and a
// squid sits on the blue at (5, 1).
const Placement kRow = {{{0, 0}, "GoalPiece:Red"},   {{1, 0}, "NormalPiece:Blue"}, {{2, 0}, "NormalPiece:Blue"},
                        {{3, 0}, "NormalPiece:Blue"}, {{4, 0}, "NormalPiece:Blue"}, {{5, 0}, "NormalPiece:Blue"},
                        {{6, 0}, "NormalPiece:Blue"}, {{7, 0}, "NormalPiece:Blue"}, {{8, 0}, "NormalPiece:Blue"},
                        {{9, 0}, "NormalPiece:Blue"}, {{5, 1}, "NormalPiece:Blue"}};

class SquidTest : public TurnFixture {
protected:
    LevelSession& StartWithSquids(const Placement& at, const std::vector<std::pair<int, int>>& squids,
                                  const std::vector<std::pair<int, int>>& ink = {}) {
        LevelSession& s = Start(at, {"NormalPiece:Green", "NormalPiece:Green", "NormalPiece:Green"});
        for (const auto& [x, y] : ink) board_->SpawnPieceAt(Index(x, y), PieceId::FromString("InkPiece"));
        for (const auto& [x, y] : squids) {
            auto* squid = dynamic_cast<SquidPiece*>(board_->SpawnPieceAt(Index(x, y), PieceId::FromString("SquidPiece")));
            EXPECT_NE(squid, nullptr);
            if (squid) {
                skeletons_.push_back(std::make_unique<RecordingSkeleton>());
                squid->spine = skeletons_.back().get();
                squid->AlignToTile();
            }
        }
        Module().FindSquidsAtBoard();
        return s;
    }
    SquidModule& Module() {
        for (auto& m : turn_->logicModules)
            if (auto* squid = dynamic_cast<SquidModule*>(m.get())) return *squid;
        throw std::logic_error("no squid module");
    }
    SquidPiece* SquidAt(int x, int y) { return At(x, y).FindPiece<SquidPiece>(); }
    RecordingSkeleton& Skeleton(int i) { return *skeletons_[static_cast<std::size_t>(i)]; }
    // Pieces of a kind on the board, attachments included.
    template <class T>
    int Count() {
        int n = 0;
        for (const Tile& t : board_->GetOccupiedTiles())
            for (Piece* p : t.Pieces()) n += dynamic_cast<T*>(p) != nullptr;
        return n;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Step(kFrame);
    }

    std::vector<std::unique_ptr<RecordingSkeleton>> skeletons_;
};

TEST_F(SquidTest, HitsSetTheStateByCauseAndDirectHitsWinOverSplashes) {
    struct Case {
        State before;
        HitCause cause;
        bool byLock;
        State after;
    };
    const std::vector<Case> cases = {
        {State::Idle, HitCause::DirectHit, false, State::DirectHit},
        {State::Stunned, HitCause::DirectHit, false, State::DirectHit},
        {State::Idle, HitCause::Power, false, State::PowerHit},
        {State::Idle, HitCause::Power, true, State::ClusterHit},
        {State::Idle, HitCause::ClusterSplash, false, State::ClusterHit},
        {State::DirectHit, HitCause::ClusterSplash, false, State::DirectHit},
        {State::Idle, HitCause::Cluster, false, State::Idle},
        {State::Idle, HitCause::PlacedByShot, false, State::Idle},
        {State::PowerHit, HitCause::DirectHit, false, State::PowerHit},
        {State::Dead, HitCause::Power, false, State::Dead},
    };
    StartWithSquids(kRow, {{5, 1}});
    SquidPiece* squid = SquidAt(5, 1);
    ASSERT_NE(squid, nullptr);
    auto* lock = dynamic_cast<FWPiece*>(board_->SpawnPieceAt(Index(3, 0), PieceId::FromString("LockPiece")));
    auto* below = dynamic_cast<FWPiece*>(At(5, 0).Piece());
    ASSERT_NE(lock, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cause) * 10 + static_cast<int>(c.before));
        squid->CurrentState = c.before;
        squid->HitTime = 0.0f;
        ResolveState state(*board_);
        state.ApplyMarkedHits({HitMark{squid, c.cause, c.byLock ? lock : below, 0.25f}});
        EXPECT_EQ(squid->CurrentState, c.after);
        squid->CommitState();
    }
    // The last hit that changed the state set its time and the direction away from the hitter.
    squid->CurrentState = State::Idle;
    ResolveState state(*board_);
    state.ApplyMarkedHits({HitMark{squid, HitCause::DirectHit, below, 0.4f}});
    EXPECT_FLOAT_EQ(squid->HitTime, 0.4f);
    // The hitter at (5, 0) is above: away from it is down.
    EXPECT_LT(squid->RetreatDir.y, 0.0f);
}

TEST_F(SquidTest, APredictionNearTheSquidLeavesItAsItWas) {
    StartWithSquids(kRow, {{5, 1}});
    SquidPiece* squid = SquidAt(5, 1);
    ASSERT_NE(squid, nullptr);
    squid->CurrentState = State::Stunned;
    squid->HitTime = 0.1f;
    State during = State::Idle;
    turn_->ResolveShootSimulation({ShotRay{{Centre(5, 2).x, -2000.0f}, {0.0f, 1.0f}}},
                                  [&](const std::vector<HitMark>&, ResolveState& state) {
                                      during = squid->CurrentState;
                                      PredictionLogic::PostPredictionCleanup(state);
                                  });
    EXPECT_EQ(during, State::DirectHit);
    EXPECT_EQ(squid->CurrentState, State::Stunned);
    EXPECT_FLOAT_EQ(squid->HitTime, 0.1f);
    // Nothing kept from the prediction: a real turn's hit later stands.
    ResolveState state(*board_);
    state.ApplyMarkedHits({HitMark{squid, HitCause::Power, nullptr, 0.0f}});
    squid->CommitState();
    squid->PostPredictionCleanup();
    EXPECT_EQ(squid->CurrentState, State::PowerHit);
}

TEST_F(SquidTest, RetreatGoesToTheNearestInkThenTheDirectionAwayFromTheHitter) {
    struct Case {
        std::vector<std::pair<int, int>> ink;
        engine::Vector2 away;
        std::pair<int, int> expected;  // (-1, -1): none
    };
    const std::vector<Case> cases = {
        {{{2, 0}, {4, 0}}, {0, 1}, {4, 0}},           // nearer wins
        {{{3, 0}, {7, 0}}, {-1, 0}, {3, 0}},          // equal distance: the one to the left
        {{{3, 0}, {7, 0}}, {1, 0}, {7, 0}},           // ... or to the right
        {{{9, 0}}, {1, 0}, {-1, -1}},                 // beyond four steps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.first);
        StartWithSquids(kRow, {{5, 1}}, c.ink);
        SquidPiece* squid = SquidAt(5, 1);
        ASSERT_NE(squid, nullptr);
        squid->RetreatDir = c.away;
        const Tile found = Module().FindRetreatTile(*squid, Module().GetValidRetreatTiles());
        if (c.expected.first < 0) EXPECT_EQ(found, Tile::Invalid);
        else EXPECT_EQ(found, At(c.expected.first, c.expected.second));
        session_->Destroy();
    }
}

TEST_F(SquidTest, ADirectlyHitSquidFleesToInkIsStunnedAndLaughsWhenItRecovers) {
    LevelSession& s = StartWithSquids(kRow, {{5, 1}}, {{2, 0}});
    SquidPiece* squid = SquidAt(5, 1);
    ASSERT_NE(squid, nullptr);
    FireUp(5, 2);
    ASSERT_TRUE(FinishTurn());
    Frames(30);  // the hop runs on the module's own fibers
    EXPECT_EQ(SquidAt(5, 1), nullptr);
    ASSERT_EQ(SquidAt(2, 0), squid);
    EXPECT_EQ(squid->CurrentState, State::Stunned);
    EXPECT_EQ(Module().squidPieces, std::vector<SquidPiece*>{squid});
    const engine::Vector3 there = board_->GetTilePosition(Index(2, 0));
    EXPECT_NEAR(squid->restingPos.x, there.x, 0.01f);
    EXPECT_NEAR(squid->cachedTransform()->localPosition().x, there.x, 20.0f);
    EXPECT_NE(std::find(Skeleton(0).played.begin(), Skeleton(0).played.end(), "Hit*"), Skeleton(0).played.end());
    EXPECT_EQ(s.SessionState, LevelSessionState::Playing);

    // The next turn's end: stunned squids laugh and are idle again, spreading nothing yet.
    const int inkBefore = Count<InkPiece>();
    Module().TurnCompleted(s);
    EXPECT_EQ(squid->CurrentState, State::Idle);
    EXPECT_EQ(Skeleton(0).played.back(), "Laugh");
    EXPECT_EQ(Count<InkPiece>(), inkBefore);
}

TEST_F(SquidTest, ASquidWithNowhereToGoDiesAndItsPointsReachTheSession) {
    struct Case {
        bool power;
        std::vector<std::pair<int, int>> ink;
        int points;
    };
    for (const Case& c : {Case{false, {}, 10}, Case{true, {{4, 0}}, 200}}) {
        SCOPED_TRACE(c.points);
        LevelSession& s = StartWithSquids(kRow, {{5, 1}}, c.ink);
        SquidPiece* squid = SquidAt(5, 1);
        ASSERT_NE(squid, nullptr);
        std::vector<int> cleared;
        const engine::Subscription onPieceCleared = turn_->PieceCleared().Subscribe([&](FWPiece* p, int points, const HitMark&) {
            if (p == squid) cleared.push_back(points);
        });
        const int despawnedBefore = pool_->despawned;
        // A power caught it earlier in this shot; the shot itself lands far away.
        if (c.power) {
            ResolveState earlier(*board_);
            earlier.ApplyMarkedHits({HitMark{squid, HitCause::Power, nullptr, 0.0f}});
            squid->CommitState();
        }
        c.power ? FireUp(9, 1) : FireUp(5, 2);
        ASSERT_TRUE(FinishTurn());
        EXPECT_EQ(cleared, std::vector<int>{c.points});
        EXPECT_EQ(s.Points, c.points);
        EXPECT_EQ(turn_->pointsThisTurn().totalPoints, c.points);
        EXPECT_EQ(Count<SquidPiece>(), 0);
        EXPECT_TRUE(Module().squidPieces.empty());
        // The squid and the shot-hit ink went back to the pool; nothing else was removed.
        EXPECT_GE(pool_->despawned - despawnedBefore, 1);
        EXPECT_FALSE(squid->gameObject()->activeSelf());
        EXPECT_EQ(skeletons_.back()->played.back(), "Death");
        const std::vector<std::string> effects = effects_->Names();
        EXPECT_NE(std::find(effects.begin(), effects.end(), "DriftingPoints"), effects.end());
        session_->Destroy();
    }
}

TEST_F(SquidTest, ASquidTheBossPopsFleesOrDiesWithoutPoints) {
    for (const bool ink : {true, false}) {
        SCOPED_TRACE(ink);
        LevelSession& s = StartWithSquids(kRow, {{5, 1}}, ink ? std::vector<std::pair<int, int>>{{4, 0}} : std::vector<std::pair<int, int>>{});
        SquidPiece* squid = SquidAt(5, 1);
        ASSERT_NE(squid, nullptr);
        const int despawnedBefore = pool_->despawned;
        turn_->BossPoppedSquid(squid);
        // Off its tile at once, whatever comes next.
        EXPECT_EQ(SquidAt(5, 1), nullptr);
        Frames(180);
        EXPECT_EQ(s.Points, 0);
        if (ink) {
            EXPECT_EQ(SquidAt(4, 0), squid);
            EXPECT_EQ(Module().squidPieces.size(), 1u);
        } else {
            EXPECT_EQ(Count<SquidPiece>(), 0);
            EXPECT_TRUE(Module().squidPieces.empty());
            EXPECT_EQ(pool_->despawned - despawnedBefore, 1);
            EXPECT_FALSE(squid->gameObject()->activeSelf());
        }
        session_->Destroy();
    }
}

TEST_F(SquidTest, IdleVisibleSquidsInkANeighbourDownwardFirstOneAfterAnother) {
    // Two squids on the top row over a second row of bubbles: each inks the bubble down-left.
    Placement at = kRow;
    for (int x = 1; x <= 9; ++x) at[{x, 1}] = "NormalPiece:Red";
    LevelSession& s = StartWithSquids(at, {{2, 0}, {6, 0}});
    SquidPiece* first = SquidAt(2, 0);
    SquidPiece* second = SquidAt(6, 0);
    ASSERT_TRUE(first && second);
    const Tile firstTarget = At(2, 0).GetNeighbour(BubbleTopology::LeftDown);
    const Tile secondTarget = At(6, 0).GetNeighbour(BubbleTopology::LeftDown);
    const float start = engine::Time::time();
    Module().TurnCompleted(s);
    // Moved at once; the ink is hidden until the squid lands.
    EXPECT_EQ(first->TileIndex(), firstTarget.Index);
    EXPECT_EQ(second->TileIndex(), secondTarget.Index);
    auto* ink = firstTarget.FindPiece<InkPiece>();
    ASSERT_NE(ink, nullptr);
    EXPECT_EQ(ink->cachedTransform()->localScale().x, 0.0f);
    Frames(120);
    EXPECT_EQ(ink->cachedTransform()->localScale().x, 1.0f);
    EXPECT_FALSE(first->IsJumping);
    ASSERT_FALSE(Skeleton(0).times.empty());
    ASSERT_FALSE(Skeleton(1).times.empty());
    EXPECT_NEAR(Skeleton(0).times.back() - start, 0.1f, 2 * kFrame);
    EXPECT_NEAR(Skeleton(1).times.back() - start, 0.2f, 2 * kFrame);
    EXPECT_EQ(Skeleton(0).played.back(), "jump");
    const std::vector<std::string> effects = effects_->Names();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "SquidLandEffect"), 2);
    const engine::Vector3 there = firstTarget.LocalPosition();
    // Aligned to the new tile (the landing's spring may still swing it about there).
    EXPECT_NEAR(first->restingPos.y, there.y, 0.01f);
    EXPECT_NEAR(first->cachedTransform()->localPosition().y, there.y, 20.0f);
}

// A spring runs on only while its piece can move by it: a squid still swinging when it takes off
// stops swinging for the flight, where the hop alone places it.
TEST_F(SquidTest, ASquidSwingingWhenItTakesOffStopsSwinging) {
    Placement at = kRow;
    for (int x = 1; x <= 9; ++x) at[{x, 1}] = "NormalPiece:Red";
    LevelSession& s = StartWithSquids(at, {{2, 0}});
    SquidPiece* squid = SquidAt(2, 0);
    ASSERT_NE(squid, nullptr);
    Module().TurnCompleted(s);
    // Pushed again each frame before the take-off, so that it is swinging then.
    const auto push = [squid] { squid->ActivateSpring(squid->cachedTransform()->position() + engine::Vector3(5, 0, 0), 2.0f); };
    for (int frame = 0; frame < 120 && !squid->IsJumping; ++frame) {
        push();
        ASSERT_TRUE(squid->doSpring) << "frame " << frame;
        engine_.Step(kFrame);
    }
    ASSERT_TRUE(squid->IsJumping);
    EXPECT_FALSE(squid->doSpring);
    // Nor does a push in flight start one.
    push();
    EXPECT_FALSE(squid->doSpring);
}

TEST_F(SquidTest, NoInkFromFarAboveTheLowestRowOrWhenNothingNearCanBeInked) {
    // A column of bubbles reaching 12 rows down leaves a squid on the top row out of sight.
    Placement deep = kRow;
    for (int y = 1; y <= 11; ++y) deep[{5, y}] = "NormalPiece:Blue";
    LevelSession& s = StartWithSquids(deep, {{2, 0}});
    Module().TurnCompleted(s);
    EXPECT_EQ(Count<InkPiece>(), 0);
    session_->Destroy();

    // Goals, ink and propellers only, four rings around: nothing to ink.
    Placement closed;
    std::vector<std::pair<int, int>> inked;
    for (int y = 0; y <= 5; ++y)
        for (int x = 0; x <= 11; ++x) {
            const bool goal = (x + y) % 3 == 0;
            closed[{x, y}] = goal ? "GoalPiece:Red" : "NormalPiece:Blue";
            if (!goal && (x + y) % 3 == 1) inked.push_back({x, y});
        }
    LevelSession& s2 = StartWithSquids(closed, {{5, 0}}, inked);
    for (int y = 0; y <= 5; ++y)
        for (int x = 0; x <= 11; ++x)
            if ((x + y) % 3 == 2) board_->SpawnPieceAt(Index(x, y), PieceId::FromString("PropellerPiece"));
    const int inkBefore = Count<InkPiece>();
    Module().TurnCompleted(s2);
    EXPECT_EQ(Count<InkPiece>(), inkBefore);
    EXPECT_EQ(SquidAt(5, 0)->CurrentState, State::Idle);
}

}  // namespace
}  // namespace board::turntest
