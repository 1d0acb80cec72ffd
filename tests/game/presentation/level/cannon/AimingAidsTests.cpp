// The aiming aids: where the tracer dots lie along each aim, and where the landing marker goes.
#include "game/presentation/level/cannon/BubbleAimingAid.h"
#include "game/presentation/level/cannon/LandingMarker.h"
#include "game/presentation/level/cannon/TracerDotLayout.h"

#include "tests/game/board/BoardFakes.h"

#include "game/board/aim/GameCannon.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/grid/ZSorter.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace cannonview {
namespace {

using engine::Vector2;

// Builds one aim. The direction is given apart from the points and defaults to straight up, so a
// test about layout need not care whether the aim may be shot.
board::AimInfo Aim(Vector2 origin, std::vector<Vector2> points, Vector2 direction = {0.0f, 1.0f}) {
    board::AimInfo aim;
    aim.aimOriginInBoardSpace = origin;
    aim.collisionPoints = std::move(points);
    aim.direction = direction;
    return aim;
}

// The order of the list matters: a dot's aimIndex is the position of its aim in it.
board::AimingState State(std::vector<board::AimInfo> aims) {
    board::AimingState state;
    state.aims = std::move(aims);
    return state;
}

// Reduces dots to their board positions, so a whole line can be compared in one check.
std::vector<Vector2> Positions(const std::vector<TracerDot>& dots) {
    std::vector<Vector2> positions;
    for (const TracerDot& dot : dots) positions.push_back(dot.boardPosition);
    return positions;
}

// The phase shifts the line by that fraction of a spacing: 0.5 of 50 puts the first dot at 25. In
// the slack case 130 / 50 leaves room for two dots, and 130 / 2 sets them 65 apart.
TEST(TracerDots, SpaceEachSegmentEvenlyAndCrawlWithThePhase) {
    const board::AimingState straight = State({Aim({0, 0}, {{0, 200}})});
    // A segment shorter than one spacing draws nothing; the next starts at its end.
    const board::AimingState shortFirst = State({Aim({0, 0}, {{0, 30}, {0, 130}})});
    // Spacing spreads a segment's slack over its dots: 130 units make two dots 65 apart.
    const board::AimingState slack = State({Aim({0, 0}, {{0, 130}})});
    struct Case {
        const char* name;
        const board::AimingState& state;
        float phase;
        std::vector<Vector2> expected;
    };
    const Case cases[] = {
        {"straight", straight, 0.0f, {{0, 0}, {0, 50}, {0, 100}, {0, 150}}},
        {"crawled half a spacing", straight, 0.5f, {{0, 25}, {0, 75}, {0, 125}, {0, 175}}},
        {"short first segment", shortFirst, 0.0f, {{0, 30}, {0, 80}}},
        {"slack", slack, 0.0f, {{0, 0}, {0, 65}}},
    };
    std::vector<TracerDot> dots;
    for (const Case& c : cases) {
        // The settings are the spacing, the length shown after a bounce and whether bounces are
        // followed. The same vector serves all cases, so each layout must replace what the last
        // one left.
        LayoutTracerDots(c.state, TracerSettings{50.0f, 100.0f, false}, c.phase, dots);
        EXPECT_EQ(Positions(dots), c.expected) << c.name;
    }
}

// The stub includes its far end: dots at 0, 50 and 100 along the second segment. The distance
// restarts at the bounce, so the last dot reports 100 and not 200.
TEST(TracerDots, AfterABounceOnlyAStubShowsUnlessTheTracerFollowsBounces) {
    // 100 units up, then 300 units to the right.
    const board::AimingState bouncing = State({Aim({0, 0}, {{0, 100}, {300, 100}})});
    std::vector<TracerDot> dots;
    LayoutTracerDots(bouncing, TracerSettings{50.0f, 100.0f, false}, 0.0f, dots);
    EXPECT_EQ(Positions(dots), (std::vector<Vector2>{{0, 0}, {0, 50}, {0, 100}, {50, 100}, {100, 100}}));
    EXPECT_EQ(dots.back().segmentIndex, 1);
    EXPECT_FLOAT_EQ(dots.back().distanceFromSegmentStart, 100.0f);

    LayoutTracerDots(bouncing, TracerSettings{50.0f, 100.0f, true}, 0.0f, dots);
    EXPECT_EQ(dots.size(), 2u + 6u);
    // A segment followed in full leaves out its end point: 300 units make six dots, the last at
    // 250.
    EXPECT_EQ(dots.back().boardPosition, Vector2(250, 100));
}

// The second aim points almost level, at (0.99, 0.1), and is skipped. The third is 100 units long,
// as 60 and 80 are the sides of a right triangle, and gives two dots. They keep index 2, the aim's
// place in the full list, so skipped aims do not renumber those after them.
TEST(TracerDots, OnlyAimsThatMayBeShotDrawInAimOrder) {
    const board::AimingState threeWay = State({Aim({0, 0}, {{0, 100}}), Aim({0, 0}, {{100, 10}}, {0.99f, 0.1f}),
                                               Aim({0, 0}, {{-60, 80}}, {-0.6f, 0.8f})});
    std::vector<TracerDot> dots;
    LayoutTracerDots(threeWay, TracerSettings{50.0f, 100.0f, false}, 0.0f, dots);
    std::vector<int> aimOfDot;
    for (const TracerDot& dot : dots) aimOfDot.push_back(dot.aimIndex);
    EXPECT_EQ(aimOfDot, (std::vector<int>{0, 0, 2, 2}));
}

TEST(TracerDots, ASpacingOfZeroOrLessDrawsNoDots) {
    const board::AimingState straight = State({Aim({0, 0}, {{0, 200}})});
    // Starts with a leftover dot, to show that an unusable spacing empties the output and does not
    // just leave it alone.
    std::vector<TracerDot> dots{TracerDot{}};
    // NaN compares false with everything, so a plain test for zero or less would let it through to
    // the division.
    for (float spacing : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()}) {
        LayoutTracerDots(straight, TracerSettings{spacing, 100.0f, true}, 0.5f, dots);
        EXPECT_TRUE(dots.empty()) << spacing;
    }
}

// The whole seconds drop out, so the crawl repeats once a second.
TEST(TracerDots, PhaseIsTheFractionOfTheSecond) {
    EXPECT_FLOAT_EQ(TracerPhase(0.0), 0.0f);
    EXPECT_FLOAT_EQ(TracerPhase(12.25), 0.25f);
    EXPECT_FLOAT_EQ(TracerPhase(3.0), 0.0f);
}

// Spawns a plain piece on its own scene object, as the level screen's pool would.
class ScenePool : public board::IPiecePool {
public:
    void CreatePrefabPool(const board::PieceInfo&, int) override {}
    // Ignores the requested id and makes a new object on each call. OnSpawned is called here
    // because that is the pool's part of the work.
    board::Piece* Spawn(const board::PieceInfo&) override {
        engine::GameObject* object = engine::GameObject::Create("piece");
        object->AddComponent<board::ZSorter>();
        board::Piece* piece = object->AddComponent<board::testing::FakeNormalPiece>();
        piece->OnSpawned();
        return piece;
    }
    // Hides the piece and does not destroy it, so pointers to it stay valid.
    void Despawn(board::Piece& instance) override { instance.gameObject()->SetActive(false); }
};

class LandingMarkerTest : public ::testing::Test {
protected:
    // The parent is moved off the origin so that board and world positions differ; a marker placed
    // without the board root's transform would be seen. The tile size of 10 is the distance the
    // landing checks rely on.
    LandingMarkerTest() : scope_(context_) {
        parent_ = engine::GameObject::Create("GameView");
        parent_->transform()->SetPosition(engine::Vector3(100.0f, 50.0f, 0.0f));
        board_.SetTileSize(10.0f);
        // The factory hands out the fixture's own pool whatever object it is given.
        board_.InitializePool(*parent_->transform(), [this](engine::GameObject&) { return pool_; }, templates_.MakeDatabase());
    }
    Vector2 Centre(int tile) const { return board_.GetTilePosition(tile); }
    // The world position at which the marker is expected for a tile.
    engine::Vector3 World(int tile) { return board_.Root()->TransformPoint(board_.GetTilePosition(tile)); }

    // Declared first, so the engine exists before any scene object is created and is destroyed
    // last.
    engine::Engine engine_;
    board::LevelContext context_;
    // Must stay below the context: members are built in order, so the context exists before the
    // scope opens and outlives it.
    board::LevelContext::Scope scope_;
    board::testing::PieceTemplates templates_;
    std::shared_ptr<ScenePool> pool_ = std::make_shared<ScenePool>();
    board::testing::TestBoard board_;
    engine::GameObject* parent_ = nullptr;
};

// The aim ends one unit off the tile's centre on both axes, yet the marker must sit on the centre
// itself.
TEST_F(LandingMarkerTest, MarksTheFreeTileWhereAStraightAimLands) {
    const board::AimInfo straight = Aim({0, -100}, {Centre(40) + Vector2(1.0f, 1.0f)});
    EXPECT_EQ(LandingMarkerPosition(board_, straight, true, false), World(40));

    // An occupied tile is passed over for the nearest free one within a tile size.
    ASSERT_NE(board_.SpawnPieceAt(40, board::PieceId::Create<board::testing::FakeNormalPiece>(board::MatchFlag::Red)), nullptr);
    const engine::Vector3 moved = LandingMarkerPosition(board_, straight, true, false);
    EXPECT_NE(moved, World(40));
    EXPECT_NE(moved, kMarkerAway);
    // Measured from the collision point and in board space, where the tile size applies, so the
    // world position is converted back first.
    EXPECT_LT(Vector2::Distance(Vector2(board_.Root()->InverseTransformPoint(moved)), straight.collisionPoints.back()), 10.0f);
}

// Two collision points mean a bounce, which is marked just when bounces are followed. An aim that
// is over, has no points or ends far from the board puts the marker away whatever else holds.
TEST_F(LandingMarkerTest, IsPutAwayUnlessItCanShowTheLanding) {
    const Vector2 landing = Centre(40);
    const board::AimInfo bouncing = Aim({0, -100}, {{-60, 0}, landing});
    struct Case {
        const char* name;
        board::AimInfo aim;
        bool aiming;
        bool followBounces;
        bool shown;
    };
    const Case cases[] = {
        {"bounce", bouncing, true, false, false},
        {"bounce under super aim", bouncing, true, true, true},
        {"not aiming", Aim({0, -100}, {landing}), false, true, false},
        {"no collision", Aim({0, -100}, {}), true, true, false},
        {"far from any tile", Aim({0, -100}, {{-5000, -5000}}), true, false, false},
    };
    for (const Case& c : cases) {
        const engine::Vector3 at = LandingMarkerPosition(board_, c.aim, c.aiming, c.followBounces);
        EXPECT_EQ(at, c.shown ? World(40) : kMarkerAway) << c.name;
    }
}

// Stands in for the cannon's touches: raises its aiming events at the test's word.
class StandInCannon : public board::GameCannon {
public:
    // Raising an event leaves the aim as it is, so the test sets aimingState itself before or
    // between events.
    void StartAim() { aimingStarted_(aimingState); }
    void EndAim() { aimingEnded_(aimingState); }
};

// Goes through one aim from start to end. The marker is moved by the frame update, so each change
// of state is followed by a frame before the position is read.
TEST_F(LandingMarkerTest, TheAidFollowsTheCannonsAimAndGoesAwayWhenAimingEnds) {
    auto* cannon = engine::GameObject::Create("Cannon")->AddComponent<StandInCannon>();
    auto* aid = engine::GameObject::Create("Marker")->AddComponent<BubbleAimingAid>();
    aid->cannon.Set(cannon);
    aid->Initialize(&board_);
    const Vector2 landing = Centre(40);
    cannon->aimingState.Main() = Aim({0, -100}, {{-60, 0}, landing});
    const auto markerAfterAFrame = [&] {
        engine_.Step(1.0f / 60.0f);
        return aid->transform()->position();
    };
    EXPECT_EQ(markerAfterAFrame(), kMarkerAway);
    cannon->StartAim();
    // A bounce shows nothing, until super aim follows it.
    EXPECT_EQ(markerAfterAFrame(), kMarkerAway);
    cannon->ActivateSuperAim();
    EXPECT_EQ(markerAfterAFrame(), World(40));
    cannon->DeactivateSuperAim();
    // Super aim is off again by now, so the marker can show just because this aim has a single
    // point.
    cannon->aimingState.Main() = Aim({0, -100}, {landing});
    EXPECT_EQ(markerAfterAFrame(), World(40));
    cannon->EndAim();
    EXPECT_EQ(markerAfterAFrame(), kMarkerAway);
    // With no board there is nothing to land on: even a valid aim leaves the marker away.
    aid->Initialize(nullptr);
    cannon->StartAim();
    EXPECT_EQ(markerAfterAFrame(), kMarkerAway);
}

}  // namespace
}  // namespace cannonview
