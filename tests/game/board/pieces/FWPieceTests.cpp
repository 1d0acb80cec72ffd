// The game piece base: spawn reset, default pop, removals after clusters and at the bottom, the spring.
#include "tests/game/board/HitFixture.h"

#include "game/board/setup/TuningAssetsJson.h"

#include <algorithm>

namespace board {
namespace {

using hittest::HitFixture;

// Places single pieces on a board and drives one behaviour at a time: the spawn reset, the pop
// animation, removals and splashes, and the spring. Removals and hits are first marked in a
// resolve state and take effect when ApplyAllHits is run, so listeners must subscribe before that.
// For the spring, ActivateSpring displaces the piece and raises doSpring, and later updates carry
// it back until it is slow enough to stop. Those updates come either from direct calls or from
// engine frames, and one test compares the two step by step.
struct TintSprite : engine::Behaviour, ISpriteTint {
    engine::Color Color() const override { return color; }
    void SetColor(engine::Color c) override { color = c; }
    void SetSpriteName(const std::string& n) override { name = n; }
    // No channel starts at 1, so the whitening and the full alpha are both visible in the check.
    engine::Color color{0.2f, 0.3f, 0.4f, 0.5f};
    std::string name;
};

class FWPieceTest : public HitFixture {
protected:
    ResolveState state_{board_};
};

TEST_F(FWPieceTest, SpawnWhitensTheFirstSpriteInTheChildrenAndStopsTheSpring) {
    auto* piece = Place(2, 2, "NormalPiece:Red");
    engine::GameObject* child = engine::GameObject::Create("picture");
    // The sprite sits on a child and not on the piece itself, so the spawn has to search downwards
    // to find it.
    child->transform()->SetParent(piece->transform(), false);
    auto* sprite = child->AddComponent<TintSprite>();
    piece->doSpring = true;
    piece->OnSpawned();
    EXPECT_EQ(sprite->color.r, 1.0f);
    EXPECT_EQ(sprite->color.a, 1.0f);
    EXPECT_FALSE(piece->doSpring);
    // Place had put the piece on a tile; the spawn reset forgets it, and -1 means no tile.
    EXPECT_EQ(piece->TileIndex(), -1);
}

TEST_F(FWPieceTest, DefaultPopGrowsVanishesAndSmokesAtThePiece) {
    engine::GameObject* view = engine::GameObject::Create("view");
    view->SetLayer(7);
    auto* piece = Place(4, 3, "NormalPiece:Blue");
    // The smoke is expected to come out on this same layer.
    piece->gameObject()->SetLayer(7);
    // The Manual bucket leaves the stepping to the loop below, which advances the engine's time
    // between steps.
    Fibers::Fiber fiber(piece->AnimatePop(), Fibers::FiberBucket::Manual);
    float maxScale = 0.0f;
    int frames = 0;
    // The limit of 100 frames keeps a pop that never ends from hanging the test. The last Step,
    // which returns false, is not counted.
    while (fiber.Step() && frames++ < 100) {
        engine_.Step(0.02f);
        // The peak must be sampled on the way, because the piece ends at scale 0.
        maxScale = std::max(maxScale, piece->transform()->localScale().x);
    }
    EXPECT_NEAR(maxScale, 1.3f, 1e-5f);
    EXPECT_EQ(piece->transform()->localScale().x, 0.0f);
    ASSERT_EQ(effects_->spawned.size(), 1u);
    EXPECT_EQ(effects_->spawned[0].name, "BubblePopSmoke");
    EXPECT_EQ(effects_->spawned[0].layer, 7);
    EXPECT_TRUE(engine::Vector3::Distance(effects_->spawned[0].position, piece->transform()->position()) < 1e-5f);
    EXPECT_GE(frames, 10) << "0.1 s of growth and 0.1 s of wait at 0.02 s a frame";
}

TEST_F(FWPieceTest, RemovalsAfterClustersAndAtTheBottomScoreNothing) {
    int total = 0;
    int removed = 0;
    const engine::Subscription onPieceRemoved = state_.PieceRemoved().Subscribe([&](FWPiece*, int points, const HitMark&) {
        total += points;
        ++removed;
    });
    // Stands right beside the spike, which is what makes it removable after clusters; the lone
    // piece in column 9 has no such neighbour.
    auto* nearSpike = Place(3, 6, "NormalPiece:Red");
    Place(4, 6, "SpikePiece");
    auto* alone = Place(9, 6, "NormalPiece:Red");
    auto* atBottom = Place(1, 10, "NormalPiece:Red");
    auto* aboveBottom = Place(1, 9, "NormalPiece:Red");
    nearSpike->RemoveAfterClustersIfAble(state_);
    alone->RemoveAfterClustersIfAble(state_);
    // The second argument is the bottom row: with 10, the piece in row 10 goes and the one in row
    // 9 stays.
    atBottom->RemoveIfAtBottom(state_, 10);
    aboveBottom->RemoveIfAtBottom(state_, 10);
    Run(state_.ApplyAllHits());
    // The piece by the spike and the one in the bottom row.
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(At(3, 6).Piece(), nullptr);
    EXPECT_EQ(At(1, 10).Piece(), nullptr);
    EXPECT_EQ(At(9, 6).Piece(), alone);
    EXPECT_EQ(At(1, 9).Piece(), aboveBottom);
}

TEST_F(FWPieceTest, ClusterHitSplashesEveryExistingNeighbour) {
    auto* piece = Place(5, 5, "NormalPiece:Red");
    auto* neighbour = Place(6, 5, "NormalPiece:Blue");
    state_.MarkHit(At(5, 5), HitCause::Cluster, 0.1f);
    std::vector<HitMark> splashes;
    // The marks are copied inside the handler so they can be checked after the run.
    const engine::Subscription onAllHitsApplied =
        state_.AllHitsApplied().Subscribe([&](const std::vector<HitMark>& marks) { splashes = marks; });
    Run(state_.ApplyAllHits());
    ASSERT_EQ(splashes.size(), 1u) << "empty neighbours mark nothing";
    EXPECT_EQ(splashes[0].piece, neighbour);
    EXPECT_EQ(splashes[0].causedBy, piece);
    // The hit was marked at 0.1, so its splash follows 0.2 later.
    EXPECT_FLOAT_EQ(splashes[0].time, 0.3f);
    EXPECT_EQ(At(6, 5).Piece(), neighbour) << "a splash leaves a plain piece";
}

TEST_F(FWPieceTest, SpringPushesAwayAndSettlesByItsThresholds) {
    auto* piece = Place(5, 5, "NormalPiece:Red");
    const engine::Vector3 rest = piece->restingPos;
    const engine::Vector3 world = piece->transform()->position();

    // The push comes from the piece's own position, so there is no direction to normalise: the
    // spring starts but the piece stays where it is.
    piece->ActivateSpring(world, 3.0f);
    EXPECT_TRUE(piece->doSpring);
    EXPECT_TRUE(engine::Vector3::Distance(piece->transform()->localPosition(), rest) < 1e-6f) << "no direction, no push";

    piece->ActivateSpring(world + engine::Vector3(10.0f, 0.0f, 0.0f), 3.0f);
    // The source lies to the right, so the piece moves left, by the force of 3 and not by the
    // distance of 10.
    EXPECT_NEAR(piece->transform()->localPosition().x, rest.x - 3.0f, 1e-5f);
    int steps = 0;
    // The cap turns a spring that never settles into a failed check instead of an endless loop.
    while (piece->doSpring && steps < 10000) {
        piece->UpdateFWPiece(1.0f / 60.0f);
        ++steps;
    }
    EXPECT_FALSE(piece->doSpring);
    // Stopped by |accel| < 1 and |velocity| < 1, where it stands: not snapped back.
    const float left = engine::Vector3::Distance(piece->transform()->localPosition(), rest);
    // The bound fits stiffness 1 and damping 0.1: an acceleration below 1 with a speed below 1
    // leaves an offset under 1 + 0.1 * 1.
    EXPECT_LT(left, 1.0f + 0.1f);
    EXPECT_GT(left, 0.0f);

    // Aligning is what removes the remaining offset, and it clears the velocity too.
    piece->AlignToTile();
    EXPECT_TRUE(engine::Vector3::Distance(piece->transform()->localPosition(), rest) < 1e-6f);
    EXPECT_EQ(piece->velocity.x, 0.0f);
}

// The shipped visuals' spring brings a landing's push (force 30) back to rest within two seconds at
// 60 frames a second, and a frame that stalls for a third of a second meanwhile throws the piece no
// farther than the push did. With the fields' defaults (1 and 0.1) the spring's period was over six
// seconds: the pieces around each landing stood off their tiles for about a minute.
TEST_F(FWPieceTest, TheShippedSpringSettlesALandingsPushWithinTwoSeconds) {
    const auto shipped = LoadTuningAsset<LevelVisuals>(BUBBLES_DATA_DIR);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    ASSERT_TRUE(shipped.problems.empty()) << shipped.problems.front();
    pieces_.levelVisuals = std::make_shared<LevelVisuals>(shipped.asset);
    constexpr float kFrame = 1.0f / 60.0f;
    int column = 2;
    // The first pass uses regular frames throughout, the second opens with the stall. Each has its
    // own piece, in columns 2 and 5.
    for (const float firstFrame : {kFrame, 1.0f / 3.0f}) {
        auto* piece = Place(column, 5, "NormalPiece:Red");
        column += 3;
        const engine::Vector3 rest = piece->restingPos;
        piece->ActivateSpring(piece->transform()->position() + engine::Vector3(10.0f, 0.0f, 0.0f), 30.0f);
        float farthest = 0.0f;
        int frames = 0;
        // Only the first step uses firstFrame; every later one is a sixtieth of a second. The cap
        // of 600 steps lies well above the 120 allowed below, so a slow spring fails by its count.
        for (float dt = firstFrame; piece->doSpring && frames < 600; dt = kFrame, ++frames) {
            piece->UpdateFWPiece(dt);
            // Measured after each update, so it shows overshoot caused by the steps and not the
            // push itself.
            farthest = std::max(farthest, engine::Vector3::Distance(piece->transform()->localPosition(), rest));
        }
        EXPECT_FALSE(piece->doSpring) << "first frame " << firstFrame;
        EXPECT_LE(frames, 120) << "first frame " << firstFrame;
        EXPECT_LE(farthest, 30.0f + 1e-3f) << "first frame " << firstFrame;
        EXPECT_LT(engine::Vector3::Distance(piece->transform()->localPosition(), rest), 1.0f) << "first frame " << firstFrame;
    }
}

// Through the engine's frames: the step that stops the spring also takes the piece off the update
// pass, frame for frame where the piece direct steps leave it, and a new push puts it back.
TEST_F(FWPieceTest, APieceRestsFromTheFrameItsSpringStopsUntilPushedAgain) {
    const auto shipped = LoadTuningAsset<LevelVisuals>(BUBBLES_DATA_DIR);
    ASSERT_TRUE(shipped.problems.empty()) << shipped.problems.front();
    pieces_.levelVisuals = std::make_shared<LevelVisuals>(shipped.asset);
    constexpr float kFrame = 1.0f / 60.0f;
    auto* framed = Place(2, 5, "NormalPiece:Red");
    auto* direct = Place(6, 5, "NormalPiece:Red");
    // Stepped by hand alone.
    direct->SetEnabled(false);
    // The fixture's board stands off the pieces' depth band: left on, the sorters would hold the
    // pieces away from rest.
    for (FWPiece* piece : {framed, direct})
        if (ZSorter* sorter = ZLayerExtension::ZSorter(piece)) sorter->SetEnabled(false);
    const engine::Vector3 push(10.0f, 0.0f, 0.0f);
    // The second round starts from a piece that has already come to rest, which shows that a push
    // wakes it again.
    for (int round = 0; round < 2; ++round) {
        framed->ActivateSpring(framed->transform()->position() + push, 3.0f);
        direct->ActivateSpring(direct->transform()->position() + push, 3.0f);
        // A set bit means the piece is off the update pass, so it must be clear right after a
        // push.
        EXPECT_EQ(framed->resting() & engine::Behaviour::kUpdate, 0) << "round " << round;
        int frames = 0;
        while (direct->doSpring && frames < 1000) {
            direct->UpdateFWPiece(kFrame);
            // Moves the framed piece by the same time step the direct one just took, so both have
            // had equal updates when compared.
            engine_.Step(kFrame);
            ++frames;
            EXPECT_EQ(framed->doSpring, direct->doSpring) << "round " << round << ", frame " << frames;
            // Offsets from each piece's own resting place are compared, since the two stand on
            // different tiles.
            EXPECT_EQ(framed->transform()->localPosition() - framed->restingPos,
                      direct->transform()->localPosition() - direct->restingPos)
                << "round " << round << ", frame " << frames;
        }
        EXPECT_FALSE(framed->doSpring) << "round " << round;
        // Guards against a spring that stops at once, which would leave almost nothing compared.
        EXPECT_GT(frames, 1) << "round " << round;
        EXPECT_NE(framed->resting() & engine::Behaviour::kUpdate, 0) << "round " << round;
    }
}

TEST_F(FWPieceTest, PiecesThatCannotSpringOrStandOffTheBoardStayPut) {
    auto* metal = Place(2, 2, "MetalPiece");
    const engine::Vector3 before = metal->transform()->localPosition();
    metal->ActivateSpring(metal->transform()->position() + engine::Vector3(5, 0, 0), 2.0f);
    // A piece that cannot spring ignores the push altogether: no flag and no movement.
    EXPECT_FALSE(metal->doSpring);
    EXPECT_TRUE(engine::Vector3::Distance(metal->transform()->localPosition(), before) < 1e-6f);

    auto* loose = Place(4, 2, "NormalPiece:Red");
    loose->ActivateSpring(loose->transform()->position() + engine::Vector3(5, 0, 0), 2.0f);
    // Taken off the board after the push and without a despawn, so the object is still there to
    // update in mid-spring.
    board_.RemovePieceWithoutDespawn(*loose);
    const engine::Vector3 pushed = loose->transform()->localPosition();
    loose->UpdateFWPiece(0.1f);
    // Off the board the spring is paused, not ended: the flag stays up while the piece keeps its
    // pushed position.
    EXPECT_TRUE(loose->doSpring);
    EXPECT_TRUE(engine::Vector3::Distance(loose->transform()->localPosition(), pushed) < 1e-6f);
}

}  // namespace
}  // namespace board
