// The hit engine: marking, rounds, removals and replacements, events, timing and the simulation.
#include "tests/game/board/HitFixture.h"

#include "game/board/grid/BoardHash.h"
#include "engine/math/Random.h"
#include "runtime/util/random/IRandom.h"

namespace board {
namespace {

using hittest::HitFixture;

// A piece that counts its hits and, when asked, marks its own tile again one second later.
class EchoPiece : public FWPiece {
    BOARD_PIECE_CLASS(EchoPiece)
    void Hit(IHitResolver& resolver) override {
        ++hits;
        // A mark made during a hit is handled in a later round, so a piece with echo set gives
        // every round a successor and would never let the hits run out by itself.
        if (echo) resolver.MarkHit(GetTile(), HitCause::Unknown, 1.0f);
    }
    int hits = 0;
    bool echo = false;
};

class ResolveStateTest : public HitFixture {
protected:
    // Makes the component directly, without a registered kind. Setting the tile index is what puts
    // the piece where MarkHit can find it.
    EchoPiece* PlaceEcho(int x, int y) {
        auto* echo = engine::GameObject::Create("echo")->AddComponent<EchoPiece>();
        echo->SetTileIndex(At(x, y).Index);
        return echo;
    }
    // Removal times (engine time) and points of every removed piece.
    void RecordRemovals() {
        // Has to be called before the hits are applied. It stores the moment of the event beside
        // the mark, so a test can compare when a removal was due with when it took place.
        subscriptions_ += state_.PieceRemoved().Subscribe([this](FWPiece* piece, int points, const HitMark& hit) {
            removals_.push_back(Removal{piece, points, hit, engine::Time::time()});
        });
    }
    struct Removal {
        FWPiece* piece;
        int points;
        HitMark hit;
        float time;
    };

    ResolveState state_{board_};
    std::vector<Removal> removals_;
    // Declared last so that it is destroyed first, while the state and the list its handler writes
    // to still exist.
    engine::Subscriptions subscriptions_;
};

TEST_F(ResolveStateTest, BlockingPieceShieldsLowerLayersUntilItIsMarkedForRemoval) {
    auto* normal = Place(3, 4, "NormalPiece:Red");
    auto* chain = Place(3, 4, "ChainPiece");
    ASSERT_TRUE(state_.MarkHit(At(3, 4), HitCause::Power, 0.0f));
    ASSERT_EQ(state_.currentMarkedHits().size(), 1u);
    // One call marks one layer: the chain takes the hit and the ball under it gets no mark.
    EXPECT_EQ(state_.currentMarkedHits()[0].piece, chain);

    // Nothing has been applied yet, so the chain is still on the tile. The removal mark alone is
    // enough to let the next hit through to the ball.
    state_.CreatePieceResolver(*chain).MarkForRemoval(0.0f, -1);
    ASSERT_TRUE(state_.MarkHit(At(3, 4), HitCause::DirectHit, 0.0f));
    ASSERT_EQ(state_.currentMarkedHits().size(), 2u);
    EXPECT_EQ(state_.currentMarkedHits()[1].piece, normal);
}

TEST_F(ResolveStateTest, EqualMarksAreKeptOnceAndDifferentTimesTwice) {
    EchoPiece* echo = PlaceEcho(2, 2);
    EXPECT_TRUE(state_.MarkHit(At(2, 2), HitCause::DirectHit, 0.0f));
    // Same piece, cause and time as the mark before, so it is refused and the call returns false.
    // The next one differs in its time alone and is kept.
    EXPECT_FALSE(state_.MarkHit(At(2, 2), HitCause::DirectHit, 0.0f));
    EXPECT_TRUE(state_.MarkHit(At(2, 2), HitCause::DirectHit, 0.5f));
    EXPECT_EQ(state_.currentMarkedHits().size(), 2u);
    EXPECT_FALSE(state_.MarkHit(At(7, 7), HitCause::DirectHit, 0.0f)) << "an empty tile marks nothing";
    Run(state_.ApplyAllHits());
    // Each mark that was kept reaches the piece as a hit of its own, so two hits and not three.
    EXPECT_EQ(echo->hits, 2);
}

TEST_F(ResolveStateTest, LaterRemovalReportsItsHitAndWaitsForEveryAnimation) {
    RecordRemovals();
    auto* piece = Place(4, 4, "NormalPiece:Blue");
    // Two hits on one piece, both of which would remove it, at 0 and at 0.5 seconds.
    const std::vector<HitMark> marks = {HitMark{piece, HitCause::Cluster, nullptr, 0.0f},
                                        HitMark{piece, HitCause::Power, nullptr, 0.5f}};
    state_.ApplyMarkedHits(marks);
    Run(state_.ApplyAllHits());
    // The piece goes once and scores its 10 points once. The hit reported is the later one, and
    // the piece stays on the board at least until that time.
    ASSERT_EQ(removals_.size(), 1u);
    EXPECT_EQ(removals_[0].hit.cause, HitCause::Power);
    EXPECT_FLOAT_EQ(removals_[0].hit.time, 0.5f);
    EXPECT_EQ(removals_[0].points, 10);
    EXPECT_GE(removals_[0].time, 0.5f);
    EXPECT_EQ(At(4, 4).Piece(), nullptr);
}

TEST_F(ResolveStateTest, RemovalWinsOverReplacementInEitherOrder) {
    RecordRemovals();
    auto* first = Place(1, 1, "NormalPiece:Red");
    auto* second = Place(5, 1, "NormalPiece:Red");
    // The first piece is marked for replacement and then removal, the second the other way round,
    // so a rule of "last call wins" would fail on the second.
    IHitResolver& a = state_.CreatePieceResolver(*first);
    a.MarkForReplacement(PieceId::FromString("NormalPiece:Blue"), 0.0f);
    a.MarkForRemoval(0.0f, -1);
    IHitResolver& b = state_.CreatePieceResolver(*second);
    b.MarkForRemoval(0.0f, 7);
    b.MarkForReplacement(PieceId::FromString("NormalPiece:Blue"), 0.0f);
    EXPECT_TRUE(state_.IsPieceMarkedForRemoval(first));
    EXPECT_TRUE(state_.IsPieceMarkedForRemoval(second));

    Fibers::EnumeratorResult<int> points;
    Run(state_.ApplyAllHits(nullptr, points));
    EXPECT_EQ(removals_.size(), 2u);
    EXPECT_EQ(At(1, 1).Piece(), nullptr);
    EXPECT_EQ(At(5, 1).Piece(), nullptr);
    // Points of -1 stand for the piece's own value, here 10, while 7 is taken as given: 10 + 7 =
    // 17.
    EXPECT_EQ(points.value(), 17);
}

TEST_F(ResolveStateTest, ReplacementSpawnsTheNewKindOnTheSameTile) {
    auto* piece = Place(6, 3, "NormalPiece:Red");
    // The replacement is only noted here; the new piece appears when the hits are applied.
    state_.CreatePieceResolver(*piece).MarkForReplacement(PieceId::FromString("NormalPiece:Green"), 0.0f);
    Run(state_.ApplyAllHits());
    ASSERT_NE(At(6, 3).Piece(), nullptr);
    EXPECT_EQ(At(6, 3).Piece()->TypeId().ToString(), "NormalPiece:Green");
}

TEST_F(ResolveStateTest, EventsCarryTheRoundsMarksAndEachPowerTileOnce) {
    Place(3, 3, "NormalPiece:Red");
    Place(8, 8, "MetalPiece");
    std::vector<HitMark> applied;
    std::vector<TileHitMark> powerTiles;
    int appliedCalls = 0;
    const engine::Subscription onAllHitsApplied = state_.AllHitsApplied().Subscribe([&](const std::vector<HitMark>& marks) {
        // The list also starts out empty, so the counter is needed to prove that the event was
        // raised at all.
        applied = marks;
        ++appliedCalls;
    });
    const engine::Subscription onAllMarkedByPowerTilesApplied =
        state_.AllMarkedByPowerTilesApplied().Subscribe([&](const std::vector<TileHitMark>& tiles) { powerTiles = tiles; });

    // Two power marks on one tile at different times are both kept as hits, but the tile is
    // reported once, with 0.3 from the first and earlier mark.
    state_.MarkHit(At(8, 8), HitCause::Power, 0.3f);
    state_.MarkHit(At(8, 8), HitCause::Power, 0.9f);
    state_.MarkHit(At(3, 3), HitCause::DirectHit, 0.0f);
    Run(state_.ApplyAllHits());
    EXPECT_EQ(appliedCalls, 1);
    // The event carries the marks made while hits are applied, not the three marks set before the
    // application began.
    EXPECT_TRUE(applied.empty()) << "no mark made further marks";
    ASSERT_EQ(powerTiles.size(), 1u);
    EXPECT_EQ(powerTiles[0].tile, At(8, 8));
    EXPECT_FLOAT_EQ(powerTiles[0].time, 0.3f);
    EXPECT_TRUE(state_.currentMarkedByPowerTiles().empty()) << "reset after the application";
}

TEST_F(ResolveStateTest, RoundsStopAfterOneHundred) {
    EchoPiece* echo = PlaceEcho(0, 0);
    echo->echo = true;
    std::size_t collected = 0;
    const engine::Subscription onAllHitsApplied =
        state_.AllHitsApplied().Subscribe([&](const std::vector<HitMark>& marks) { collected = marks.size(); });
    state_.MarkHit(At(0, 0), HitCause::Unknown, 0.0f);
    Run(state_.ApplyAllHits());
    // The limit ends what would be an endless chain. The starting mark and 99 echoes are hit,
    // which makes 100 hits, and each hit marks once more. The event therefore lists 100 new marks,
    // of which the last is never applied.
    EXPECT_EQ(echo->hits, ResolveState::MAX_ROUNDS);
    EXPECT_EQ(collected, static_cast<std::size_t>(ResolveState::MAX_ROUNDS));
    EXPECT_TRUE(state_.currentMarkedHits().empty()) << "the mark left after the last round is dropped";
}

// A popping cluster paced as the turn does it: step k at clusterPopInterval * (k + 1), splashes 0.2 s later.
TEST_F(ResolveStateTest, ClusterPopsArePacedAndSplashesFollowAfterTwoTenths) {
    RecordRemovals();
    const float interval = pieces_.Visuals().clusterPopInterval;
    std::vector<FWPiece*> cluster = {Place(2, 6, "NormalPiece:Red"), Place(3, 6, "NormalPiece:Red"),
                                     Place(4, 6, "NormalPiece:Red")};
    auto* frozen = Place(5, 6, "FrozenPiece");
    // Times start at one interval and not at 0, so the three pieces are due at 1, 2 and 3
    // intervals.
    for (std::size_t step = 0; step < cluster.size(); ++step)
        state_.MarkHit(cluster[step]->GetTile(), HitCause::Cluster, interval * static_cast<float>(step + 1));
    std::vector<HitMark> splashes;
    const engine::Subscription onAllHitsApplied =
        state_.AllHitsApplied().Subscribe([&](const std::vector<HitMark>& marks) { splashes = marks; });
    Fibers::EnumeratorResult<int> points;
    Run(state_.ApplyAllHits(nullptr, points));

    ASSERT_EQ(removals_.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(removals_[k].piece, cluster[k]);
        EXPECT_FLOAT_EQ(removals_[k].hit.time, interval * static_cast<float>(k + 1));
    }
    // Removals happen on engine steps and not at the exact due time, so the gaps are compared with
    // a tolerance of two 120ths of a second.
    EXPECT_NEAR(removals_[1].time - removals_[0].time, interval, 2.0f / 120.0f);
    EXPECT_NEAR(removals_[2].time - removals_[0].time, 2 * interval, 2.0f / 120.0f);
    // Three pieces at 10 points each; thawing the frozen piece adds nothing.
    EXPECT_EQ(points.value(), 30);
    // The frozen neighbour of the last cluster piece thawed into its colour.
    for (const HitMark& splash : splashes) {
        EXPECT_EQ(splash.cause, HitCause::ClusterSplash);
        if (splash.piece == frozen) {
            // The frozen piece touches only the last cluster piece, which pops at 3 intervals, so
            // its splash is due 0.2 seconds after that.
            EXPECT_FLOAT_EQ(splash.time, 3 * interval + 0.2f);
        }
    }
    ASSERT_NE(At(5, 6).Piece(), nullptr);
    EXPECT_EQ(At(5, 6).Piece()->TypeId().ToString(), "NormalPiece:Red");
}

// A resolver left by an earlier application serves the next one as a fresh resolver would:
// it starts from its new piece's own kind, whatever the earlier piece became.
TEST_F(ResolveStateTest, AResolverServingAgainStartsFromItsNewPiecesOwnKind) {
    struct Case {
        bool earlierRemoved;  // else replaced
        const char* later;
        const char* laterBecomes;  // none: only given a resolver
        // Counts despawns in the second application only.
        int despawns;
    };
    // The last two cases differ in the target kind alone. Blue replaced by blue keeps the piece
    // and despawns nothing; blue replaced by yellow despawns one. A resolver that still remembered
    // the first, red piece would get the blue case wrong.
    const Case cases[] = {
        {true, "FrozenPiece", nullptr, 0},
        {false, "NormalPiece:Blue", nullptr, 0},
        {true, "NormalPiece:Blue", "NormalPiece:Blue", 0},
        {true, "NormalPiece:Blue", "NormalPiece:Yellow", 1},
    };
    // Cases use rows 1, 3, 5 and 7 of the same board, with an empty row between them, so what one
    // case leaves behind does not touch the next.
    int row = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(row);
        ResolveState state{board_};
        IHitResolver& first = state.CreatePieceResolver(*Place(1, row, "NormalPiece:Red"));
        if (c.earlierRemoved) first.MarkForRemoval(0.0f, -1);
        else first.MarkForReplacement(PieceId::FromString("NormalPiece:Green"), 0.0f);
        Run(state.ApplyAllHits());

        auto* later = Place(4, row, c.later);
        // Taken after the first application and after the new piece is placed, so neither counts
        // towards the difference.
        const int despawnsBefore = pool_->despawned;
        IHitResolver& again = state.CreatePieceResolver(*later);
        EXPECT_EQ(&again, &first) << "the earlier application's resolver serves again";
        if (c.laterBecomes) again.MarkForReplacement(PieceId::FromString(c.laterBecomes), 0.0f);
        // The first resolver may have ended with a removal mark, which must not pass to the piece
        // it serves now.
        EXPECT_FALSE(state.IsPieceMarkedForRemoval(later));
        Run(state.ApplyAllHits());
        EXPECT_EQ(pool_->despawned - despawnsBefore, c.despawns);
        ASSERT_NE(At(4, row).Piece(), nullptr);
        EXPECT_EQ(At(4, row).Piece()->TypeId().ToString(), c.laterBecomes ? c.laterBecomes : c.later);
        row += 2;
    }
}

// The shot prediction runs the same hit code on the real pieces: nothing may change, nothing may be drawn.
TEST_F(ResolveStateTest, SimulationLeavesBoardRandomStreamsAndScreenAsTheyWere) {
    RecordRemovals();
    Place(2, 8, "NormalPiece:Red");
    Place(3, 8, "NormalPiece:Red");
    Place(4, 8, "FrozenPiece");
    Place(1, 8, "ChainPiece", 0);
    Place(1, 8, "NormalPiece:Blue");
    auto* lock = Place<LockPiece>(0, 8, "LockPiece", 0);
    Place(0, 8, "NormalPiece:Green");
    Place(5, 8, "InkPiece");
    Place(5, 8, "NormalPiece:Yellow");
    const std::uint64_t before = BoardHash(board_);
    const auto logicBefore = engine::Random::state();
    // The expected number comes from a new context, because drawing it from pieces_ would itself
    // advance the stream being checked. The two agree later only if nothing has drawn from pieces_
    // in the meantime.
    const float cosmeticNext = [&] {
        PieceContext probe;
        return probe.Cosmetic().GetNextFloat();
    }();
    int events = 0;
    const engine::Subscription onAllHitsApplied =
        state_.AllHitsApplied().Subscribe([&](const std::vector<HitMark>&) { ++events; });

    state_.MarkHit(At(2, 8), HitCause::Cluster, 0.05f);
    state_.MarkHit(At(3, 8), HitCause::Cluster, 0.10f);
    state_.MarkHit(At(0, 8), HitCause::Power, 0.0f);
    state_.MarkHit(At(5, 8), HitCause::DirectHit, 0.0f);
    int removedInPrediction = 0;
    // The callback is the one moment when the simulated result can be read: afterwards the marks
    // are gone and the board is as before.
    state_.ApplyAllHitsSimulation([&](const std::vector<HitMark>&, ResolveState& s) {
        board_.ForEachOccupiedTile([&](int, const PieceList& list) {
            for (Piece* p : list) removedInPrediction += s.IsPieceMarkedForRemoval(p) ? 1 : 0;
        });
        // PredictionLogic normally has touched pieces clean up after handing on a result. It takes
        // no part in this test, so the lock's trigger flag is reset by hand.
        lock->PostPredictionCleanup();
    });

    EXPECT_GE(removedInPrediction, 6) << "cluster, lock, chain, ink and the directly hit lock's piece";
    EXPECT_EQ(BoardHash(board_), before);
    const auto logicAfter = engine::Random::state();
    EXPECT_EQ(logicAfter.s0, logicBefore.s0);
    EXPECT_EQ(logicAfter.s3, logicBefore.s3);
    EXPECT_FLOAT_EQ(pieces_.Cosmetic().GetNextFloat(), cosmeticNext);
    EXPECT_TRUE(removals_.empty());
    // The simulation reports through its callback alone; the events that game code listens to stay
    // silent.
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(effects_->spawned.empty());
    EXPECT_FALSE(lock->hasTriggered);
    EXPECT_TRUE(state_.currentMarkedHits().empty());
    for (int x = 0; x <= 5; ++x) EXPECT_NE(At(x, 8).Piece(), nullptr);
    // Pieces that count as removed in the prediction must not be hidden either, since they are the
    // real ones on the board.
    for (int x = 0; x <= 5; ++x) EXPECT_TRUE(At(x, 8).Piece()->gameObject()->activeSelf());
}

TEST_F(ResolveStateTest, PreExecuteRunsBetweenEventsAndExecution) {
    std::vector<std::string> order;
    Place(3, 2, "NormalPiece:Red");
    const engine::Subscription onAllHitsApplied =
        state_.AllHitsApplied().Subscribe([&](const std::vector<HitMark>&) { order.push_back("applied"); });
    const engine::Subscription onPieceRemoved =
        state_.PieceRemoved().Subscribe([&](FWPiece*, int, const HitMark&) { order.push_back("removed"); });
    // PreExecute is a coroutine that the application runs before it removes anything. This one
    // ends at once and so adds no wait.
    state_.PreExecute = [&]() -> Fibers::Coroutine {
        order.push_back("pre");
        co_return;
    };
    state_.MarkHit(At(3, 2), HitCause::Power, 0.0f);
    Run(state_.ApplyAllHits([&] { order.push_back("callback"); }));
    // The callback given to ApplyAllHits comes first, then the event. Both therefore run while the
    // marked piece is still on its tile, and so does PreExecute.
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "applied", "pre", "removed"}));
}

}  // namespace
}  // namespace board
