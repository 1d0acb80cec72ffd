// How each piece kind reacts to each cause of hit, and the kinds' own looks and rules.
#include "tests/game/board/HitFixture.h"

#include "game/board/pieces/PieceAnimation.h"
#include "runtime/util/random/IRandom.h"

namespace board {
namespace {

using hittest::HitFixture;

// Marks hits on pieces placed on a fixture board and checks what each kind does with them. Place
// puts pieces on tiles, MarkHit collects causes and times in a ResolveState, and Run carries
// ApplyAllHits through, after which tiles, effects and event data are inspected. Subscriptions are
// made before the hits are applied, since the events fire during that run. Each KindCase is one
// run of the parameterised test; the later tests cover chains, pooled instances, scores,
// animations and random streams.
struct KindCase {
    const char* kind;
    HitCause cause;
    // "" when the piece stays; "-" when it is removed; else the id it becomes.
    const char* outcome;
    // The effect its reaction spawns, or "".
    const char* effect;
};

// Lets the test framework print a failing case as text instead of raw bytes. The cause is cast
// because a scoped enum has no stream output of its own.
std::ostream& operator<<(std::ostream& out, const KindCase& c) {
    return out << c.kind << " cause " << static_cast<int>(c.cause);
}

class PieceKindReactionTest : public HitFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PieceKindReactionTest, ReactsToTheCause) {
    const KindCase& c = GetParam();
    // Stands beside the tested piece and serves as the source of a splash; its Red is the colour a
    // FrozenPiece thaws into.
    auto* splasher = Place(2, 3, "NormalPiece:Red");
    auto* piece = Place(3, 3, c.kind);
    ResolveState state(board_);
    // Stays -1 unless the removal event fires for this very piece, so a removal without an event
    // cannot pass as a score.
    int points = -1;
    const engine::Subscription onPieceRemoved = state.PieceRemoved().Subscribe([&](FWPiece* removed, int p, const HitMark&) {
        if (removed == piece) points = p;
    });
    // Only a splash names a causing piece; for the other causes the pointer stays null.
    state.MarkHit(At(3, 3), c.cause, 0.0f, c.cause == HitCause::ClusterSplash ? splasher : nullptr);
    Run(state.ApplyAllHits());

    const PieceList& standing = At(3, 3).Pieces();
    // Taken from the tile after the run, because a piece that changes kind is replaced by another
    // instance.
    const Piece* now = standing.empty() ? nullptr : standing.front();
    const std::string outcome = c.outcome;
    if (outcome.empty()) {
        // Compares the instance, not the kind: a piece removed and replaced by an equal one would
        // not count as staying.
        ASSERT_EQ(now, piece);
        EXPECT_TRUE(piece->gameObject()->activeSelf());
    } else if (outcome == "-") {
        EXPECT_EQ(now, nullptr);
        EXPECT_EQ(points, piece->PointsForRemoving());
    } else {
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->TypeId().ToString(), outcome);
    }
    // Tests the first character, so "" means that no effect at all may have been spawned. The
    // comparison also fails on extra or repeated effects.
    const std::vector<std::string> expected = *c.effect ? std::vector<std::string>{c.effect} : std::vector<std::string>{};
    EXPECT_EQ(effects_->Names(), expected);
}

// The rows for one kind are best read together. FrozenPiece, for instance, ignores direct, placing
// and cluster hits, is removed by Power without an effect, and turns into NormalPiece:Red with
// IceExplode when the red neighbour splashes it.
INSTANTIATE_TEST_SUITE_P(Kinds, PieceKindReactionTest,
                         ::testing::Values(
                             KindCase{"NormalPiece:Blue", HitCause::Cluster, "-", "BubblePopSmoke"},
                             KindCase{"NormalPiece:Blue", HitCause::Power, "-", ""},
                             KindCase{"NormalPiece:Blue", HitCause::DirectHit, "", ""},
                             KindCase{"NormalPiece:Blue", HitCause::PlacedByShot, "", ""},
                             KindCase{"NormalPiece:Blue", HitCause::ClusterSplash, "", ""},
                             KindCase{"NormalPiece:Blue", HitCause::Unknown, "", ""},
                             KindCase{"GoalPiece:Red", HitCause::Cluster, "-", "BubblePopSmoke"},
                             KindCase{"MetalPiece", HitCause::Power, "", ""},
                             KindCase{"MetalPiece", HitCause::Cluster, "", ""},
                             KindCase{"SpikePiece", HitCause::Power, "", ""},
                             KindCase{"BumperPiece", HitCause::Cluster, "", ""},
                             KindCase{"CloudPiece", HitCause::DirectHit, "-", ""},
                             KindCase{"CloudPiece", HitCause::Power, "-", ""},
                             KindCase{"CloudPiece", HitCause::ClusterSplash, "", ""},
                             KindCase{"DeathPiece", HitCause::DirectHit, "-", "InkSplatter"},
                             KindCase{"DeathPiece", HitCause::Cluster, "-", "BubblePopSmoke"},
                             KindCase{"FrozenPiece", HitCause::DirectHit, "", ""},
                             KindCase{"FrozenPiece", HitCause::PlacedByShot, "", ""},
                             KindCase{"FrozenPiece", HitCause::Cluster, "", ""},
                             KindCase{"FrozenPiece", HitCause::Power, "-", ""},
                             KindCase{"FrozenPiece", HitCause::ClusterSplash, "NormalPiece:Red", "IceExplode"},
                             KindCase{"RainbowPiece", HitCause::Cluster, "-", "BubblePopSmoke"},
                             KindCase{"ChainPiece", HitCause::Power, "", ""},
                             KindCase{"LockPiece", HitCause::DirectHit, "", ""},
                             KindCase{"LockPiece", HitCause::Power, "-", "BubblePopSmoke"},
                             KindCase{"InkPiece", HitCause::DirectHit, "-", "SquidLandEffect"},
                             KindCase{"InkPiece", HitCause::ClusterSplash, "-", "SquidLandEffect"},
                             KindCase{"InkPiece", HitCause::Cluster, "", ""}));

class PieceKindsTest : public HitFixture {
protected:
    // The base fixture is constructed before this member, so board_ already exists when the state
    // takes it.
    ResolveState state_{board_};
};

TEST_F(PieceKindsTest, FrozenPieceSplashedByAColourlessPieceStaysFrozen) {
    auto* rainbow = Place(4, 4, "RainbowPiece");
    Place(5, 4, "FrozenPiece");
    // Only the rainbow is marked. The splash on (5, 4) follows from this cluster hit, and a
    // rainbow has no colour to hand to the frozen piece.
    state_.MarkHit(At(4, 4), HitCause::Cluster, 0.0f);
    Run(state_.ApplyAllHits());
    EXPECT_EQ(At(4, 4).Piece(), nullptr);
    ASSERT_NE(At(5, 4).Piece(), nullptr);
    EXPECT_EQ(At(5, 4).Piece()->TypeId().ToString(), "FrozenPiece");
    (void)rainbow;
}

TEST_F(PieceKindsTest, InkAndThePieceUnderItBothTakeADirectHit) {
    auto* normal = Place(6, 5, "NormalPiece:Green");
    auto* ink = Place(6, 5, "InkPiece");
    state_.MarkHit(At(6, 5), HitCause::DirectHit, 0.0f);
    ASSERT_EQ(state_.currentMarkedHits().size(), 2u);
    // The ink was placed last and lies on top, so it is marked first, and the piece below it
    // second.
    EXPECT_EQ(state_.currentMarkedHits()[0].piece, ink);
    EXPECT_EQ(state_.currentMarkedHits()[1].piece, normal);
    Run(state_.ApplyAllHits());
    // Both were hit, but a NormalPiece stays after a DirectHit, so only the ink leaves the tile.
    EXPECT_EQ(At(6, 5).Piece(), normal);
    EXPECT_EQ(At(6, 5).Pieces().size(), 1u);
}

TEST_F(PieceKindsTest, ChainHitByAPowerCatKeepsThePieceUnderItUnhit) {
    auto* normal = Place(6, 5, "NormalPiece:Green");
    Place(6, 5, "ChainPiece");
    state_.MarkHit(At(6, 5), HitCause::Power, 0.0f);
    // One mark for two pieces: the chain takes the hit and shields the NormalPiece, which Power
    // would otherwise remove.
    ASSERT_EQ(state_.currentMarkedHits().size(), 1u);
    Run(state_.ApplyAllHits());
    EXPECT_EQ(At(6, 5).Pieces().size(), 2u);
    EXPECT_EQ(At(6, 5).Piece(), normal);
}

// A lock at x = 3 along the row: chains at 1, 2, 4, 5 lie along it (0 or 180 degrees), the chain at 6
// lies across and stops the walk, so the chain at 7 stays.
TEST_F(PieceKindsTest, LockBreaksItsLineOfChainsLinkByLinkAndStopsAtACrossingChain) {
    for (int x = 1; x <= 7; ++x) Place(x, 9, "NormalPiece:Yellow");
    auto* lock = Place<LockPiece>(3, 9, "LockPiece", 0);
    Place(1, 9, "ChainPiece", 180);
    Place(2, 9, "ChainPiece", 0);
    Place(4, 9, "ChainPiece", 0);
    Place(5, 9, "ChainPiece", 180);
    Place(6, 9, "ChainPiece", 60);
    Place(7, 9, "ChainPiece", 0);
    std::vector<HitMark> chainMarks;
    std::map<int, float> timeByColumn;
    const engine::Subscription onAllHitsApplied = state_.AllHitsApplied().Subscribe([&](const std::vector<HitMark>& marks) {
        for (const HitMark& m : marks) {
            // The chains are marked with Power. The lock and its piece were marked with Cluster
            // first, and their later Power hit must not show up here, or the count below would
            // exceed four.
            if (m.cause != HitCause::Power) continue;
            chainMarks.push_back(m);
            // The column is read inside the callback, because after the run the broken chains no
            // longer stand on a tile.
            timeByColumn[m.piece->GetTile().Coord().x] = m.time;
        }
    });
    // The first hit sets the clock: links break 0.4 apart, counted from 0.0. Counted from the
    // second hit at 0.3, the first links would break at 0.7.
    state_.MarkHit(At(3, 9), HitCause::Cluster, 0.0f);
    state_.MarkHit(At(3, 9), HitCause::Power, 0.3f);
    Run(state_.ApplyAllHits());

    // Marked once despite two hits on the lock: right 4 (0.4), 5 (0.8); left 2 (0.4), 1 (0.8).
    ASSERT_EQ(chainMarks.size(), 4u);
    for (const HitMark& m : chainMarks) EXPECT_EQ(m.causedBy, lock);
    EXPECT_FLOAT_EQ(timeByColumn.at(4), 0.4f);
    EXPECT_FLOAT_EQ(timeByColumn.at(5), 0.8f);
    EXPECT_FLOAT_EQ(timeByColumn.at(2), 0.4f);
    EXPECT_FLOAT_EQ(timeByColumn.at(1), 0.8f);
    // One piece left means the chain is gone and the yellow piece stays; two left means the tile
    // is still chained.
    for (int x : {1, 2, 4, 5}) EXPECT_EQ(At(x, 9).Pieces().size(), 1u) << "x " << x;
    for (int x : {6, 7}) EXPECT_EQ(At(x, 9).Pieces().size(), 2u) << "x " << x;
    for (int x : {1, 2, 4, 5, 6, 7}) EXPECT_NE(At(x, 9).Piece(), nullptr) << "the chained pieces are not hit";
    EXPECT_TRUE(At(3, 9).Pieces().empty()) << "a lock does not shield its piece";
}

TEST_F(PieceKindsTest, LockIsReadyAgainAfterPredictionAndRespawn) {
    auto* lock = Place<LockPiece>(3, 9, "LockPiece", 0);
    state_.MarkHit(At(3, 9), HitCause::Power, 0.0f);
    // The simulation sets the same flag as a real hit. Without the cleanup below, the lock would
    // count as already triggered when the real hit comes.
    state_.ApplyAllHitsSimulation();
    EXPECT_TRUE(lock->hasTriggered);
    lock->PostPredictionCleanup();
    EXPECT_FALSE(lock->hasTriggered);
    // Dirties the instance by hand, so that a clear flag after the next Place can only come from
    // despawning or spawning.
    lock->hasTriggered = true;
    board_.DespawnPiece(*lock);
    auto* again = Place<LockPiece>(3, 9, "LockPiece", 0);
    EXPECT_EQ(again, lock) << "the pool reuses the instance";
    EXPECT_FALSE(again->hasTriggered);
}

TEST_F(PieceKindsTest, CloudScoresWithoutAnyAnimation) {
    auto* cloud = Place(2, 2, "CloudPiece");
    int points = 0;
    const engine::Subscription onPieceRemoved =
        state_.PieceRemoved().Subscribe([&](FWPiece*, int p, const HitMark&) { points = p; });
    state_.MarkHit(At(2, 2), HitCause::DirectHit, 0.0f);
    // Applies the marks directly instead of running everything to the end, so the resolver can be
    // inspected while its wait is still pending.
    state_.ApplyMarkedHits(std::vector<HitMark>(state_.currentMarkedHits()));
    EXPECT_EQ(state_.FindResolver(cloud)->PendingAnimations(), 1u) << "only the removal's own wait";
    // Drops the half-finished resolve; the same hit is then marked again and played to the end to
    // get the score and effects.
    state_.Reset();
    state_.MarkHit(At(2, 2), HitCause::DirectHit, 0.0f);
    Run(state_.ApplyAllHits());
    EXPECT_EQ(points, 10);
    EXPECT_TRUE(effects_->spawned.empty());
}

TEST_F(PieceKindsTest, GoalPieceIsWorthFiveHundredAndNotBasic) {
    auto* goal = Place(1, 1, "GoalPiece:Red");
    EXPECT_EQ(goal->PointsForRemoving(), 500);
    EXPECT_FALSE(goal->IsBasicPiece());
    EXPECT_TRUE(Place(2, 1, "NormalPiece:Red")->IsBasicPiece());
}

// The spike is next to (5, 12) but not to (1, 12). The rainbow at (9, 14) also stands away from
// it, so its answer comes from its own kind.
TEST_F(PieceKindsTest, RemovableAfterClustersOnlyNextToASpikeOrForRainbows) {
    auto* lonely = Place(1, 12, "NormalPiece:Red");
    auto* nextToSpike = Place(5, 12, "NormalPiece:Red");
    Place(6, 12, "SpikePiece");
    auto* rainbow = Place(9, 14, "RainbowPiece");
    EXPECT_FALSE(lonely->RemovableAfterClusters());
    EXPECT_TRUE(nextToSpike->RemovableAfterClusters());
    EXPECT_TRUE(rainbow->RemovableAfterClusters());
}

TEST_F(PieceKindsTest, MorphPieceReturnsInItsTemplateColour) {
    auto* morph = Place<MorphPiece>(4, 4, "MorphPiece:Red");
    // Changes the live colour, and the id with it, while the template's colour stays Red.
    morph->UpdateMatchFlag(MatchFlag::Blue);
    EXPECT_EQ(morph->TypeId().ToString(), "MorphPiece:Blue");
    board_.DespawnPiece(*morph);
    auto* again = Place<MorphPiece>(4, 4, "MorphPiece:Red");
    // Must be the same instance: a new one would be Red anyway and prove nothing about the reset.
    EXPECT_EQ(again, morph);
    EXPECT_EQ(again->matchColor, MatchFlag::Red);
}

TEST_F(PieceKindsTest, PlusPopRaisesTheSortLayerWhileItRunsAndEndsInvisible) {
    auto visuals = std::make_shared<LevelVisuals>();
    // Rises from 0 to 1 within 0.3 seconds, which sets how long the pop runs.
    visuals->bigBubblePopScale = engine::AnimationCurve::Linear(0.0f, 0.0f, 0.3f, 1.0f);
    pieces_.levelVisuals = visuals;
    auto* plus = Place(3, 3, "PlusPiece:Red");
    ZSorter* sorter = FindZSorter(*plus);
    ASSERT_NE(sorter, nullptr);
    const int before = sorter->layerValue();
    // In the Manual bucket the fiber moves only when the test steps it, so the state between two
    // steps can be checked.
    Fibers::Fiber fiber(plus->AnimatePop(), Fibers::FiberBucket::Manual);
    // The first step already raises the layer, before any time has passed.
    fiber.Step();
    EXPECT_EQ(sorter->layerValue(), PlusPiece::kPopSortLayer);
    float maxScale = 0.0f;
    // The fiber steps in the loop condition, then the engine adds 0.01 seconds. The limit of 100
    // frames, about one second, turns a pop that never ends into a failure and not a hang.
    for (int frame = 0; frame < 100 && fiber.Step(); ++frame) {
        engine_.Step(0.01f);
        maxScale = std::max(maxScale, plus->transform()->localScale().x);
    }
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_NEAR(maxScale, 2.0f, 1e-4f);
    // The piece ends at scale zero although the curve ends at 1, so the closing scale is not read
    // off the curve.
    EXPECT_FLOAT_EQ(plus->transform()->localScale().x, 0.0f);
    // The raised layer has to be put back, or the instance would keep drawing at the pop's depth.
    EXPECT_EQ(sorter->layerValue(), before);
    EXPECT_EQ(effects_->Names(), std::vector<std::string>{"BubblePopSmoke"});
}

// Looks come from the cosmetic stream, never from the rules' stream.
TEST_F(PieceKindsTest, BumperPicturesAndChainTiltsDrawOnlyFromTheCosmeticStream) {
    // A minimal picture that remembers the name and colour it was given, so the choice can be read
    // back without real sprites.
    struct Picture : engine::Behaviour, ISpriteTint {
        engine::Color Color() const override { return color; }
        void SetColor(engine::Color c) override { color = c; }
        void SetSpriteName(const std::string& n) override { name = n; }
        engine::Color color;
        std::string name;
    };
    // Taken before any piece is placed, so draws made while spawning are covered too.
    const auto logicBefore = engine::Random::state();
    auto* bumper = Place<BumperPiece>(2, 2, "BumperPiece");
    auto* picture = bumper->gameObject()->AddComponent<Picture>();
    bumper->sprite = picture;
    bumper->spriteNames = {"BumperA", "BumperB", "BumperC"};
    // Called by hand because the picture was attached after Place; this call is the one that can
    // set its name.
    bumper->SpawnedByBoard(board_);
    auto* chain = Place<ChainPiece>(4, 4, "ChainPiece", 0);
    engine::GameObject* chainPicture = engine::GameObject::Create("chainPicture");
    chain->sprite = chainPicture->transform();
    chain->AfterBoardSetup(board_);

    EXPECT_NE(picture->name, "");
    const float tilt = chainPicture->transform()->localEulerAngles().z;
    // Angles read back from 0 to 360, so a tilt of -3 degrees appears as 357. Both ends of the
    // range have to be accepted for a tilt of at most 5 degrees either way.
    EXPECT_TRUE(tilt <= 5.0f || tilt >= 355.0f) << tilt;
    const auto logicAfter = engine::Random::state();
    // A single draw from engine::Random would have moved this state.
    EXPECT_EQ(logicAfter.s0, logicBefore.s0);
    EXPECT_EQ(logicAfter.s1, logicBefore.s1);
}

}  // namespace
}  // namespace board
