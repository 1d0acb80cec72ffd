// The play flow over the game's play of a level, headless: the real flow and session runner, the
// play-level implementation with its session factory and queue relevancy, and the game view shown
// by the view manager, on level 3 of "Main", played by scripted shots to a win and to a loss.
#include "tests/game/flow/level/HeadlessPlayFlowFixture.h"

#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/session/LevelSessionIdPatchup.h"
#include "game/flow/level/CannonAimingListener.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/board/session/GameBallQueue.h"
#include "game/presentation/boss/BossLevelSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace playlevel_test {
namespace {

using gameview::testing::kFrame;

// Aims for one shot: the session, its board and turn, and the muzzle below the board.
using ShotChooser = std::function<float(board::LevelSession&, board::GameBoard&, board::TurnLogic&, engine::Vector2)>;

class PlayLevelHeadlessTest : public HeadlessPlayFlowTest {
protected:
    PlayLevelHeadlessTest() {
        board::LevelSessionServices sessionServices = SessionServices(std::make_shared<gameview::testing::MemoryPrefs>());
        sessionServices.gameEvents = gameEvents;
        board::TutorialServices tutorial;
        tutorial.events = gameEvents;
        tutorial.views = std::make_shared<board::ScriptedTutorialViews>(true);
        sessionServices.makeTutorial = board::MakeTutorialFactory(tutorial);
        PlayLevelServices services;
        services.controllers = controllers;
        services.music = music;
        services.gameEvents = gameEvents;
        Compose(std::move(services), sessionServices);
    }
    ~PlayLevelHeadlessTest() override { EndPlay(); }

    // Plays level 3 of "Main" through a new flow; each shot as `choose` aims it, fired once the
    // view's start-up sequence has ended and the previous turn has settled.
    void Play(const ShotChooser& choose, int maxFrames = 60 * 60 * 10) { PlayLevel("level-03", 3, choose, maxFrames); }

    // The same with the shipped level of that file, the map's level `humanNumber` of "Main".
    void PlayLevel(const std::string& file, int humanNumber, const ShotChooser& choose, int maxFrames = 60 * 60 * 10) {
        const std::optional<levels::LevelProxy> level = board::FindShippedLevel(file);
        ASSERT_TRUE(level.has_value());
        ASSERT_EQ(level->MapId(), levels::MapIdentifier("Main"));
        ASSERT_EQ(level->HumanNumber(), humanNumber);
        flow = flowFactory->CreateCorePlayFlow(*level, context);
        (void)flow->LevelStartedHook().Register([this](AttemptPtr attempt) {
            runnerIdAtStart = attempt->LevelSession()->SessionId();
            return Fibers::Coroutine();
        });
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
        for (int frame = 0; frame < maxFrames && !fiber.IsTerminated(); ++frame) {
            engine.Step(kFrame);
            fiber.Step();
            if (fiber.IsTerminated()) break;
            const Shot shot = ShotReady();
            if (!shot) continue;
            const engine::Vector2 muzzle = board::MuzzleBelowLowestPiece(*shot.board);
            cannon.Fire(muzzle, choose(*shot.session, *shot.board, *shot.turn, muzzle));
        }
        EXPECT_TRUE(fiber.IsTerminated()) << "the flow did not end";
    }

    static float Aimed(board::LevelSession& session, board::GameBoard& board, board::TurnLogic& turn, engine::Vector2 muzzle) {
        return board::AutoAimer(session, board, turn).ChooseAngle(muzzle);
    }

    Log playLog;
    std::shared_ptr<board::GameEventBus> gameEvents = std::make_shared<board::GameEventBus>();
    std::shared_ptr<RecordingMusic> music = std::make_shared<RecordingMusic>(&playLog);
    std::shared_ptr<ScriptedControllers> controllers = std::make_shared<ScriptedControllers>(&playLog);
    board::LevelSessionIdPatchup patchup{flowEvents};
    std::string runnerIdAtStart;
};

TEST_F(PlayLevelHeadlessTest, AimedShotsCompleteTheLevelWithItsPointsAndStars) {
    Play(&PlayLevelHeadlessTest::Aimed);

    ASSERT_NE(flow->FinalLevelAttempt(), nullptr);
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Completed);
    const std::shared_ptr<board::LevelSession> session = LastSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->SessionState, LevelSessionState::Completed);
    const std::shared_ptr<ILevelSessionStats> stats = flow->FinalLevelAttempt()->Stats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->Score(), session->Points);
    EXPECT_GT(stats->Score(), 0);
    // Level 3's thresholds are 2000, 3500 and 6000 points.
    const int expectedStars = (session->Points >= 2000) + (session->Points >= 3500) + (session->Points >= 6000);
    EXPECT_EQ(stats->Stars(), expectedStars);
    EXPECT_GE(stats->Stars(), 1);
    EXPECT_EQ(stats->MovesUsed(), session->MovesUsed);

    // One session, one id: the runner's, which the patch-up then finds on the session.
    EXPECT_EQ(runnerIdAtStart, "session-1");
    EXPECT_EQ(session->SessionId.id, "session-1");
    EXPECT_EQ(hold->holders, 0) << "the request hold is given back";
    EXPECT_EQ(hold->strayReleases, 0);
    EXPECT_EQ(OmbrelUI::UIViewManager::Instance()->StackCount(), 0) << "the game view's layer is closed";
    EXPECT_EQ(screens->real.Stack().size(), 0u);
    EXPECT_EQ(std::count(playLog.begin(), playLog.end(), "Music none"), 1);
}

TEST_F(PlayLevelHeadlessTest, ShotsThatMissRunOutOfMovesAndADeclinedContinueFails) {
    // Always the same far wall: the pile grows at one side until the moves run out.
    Play([](board::LevelSession&, board::GameBoard&, board::TurnLogic&, engine::Vector2) { return 15.0f; });

    ASSERT_NE(flow->FinalLevelAttempt(), nullptr);
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Failed);
    EXPECT_EQ(playLog, (Log{"Music none", "OutOfMovesFlow"})) << "one out-of-moves offer, declined";
    const std::shared_ptr<board::LevelSession> session = LastSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->SessionState, LevelSessionState::Failed);
    const std::shared_ptr<ILevelSessionStats> stats = flow->FinalLevelAttempt()->Stats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->Score(), session->Points);
    EXPECT_GT(stats->MovesUsed(), 0);
    EXPECT_EQ(stats->MovesUsed(), session->MovesUsed);
    EXPECT_EQ(lives->tags.size(), 1u) << "the failure costs a life";
    EXPECT_EQ(hold->holders, 0) << "the request hold is given back";
    EXPECT_EQ(hold->strayReleases, 0);
    EXPECT_EQ(OmbrelUI::UIViewManager::Instance()->StackCount(), 0) << "the game view's layer is closed";
}


// The shipped boss level through the flow, with the boss the level screen sets up: its stages are
// placed one after another, every shot carries a ball at them, and the level is won long before
// its moves could run out. Without the boss no stage is ever placed and nothing could end it.
TEST_F(PlayLevelHeadlessTest, TheBossLevelPlacesItsStagesAndIsWonThroughTheFlow) {
    environment->makeBoss = bosspresentation::MakeBossFactory(BUBBLES_DATA_DIR, gameEvents);
    int shots = 0;
    int ballsAtStart = 0;
    int shotsWithoutABall = 0;
    int fewestBalls = std::numeric_limits<int>::max();
    std::vector<int> stagesLeft;
    PlayLevel("boss-01", 11, [&](board::LevelSession& session, board::GameBoard& board, board::TurnLogic& turn, engine::Vector2 muzzle) {
        if (shots++ == 0) ballsAtStart = session.BallQueue()->BallsLeft();
        if (session.GetNextPieceToShoot().IsEmpty()) ++shotsWithoutABall;
        fewestBalls = std::min(fewestBalls, session.BallQueue()->BallsLeft());
        const board::IBossStages* stages = board.AsBossStages();
        EXPECT_NE(stages, nullptr);
        if (stages && (stagesLeft.empty() || stagesLeft.back() != stages->BossStagesLeft())) stagesLeft.push_back(stages->BossStagesLeft());
        return Aimed(session, board, turn, muzzle);
    });

    ASSERT_NE(flow->FinalLevelAttempt(), nullptr);
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Completed);
    const std::shared_ptr<board::LevelSession> session = LastSession();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->SessionState, LevelSessionState::Completed);
    EXPECT_GT(shots, 0);
    EXPECT_EQ(shotsWithoutABall, 0);
    EXPECT_LT(shots, ballsAtStart) << "the stages are hit, not missed until the moves run out";
    EXPECT_GE(fewestBalls, 1);
    ASSERT_GE(stagesLeft.size(), 2u) << "more than one stage is placed in turn";
    EXPECT_TRUE(std::is_sorted(stagesLeft.rbegin(), stagesLeft.rend()));
    EXPECT_EQ(OmbrelUI::UIViewManager::Instance()->StackCount(), 0);
}

// The game view is pooled: a showing whose view went on to another session reaches it no more,
// so a late close of the first level cannot close the second's layer.
TEST_F(PlayLevelHeadlessTest, AShowingLetsGoOfAPooledViewThatShowsAnotherSession) {
    ManagedGameViews views;
    board::LevelSession& first = NewSession(Level("level-03"));
    auto firstShowing = views.ShowGameView(first);
    auto* firstView = dynamic_cast<ManagedGameView*>(firstShowing.get());
    ASSERT_NE(firstView, nullptr);
    gameview::GameView* view = firstView->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Session(), &first);
    EXPECT_EQ(OmbrelUI::UIViewManager::Instance()->StackCount(), 1);

    firstShowing->CloseLayerImmediately();
    EXPECT_EQ(OmbrelUI::UIViewManager::Instance()->StackCount(), 0);
    EXPECT_EQ(firstView->View(), nullptr);

    board::LevelSession& second = NewSession(Level("level-03"));
    auto secondShowing = views.ShowGameView(second);
    auto* secondView = dynamic_cast<ManagedGameView*>(secondShowing.get());
    ASSERT_NE(secondView, nullptr);
    ASSERT_NE(secondView->View(), nullptr);
    EXPECT_EQ(secondView->View(), view) << "the pool serves the same view again";
    EXPECT_EQ(firstView->View(), nullptr);
    firstShowing->CloseLayerImmediately();
    EXPECT_EQ(OmbrelUI::UIViewManager::Instance()->StackCount(), 1) << "the second level stays on screen";
    secondShowing->CloseLayerImmediately();
    EXPECT_EQ(OmbrelUI::UIViewManager::Instance()->StackCount(), 0);
    secondShowing->CloseLayerImmediately();
}


// The template's cannon aimed by a held press through the view's camera: the listener counts the
// frames of the aim, from 0 again for each level it is given.
TEST_F(PlayLevelHeadlessTest, TheAimingListenerCountsTheSecondsOfAHeldAim) {
    environment->cannon = nullptr;
    ManagedGameViews views;
    board::LevelSession& session = NewSession(Level("level-01"));
    auto showing = views.ShowGameView(session);
    gameview::GameView* view = dynamic_cast<ManagedGameView&>(*showing).View();
    ASSERT_NE(view, nullptr);
    bool started = false;
    auto startup = view->OnLevelObjectiveViewFinishedOverride().Subscribe([&] { started = true; });
    FramesUntil([&] { return started; });
    ASSERT_TRUE(started);
    auto* gameCannon = view->gameObject()->GetComponentInChildren<board::GameCannon>(true);
    ASSERT_NE(gameCannon, nullptr);
    ASSERT_NE(gameCannon->muzzlePivot, nullptr);

    CannonAimingListener listener;
    listener.StartListening(session.Cannon());
    engine::Camera* camera = view->transform()->parent()->Find("ViewCamera")->gameObject()->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 screen = camera->WorldToScreenPoint(gameCannon->muzzlePivot->TransformPoint({60.0f, 400.0f, 0.0f}));
    engine.input().SetMousePosition({screen.x, screen.y, 0.0f});
    Frames(5);
    EXPECT_EQ(listener.GetTotalAimingTime(), 0.0f) << "no aim without a press";
    engine.input().PressMouseButton(0);
    Frames(10);
    const float held = listener.GetTotalAimingTime();
    EXPECT_GT(held, 8 * kFrame);
    EXPECT_LT(held, 11 * kFrame);
    bool ended = false;
    auto aimEnded = gameCannon->AimingEnded().Subscribe([&](board::AimingState&) { ended = true; });
    engine.input().ReleaseMouseButton(0);
    FramesUntil([&] { return ended; }, 10);
    ASSERT_TRUE(ended);
    const float afterRelease = listener.GetTotalAimingTime();
    Frames(10);
    EXPECT_EQ(listener.GetTotalAimingTime(), afterRelease) << "the count stops with the aim";

    // The next level's views count from 0.
    listener.StartListening(session.Cannon());
    EXPECT_EQ(listener.GetTotalAimingTime(), 0.0f);
    listener.StartListening(nullptr);
    EXPECT_EQ(listener.GetTotalAimingTime(), 0.0f);
    showing->CloseLayerImmediately();
}


// A retry after a loss: the flow rebuilds the screen, the pooled view shows the new session, and
// each session carries its own runner's id.
TEST_F(PlayLevelHeadlessTest, ARetryAfterALossShowsTheNewSessionAndCanWin) {
    context->allowRetries = true;
    std::vector<board::LevelSession*> played;
    Play([&](board::LevelSession& session, board::GameBoard& board, board::TurnLogic& turn, engine::Vector2 muzzle) {
        if (played.empty() || played.back() != &session) played.push_back(&session);
        return session.SessionId.id == "session-1" ? 15.0f : Aimed(session, board, turn, muzzle);
    });

    ASSERT_EQ(played.size(), 2u);
    ASSERT_NE(flow->FinalLevelAttempt(), nullptr);
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), LevelEndState::Completed);
    EXPECT_EQ(played[1]->SessionId.id, "session-2");
    EXPECT_EQ(LastSession().get(), played[1]);
    EXPECT_EQ(played[0]->SessionState, LevelSessionState::Failed);
    EXPECT_EQ(played[1]->SessionState, LevelSessionState::Completed);
    EXPECT_EQ(runnerIdAtStart, "session-2");
    EXPECT_EQ(lives->tags.size(), 1u);
    EXPECT_EQ(hold->holders, 0);
    EXPECT_EQ(hold->strayReleases, 0);
    EXPECT_EQ(OmbrelUI::UIViewManager::Instance()->StackCount(), 0);
}

}  // namespace
}  // namespace playlevel_test
