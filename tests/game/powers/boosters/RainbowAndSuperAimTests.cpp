// The rainbow show around one shot and the super aim's colour highlight.
#include "tests/game/board/EventProbes.h"
#include "tests/game/powers/BoosterFakes.h"

#include "engine/scene/GameObject.h"
#include "game/board/aim/AimInfo.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/turn/HitMark.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/PieceVisuals.h"
#include "game/board/turn/ResolveState.h"
#include "game/powers/boosters/RainbowEffectOnPieces.h"
#include "game/powers/boosters/SuperAimMonocular.h"
#include "game/powers/boosters/SuperAimPieceHighlighter.h"
#include "game/levels/assets/LevelAsset.h"

#include <algorithm>
#include <map>

namespace powers::testing {
namespace {

using board::FWPiece;
using board::HitCause;
using board::HitMark;
using board::LevelSession;

class RecordingRainbow : public IRainbowPresenter {
public:
    // Keeps the arguments of the latest call and counts the calls, so a second show would appear
    // in the count even with the same pieces.
    void Shimmer(const std::vector<FWPiece*>& p, FWPiece* r) override { pieces = p, rainbow = r, ++shimmers; }
    void SetLocationOffset(float o) override { offsets.push_back(o); }
    // Keeps the highest value as well as the latest, since the flash rises and falls within one
    // show and its end alone would not reveal the peak.
    void SetFlash(float a) override { peakFlash = std::max(peakFlash, a), lastFlash = a; }
    void Restore() override { ++restores; }
    std::vector<FWPiece*> pieces;
    FWPiece* rainbow = nullptr;
    int shimmers = 0, restores = 0;
    std::vector<float> offsets;
    // The last flash starts at -1, so a show that never sets the flash cannot pass the check for a
    // final 0.
    float peakFlash = 0.0f, lastFlash = -1.0f;
};

class RainbowTest : public BoosterFixture {
public:
    RainbowTest() {
        // The presenter is set on the class and not on an effect object, so it has to be in place
        // before a test calls Start.
        presenter = std::make_shared<RecordingRainbow>();
        // Peak 0.8 at 0.5 s.
        RainbowEffectOnPieces::SetPresenter(presenter, engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 0.0f}}));
    }
    // The presenter outlives the fixture in class-wide state unless it is cleared, and later tests
    // would then draw into this one's recorder.
    ~RainbowTest() override { RainbowEffectOnPieces::SetPresenter(nullptr); }
    std::vector<FWPiece*> BoardPieces() {
        std::vector<FWPiece*> out;
        // Pieces that are not an FWPiece are left out, because the marks and the presenter work
        // with that type.
        for (board::Piece* p : board->GetAllPiecesOnBoard())
            if (auto* f = dynamic_cast<FWPiece*>(p)) out.push_back(f);
        return out;
    }
    std::shared_ptr<RecordingRainbow> presenter;
    // Stands in for the turn logic's shot event, which lets a test raise the shot itself with a
    // state of its choosing.
    engine::Event<const std::vector<board::TurnLogic::Shot>&, board::ResolveState&> shotFired;
    // A ball that is not on the board. As a fixture member it outlives the resolve states and
    // marks that point to it.
    board::RainbowPiece rainbowBall;
};

TEST_F(RainbowTest, ShotsRemovalsShimmerWithTheBallAndWaitOneSecond) {
    LevelSession& s = Start();
    const auto pieces = BoardPieces();
    ASSERT_GE(pieces.size(), 3u);
    board::ResolveState state(*board);
    // A piece joins the show only if it is marked for removal and also appears among the hits, so
    // the two conditions are set up separately: here the removals, below the hit marks.
    state.CreatePieceResolver(*pieces[0]).MarkForRemoval(0.0f, -1);
    state.CreatePieceResolver(*pieces[1]).MarkForRemoval(0.0f, -1);
    state.CreatePieceResolver(rainbowBall).MarkForRemoval(0.0f, -1);
    // Must come before the shot is raised, because the effect learns of the resolve state through
    // this event.
    auto effect = RainbowEffectOnPieces::Start(s, shotFired);
    // Hands the state to the effect, which then waits for that state's hits. Raising the hits
    // first would leave it with nothing to follow.
    shotFired({}, state);
    const std::vector<HitMark> marks = {
        {&rainbowBall, HitCause::DirectHit, nullptr, 0.0f},     // the ball's own mark is skipped
        {pieces[2], HitCause::Cluster, &rainbowBall, 0.0f},    // not marked for removal
        {pieces[0], HitCause::Cluster, &rainbowBall, 0.0f},
        {pieces[1], HitCause::Cluster, pieces[0], 0.0f},
        {pieces[0], HitCause::Cluster, &rainbowBall, 0.1f},    // once only
    };
    // Tracing the marks: the ball's own is skipped, pieces[2] has no removal, pieces[0] enters,
    // pieces[1] enters although pieces[0] and not the ball hit it, and the repeated pieces[0] is
    // dropped.
    board::testing::ResolveStateEvents::RaiseAllHitsApplied(state, marks);
    // The ball comes last although its mark came first, so the order is that of the hit pieces
    // followed by the ball.
    EXPECT_EQ(effect->Pieces(), (std::vector<FWPiece*>{pieces[0], pieces[1], &rainbowBall}));
    EXPECT_EQ(presenter->rainbow, &rainbowBall);
    // The effect delays the removals by putting a coroutine here; the test has to run it by hand
    // as the resolving code would.
    ASSERT_TRUE(state.PreExecute);

    Begin(state.PreExecute());
    const int frames = RunToEnd();
    // The tolerance of 0.15 s covers the whole frames that the wait is rounded to.
    EXPECT_NEAR(frames * fibers.deltaTime, 1.0f, 0.15f);
    // The hook clears itself once it has run, so the same state cannot wait a second time.
    EXPECT_FALSE(state.PreExecute);
    // The show goes on beyond the one second of waiting; this extra time lets it reach its end and
    // restore the pieces.
    Advance(1.2f);
    EXPECT_EQ(presenter->restores, 1);
    EXPECT_FLOAT_EQ(presenter->offsets.front(), -0.5f);
    EXPECT_FLOAT_EQ(presenter->offsets.back(), 0.8f);
    // The curve peaks at 0.8 and the presenter receives half of it, 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(presenter->peakFlash, 0.4f) << "half the curve's peak";
    EXPECT_FLOAT_EQ(presenter->lastFlash, 0.0f);

    // The effect followed that one shot only.
    board::ResolveState next(*board);
    // This piece is both marked for removal and hit by the ball, so it would start a second show
    // if the effect were still listening.
    next.CreatePieceResolver(*pieces[2]).MarkForRemoval(0.0f, -1);
    shotFired({}, next);
    board::testing::ResolveStateEvents::RaiseAllHitsApplied(next, {{pieces[2], HitCause::Cluster, &rainbowBall, 0.0f}});
    EXPECT_FALSE(next.PreExecute);
    EXPECT_EQ(presenter->shimmers, 1);
}

TEST_F(RainbowTest, NothingRemovedMeansNoDelayAndNoShow) {
    LevelSession& s = Start();
    board::ResolveState state(*board);
    auto effect = RainbowEffectOnPieces::Start(s, shotFired);
    std::weak_ptr<RainbowEffectOnPieces> watch = effect;
    // With the caller's handle gone, only references held by the effect or its handlers could keep
    // it alive, and the weak pointer shows at the end whether any remain.
    effect.reset();
    shotFired({}, state);
    // The piece is hit by the ball but nothing was marked for removal, so the list of pieces stays
    // empty and no wait is installed.
    board::testing::ResolveStateEvents::RaiseAllHitsApplied(state, {{BoardPieces()[0], HitCause::Cluster, &rainbowBall, 0.0f}});
    EXPECT_FALSE(state.PreExecute);
    EXPECT_EQ(presenter->shimmers, 0);
    EXPECT_TRUE(watch.expired()) << "the effect lets go of itself";
}

TEST_F(RainbowTest, TheBoosterLoadsTheBallWithoutATurnLogicToFollow) {
    LevelSession& s = Start();
    Begin(BoosterLogic::ResolveBooster("BoosterRainbow", s, &view, env));
    RunToEnd();
    EXPECT_EQ(s.GetNextPieceToShoot().TypeName(), "RainbowPiece");
}

// Counts its look changes so that a test can read the highlight of each piece.
class CountingVisuals : public board::PieceVisuals {
public:
    void VisualsChanged() override { ++changes; }
    int changes = 0;
};

class SuperAimTest : public BoosterFixture {
public:
    // Visuals for every board piece, found through the highlighter's lookup.
    std::vector<CountingVisuals*> Dress() {
        std::vector<CountingVisuals*> out;
        for (board::Piece* p : board->GetAllPiecesOnBoard()) {
            // Held through pointers, so the raw pointers given out stay valid while the owning
            // list grows.
            owned.push_back(std::make_unique<CountingVisuals>());
            visuals[p] = owned.back().get();
            out.push_back(owned.back().get());
            colours.push_back(p->MatchFlag().ToString());
        }
        return out;
    }
    // The lookup returns null for a piece that was not dressed. It captures the fixture, which
    // outlives the highlighter made in a test.
    std::unique_ptr<SuperAimPieceHighlighter> Highlighter(LevelSession& s) {
        return std::make_unique<SuperAimPieceHighlighter>(s, started, ended, [this](board::Piece& p) -> board::PieceVisuals* {
            const auto found = visuals.find(&p);
            return found == visuals.end() ? nullptr : found->second;
        });
    }
    // The colours whose pieces keep their highlight.
    std::vector<std::string> Lit(const std::vector<CountingVisuals*>& v) {
        std::vector<std::string> out;
        // Uses the same index for visuals and colours, so it relies on the list coming from Dress
        // unchanged.
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i]->Highlighted()) out.push_back(colours[i]);
        return out;
    }
    std::vector<std::unique_ptr<CountingVisuals>> owned;
    std::map<board::Piece*, board::PieceVisuals*> visuals;
    std::vector<std::string> colours;
    engine::Event<board::AimingState&> started, ended;
    board::AimingState aim;
};

TEST_F(SuperAimTest, AimingDimsOtherColoursAndItsEndRestoresEveryPiece) {
    // The level has to be replaced before Start, which builds the board from it.
    level = board::testing::LevelWith(board::testing::SparseTiles(23, {{0, "R"}, {1, "B"}, {2, "R"}, {3, "G"}}));
    LevelSession& s = Start();
    const auto v = Dress();
    auto highlighter = Highlighter(s);
    // The colour of the ball about to be shot decides what stays lit, so it is set before the aim
    // starts.
    Queue().PutInMainSlotOfQueue(board::PieceId("NormalPiece", board::MatchFlag::Red));
    started(aim);
    // With a red ball the blue and the green piece are dimmed and the two red ones remain.
    EXPECT_EQ(Lit(v), (std::vector<std::string>{"Red", "Red"}));
    ended(aim);
    EXPECT_EQ(Lit(v).size(), 4u);

    // A colourless next ball (rainbow, power ball) dims nothing.
    s.SpecialPieceToShoot = board::PieceId::Create<board::RainbowPiece>(board::MatchFlag::NotMatchable);
    started(aim);
    EXPECT_EQ(Lit(v).size(), 4u);
    EXPECT_EQ(ended.size(), 0u) << "no end handler for an aim that dimmed nothing";
}

TEST_F(SuperAimTest, StoppedHighlighterStillRestoresAPendingAim) {
    level = board::testing::LevelWith(board::testing::SparseTiles(23, {{0, "R"}, {1, "B"}}));
    LevelSession& s = Start();
    const auto v = Dress();
    auto highlighter = Highlighter(s);
    Queue().PutInMainSlotOfQueue(board::PieceId("NormalPiece", board::MatchFlag::Blue));
    started(aim);
    // A repeated start without an end in between must not add another end handler.
    started(aim);
    EXPECT_EQ(ended.size(), 1u) << "one end handler at most";
    // Stopping in the middle of an aim ends the listening for new aims but leaves the current
    // dimming, which the end of that aim still has to undo.
    highlighter->StopSuperAim();
    EXPECT_EQ(Lit(v), (std::vector<std::string>{"Blue"}));
    ended(aim);
    EXPECT_EQ(Lit(v).size(), 2u);
    started(aim);
    EXPECT_EQ(Lit(v).size(), 2u) << "stopped: new aims dim nothing";
}

TEST_F(SuperAimTest, ActivationMakesAHighlighterAndDeactivationStopsIt) {
    level = board::testing::LevelWith(board::testing::SparseTiles(23, {{0, "R"}, {1, "B"}}));
    LevelSession& s = Start();
    const auto v = Dress();
    engine::Event<> activated, deactivated;
    // Unlike the fixture's lookup this one throws for an unknown piece, so every piece on the
    // board must have been dressed before an aim starts.
    SuperAimHighlighting wiring(s, activated, deactivated, started, ended, [this](board::Piece& p) -> board::PieceVisuals* {
        return visuals.at(&p);
    });
    Queue().PutInMainSlotOfQueue(board::PieceId("NormalPiece", board::MatchFlag::Red));
    started(aim);
    EXPECT_EQ(Lit(v).size(), 2u) << "off: nothing dimmed";
    // The highlighter comes into being here and listens from now on, so the aim has to be started
    // again to dim anything.
    activated();
    EXPECT_TRUE(wiring.Active());
    started(aim);
    EXPECT_EQ(Lit(v), (std::vector<std::string>{"Red"}));
    // Deactivated while the aim is still pending: the end event below must restore the blue piece
    // even though the highlighting is already off.
    deactivated();
    ended(aim);
    EXPECT_EQ(Lit(v).size(), 2u);
    started(aim);
    EXPECT_EQ(Lit(v).size(), 2u);
    EXPECT_FALSE(wiring.Active());
}

}  // namespace
}  // namespace powers::testing

namespace powers::testing {
namespace {

class RecordingLens : public IMonocularView {
public:
    float VisibleTopInBoardSpace() const override { return 50.0f; }
    // The offset of 1000 makes world positions differ from board positions, so a value passed on
    // without conversion fails the checks.
    engine::Vector3 BoardToWorld(engine::Vector2 p) const override { return {p.x, p.y + 1000.0f, 0.0f}; }
    void HideLens() override { ++hides; }
    void SetAlpha(float a) override { alpha = a; }
    void PlaceCamera(engine::Vector3 w) override { camera = w; }
    void PlaceLens(engine::Vector3 w) override { lens = w; }
    void Destroy() override { ++destroyed; }
    int hides = 0, destroyed = 0;
    // Starts at -1, so the expected 0 after Initialize proves that the alpha was really set.
    float alpha = -1.0f;
    engine::Vector3 camera, lens;
};

class MonocularTest : public BoosterFixture {
public:
    // A straight path from the origin, so the place where it crosses the visible top can be worked
    // out by proportion.
    void AimTo(float topY) { aim.Main().collisionPoints = {{0.0f, 0.0f}, {10.0f, topY}}; }
    engine::Event<board::AimingState&> started, ended;
    board::AimingState aim;
    // Declared before the monocular and therefore destroyed after it, as are the events above, so
    // what it was initialised with is still there when it goes.
    RecordingLens lens;
    SuperAimMonocular monocular;
};

TEST_F(MonocularTest, LensFadesTowardsWhetherThePathLeavesTheVisibleTop) {
    LevelSession& s = Start();
    monocular.Initialize(s, started, ended, lens);
    EXPECT_EQ(lens.alpha, 0.0f);
    AimTo(100.0f);
    started(aim);
    monocular.Step(0.05f);
    // A step of 0.05 s covers half of the remaining distance to the target: 0 to 0.5, then 0.5 +
    // 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(monocular.Alpha(), 0.5f);
    monocular.Step(0.05f);
    EXPECT_FLOAT_EQ(lens.alpha, 0.75f);
    EXPECT_FLOAT_EQ(lens.camera.y, 1100.0f) << "at the landing point";
    EXPECT_FLOAT_EQ(lens.lens.y, 1050.0f) << "where the path crosses the top";
    // The visible top at 50 is half of the path's height of 100, so the crossing lies at half of
    // its width of 10.
    EXPECT_FLOAT_EQ(lens.lens.x, 5.0f);

    AimTo(40.0f);  // ends below the visible top
    monocular.Step(0.05f);
    // The target is now 0 and half the distance goes again: 0.75 to 0.375.
    EXPECT_FLOAT_EQ(monocular.Alpha(), 0.375f);
    // A long step must stop at the target. Without a limit, the share for 1 s would be ten times
    // the distance and the alpha would overshoot below 0.
    monocular.Step(1.0f);
    EXPECT_FLOAT_EQ(monocular.Alpha(), 0.0f);

    AimTo(100.0f);
    monocular.Step(0.05f);
    // The end hides the lens at once instead of fading, since the step before had brought it
    // halfway in.
    ended(aim);
    EXPECT_EQ(lens.alpha, 0.0f);
    monocular.Step(0.05f);
    EXPECT_EQ(lens.alpha, 0.0f) << "not aiming";

    monocular.EndAndDestroySuperAim();
    EXPECT_EQ(lens.destroyed, 1);
    // Raised after the destruction to show that the monocular no longer reacts; the handler count
    // below confirms that it has left the event.
    started(aim);
    monocular.Step(0.05f);
    EXPECT_EQ(lens.alpha, 0.0f);
    EXPECT_EQ(started.size(), 0u);
}

TEST_F(MonocularTest, BossLevelsNeverShowTheLens) {
    auto boss = std::make_shared<levels::BossLevel>();
    // The boss level replaces the fixture's level as a whole, so it needs its own tiles, moves and
    // star thresholds before Start.
    boss->tiles = level->tiles;
    boss->moves = 20;
    boss->starThresholds = {1, 2, 3};
    level = boss;
    LevelSession& s = Start();
    monocular.Initialize(s, started, ended, lens);
    AimTo(100.0f);
    // The same aim and step give an alpha of 0.5 on an ordinary level, so a 0 here comes from the
    // level's type.
    started(aim);
    monocular.Step(0.05f);
    EXPECT_EQ(monocular.Alpha(), 0.0f);
}

}  // namespace
}  // namespace powers::testing
