// The victory views as shipped: the result view from its template behind a fade and switch, closed by
// each of its buttons; the skip flag and the game's own play read from the attempt's session; a
// result view closed by force; the message box and the gate's background; the front fill.
#include "tests/game/board/SessionFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/fibers/Fiber.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/map/streaming/RegisterMapStreamingTypes.h"
#include "game/map/streaming/dots/GateUnlockedView.h"
#include "game/map/victory/VictoryViewsOnScreen.h"
#include "game/presentation/views/LevelResultView.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/menus/RegisterScreenMenusTypes.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::SagaCore {
namespace {

namespace LevelPlaying = PuzzleCore::LevelPlaying;
using LevelPlaying::PostLevelPlayedAction;

// The game's own play of a level: only its session matters here.
class SessionPlay final : public LevelPlaying::IPlayLevelImplementation {
public:
    // Keeps the shared pointer it is given, so Session() can hand the views the very session that
    // the fixture filled in, and a flag changed on it later is seen through here.
    explicit SessionPlay(std::shared_ptr<board::LevelSession> session) : session(std::move(session)) {}
    std::shared_ptr<board::LevelSession> Session() const override { return session; }
    std::shared_ptr<LevelPlaying::LevelStartInfo> CurrentLevelStartInfo() const override { return nullptr; }
    void RegisterSelectedPregameBoosterCallback(LevelPlaying::BoosterInfoCallback) override {}
    // Nothing raises this event in these tests; the member exists so that there is a live event to
    // hand out a view of.
    engine::EventView<std::int32_t> MovesUsed() override { return moves; }
    LevelPlaying::LevelInformation GetLevelInformation() override { return {}; }
    void Initialize(const levels::LevelProxy&, std::shared_ptr<LevelPlaying::IPlayFlowContext>) override {}
    void CreateViews(std::shared_ptr<LevelPlaying::ILevelStartInfo>) override {}
    void DestroyViews() override {}
    LevelPlaying::LevelAttemptInfo StartAttempt() override { return {}; }
    // An empty coroutine body ends without writing the result it was handed, so a caller finds
    // there whatever it had put in before.
    Fibers::Coroutine PlayUntilImmediateEndState(Fibers::EnumeratorResult<LevelPlaying::LevelEndResult>) override { co_return; }
    std::shared_ptr<LevelPlaying::ILevelSessionStats> ConcludeAttemptAndGetStats() override { return nullptr; }
    std::shared_ptr<LevelPlaying::ILevelSessionStats> GetStats() override { return nullptr; }
    Fibers::Coroutine RunContinueFlow(Fibers::EnumeratorResult<LevelPlaying::KeepPlayingResult>) override { co_return; }
    Fibers::Coroutine ShowOutOfLivesView(Fibers::EnumeratorResult<bool>) override { co_return; }
    std::shared_ptr<LevelPlaying::ILevelStartInfo> CreateLevelStartInfo() override { return nullptr; }
    std::vector<LevelPlaying::BoosterInfo> GetBoosterInfo() override { return {}; }

    std::shared_ptr<board::LevelSession> session;
    engine::Event<std::int32_t> moves;
};

// An attempt that is already over and won: it reports Completed, on a level that was completed
// before, hence not for the first time. The game pointer may be null, which the tests use to stand
// for a play implementation that has no session to offer.
class Attempt final : public LevelPlaying::ILevelAttempt {
public:
    explicit Attempt(std::shared_ptr<LevelPlaying::IPlayLevel> game) : game(std::move(game)) {}
    Fibers::Coroutine Run() override { co_return; }
    void OnExit() override {}
    std::shared_ptr<LevelPlaying::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return level; }
    std::shared_ptr<LevelPlaying::IPlayLevel> GameImplementation() const override { return game; }
    bool WasCompletedBefore() const override { return true; }
    LevelPlaying::LevelEndState FinalEndState() const override { return LevelPlaying::LevelEndState::Completed; }
    double SecondsPlayed() const override { return 1.0; }
    std::shared_ptr<LevelPlaying::ILevelSessionStats> Stats() const override { return nullptr; }
    bool Completed() const override { return true; }
    bool WasCompletedForTheFirstTime() const override { return false; }
    bool DidPlayAndFail() const override { return false; }
    std::int32_t LevelSeed() const override { return 1; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view) const override { return 0; }

    std::shared_ptr<LevelPlaying::IPlayLevel> game;
    levels::LevelProxy level{levels::MapIdentifier("Main"), std::vector<int>{4}};
};

// Runs the views against the data the game ships. The fiber drives whichever flow a test starts,
// and engine.Step() moves that flow and the view manager forward together, so tests wait by
// stepping frames instead of calling the flow directly.
class VictoryViewsTest : public toolkit_test::ViewsTest {
protected:
    VictoryViewsTest() {
        // The data path is set before any view is asked for, so templates and the view table are
        // looked up in the shipped folder.
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // Read the shipped table afresh rather than one another test left behind.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        // The component types must be known to the registry before a template is turned into
        // objects; the tests then find the result view, the message box and the buttons by these
        // types.
        leveldialogs::RegisterLevelDialogTypes(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        menus::RegisterScreenMenusComponents(engine.registry());
        PuzzleGame::MapStreaming::RegisterMapStreamingComponents(engine.registry());
        RegisterVictoryViewTypes(engine.registry());
    }
    // A failed ASSERT leaves a test early with its flow still suspended. Ending the fiber in the
    // destructor body does so while the sessions and the base fixture's manager still exist.
    ~VictoryViewsTest() override { fiber.Terminate(); }

    // An attempt of the game's own play over a won session that was completed before.
    std::shared_ptr<Attempt> WonAttempt(int points = 150) {
        // Each call starts a session anew in the fixture, so a test that loops over cases gets the
        // points and flags set here for every case.
        board::LevelSession& session = sessions.Start();
        session.Points = points;
        session.SessionState = board::LevelSessionState::Completed;
        session.wasCompletedBefore = true;
        // The fixture stays the owner: the empty deleter means that the last pointer going away
        // frees nothing, and equally that holding one keeps nothing alive. An attempt made here is
        // good only while the fixture's session lives.
        auto shared = std::shared_ptr<board::LevelSession>(&session, [](board::LevelSession*) {});
        return std::make_shared<Attempt>(std::make_shared<SessionPlay>(shared));
    }
    // The condition is checked before each step, so nothing runs if it already holds. Giving up
    // after the frame limit is silent, and the condition is not asked again after the last step;
    // callers therefore assert what they waited for.
    void RunUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames && !done(); ++i) engine.Step();
    }

    board::testing::SessionFixture sessions;
    // Declared after the sessions, so it is destroyed before them. The Update bucket is what lets
    // engine.Step() advance it.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// One fiber serves all three cases, each with its own views object and attempt. A case must
// therefore run to the fiber's end before the next one starts.
TEST_F(VictoryViewsTest, TheShippedResultViewClosesWithTheChoiceOfEachButton) {
    struct Case {
        const char* button;
        PostLevelPlayedAction action;
    } cases[] = {{"Buttons/Exit", PostLevelPlayedAction::Exit},
                 {"Buttons/Retry", PostLevelPlayedAction::Retry},
                 {"Buttons/NextLevel", PostLevelPlayedAction::NextLevel}};
    for (const Case& c : cases) {
        VictoryViewsOnScreen views(*manager);
        auto attempt = WonAttempt();
        EXPECT_TRUE(views.IsGamePlay(*attempt));
        Fibers::EnumeratorResult<PostLevelPlayedAction> result;
        // Starts from a value that none of the cases expects, so a flow that ended without writing
        // its result could not pass by luck.
        result.Set(static_cast<PostLevelPlayedAction>(-1));
        fiber.Start(views.ShowLevelResult(attempt, result));
        leveldialogs::LevelResultView* view = nullptr;
        // The view exists before the fade is over, so both are waited for. The condition also
        // stores the pointer it finds, which the rest of the case uses.
        RunUntil([&] { return (view = manager->FindView<leveldialogs::LevelResultView>()) != nullptr && !manager->IsFading(); });
        ASSERT_NE(view, nullptr) << "no shipped template or table entry";
        ASSERT_NE(view->scoreLabel.Get(), nullptr);
        ASSERT_NE(view->stars[2].star.Get(), nullptr);
        // These references are filled from the template, so a renamed or dropped object in the
        // shipped data shows up here as a null part and not later as a crash.
        for (auto* part : {&view->buttonMap, &view->buttonRetry, &view->buttonNext}) ASSERT_NE(part->Get(), nullptr);
        EXPECT_FALSE(view->OnlyNextButton());
        // The score is compared only after the view has shown its last step; by then it must read
        // the 150 points that the session was given.
        RunUntil([&] { return view->FinalStepShown(); });
        EXPECT_EQ(view->ScoreText(), "150");
        // The path is looked up from the view's own transform, which makes these object names part
        // of what the template has to keep.
        engine::Transform* found = view->transform()->Find(c.button);
        ASSERT_NE(found, nullptr) << c.button;
        found->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
        RunUntil([&] { return fiber.IsTerminated(); });
        ASSERT_TRUE(fiber.IsTerminated()) << c.button;
        EXPECT_EQ(result.value(), c.action) << c.button;
        // The front fill belongs to the manager, which all cases share, so it is cleared to keep
        // one case's fill out of the next.
        manager->SetFrontFill(0.0f);
    }
}

TEST_F(VictoryViewsTest, TheSkipFlagAndTheGamesOwnPlayComeFromTheAttemptsSession) {
    VictoryViewsOnScreen views(*manager);
    auto attempt = WonAttempt();
    EXPECT_FALSE(views.SessionAskedToSkipLevelResult(*attempt));
    // Set after the attempt was made and asked about once: the answer has to come from the session
    // at the time of the call, not from a copy taken earlier.
    sessions.session->skipLevelResultFlow = true;
    EXPECT_TRUE(views.SessionAskedToSkipLevelResult(*attempt));

    // Another play implementation has no session: not the game's play, no skip, no result view.
    Attempt other(nullptr);
    EXPECT_FALSE(views.IsGamePlay(other));
    EXPECT_FALSE(views.SessionAskedToSkipLevelResult(other));
    Fibers::EnumeratorResult<PostLevelPlayedAction> result;
    // Seeded with a choice other than the expected one, so the Exit below proves that the flow
    // wrote it.
    result.Set(PostLevelPlayedAction::NextLevel);
    fiber.Start(views.ShowLevelResult(std::make_shared<Attempt>(nullptr), result));
    // A single step has to be enough: without a session there is no view to wait for, and the flow
    // ends at once.
    engine.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result.value(), PostLevelPlayedAction::Exit);
    EXPECT_EQ(manager->FindView<leveldialogs::LevelResultView>(), nullptr);
}

TEST_F(VictoryViewsTest, AResultViewClosedByForceGivesExitNotTheNextLevel) {
    VictoryViewsOnScreen views(*manager);
    Fibers::EnumeratorResult<PostLevelPlayedAction> result;
    // If a forced close left the result alone, this value would send the player on to the next
    // level; the test relies on it being overwritten.
    result.Set(PostLevelPlayedAction::NextLevel);
    fiber.Start(views.ShowLevelResult(WonAttempt(), result));
    leveldialogs::LevelResultView* view = nullptr;
    // Unlike the button test this does not wait for the fade, so the close may arrive while the
    // view is still coming in.
    RunUntil([&] { return (view = manager->FindView<leveldialogs::LevelResultView>()) != nullptr; });
    ASSERT_NE(view, nullptr);
    // The value handed over is an int and not a PostLevelPlayedAction. A std::any gives its
    // content back only as the exact type stored, so no choice can be read from it and the flow
    // has to settle on Exit.
    view->Close(std::any(0));
    RunUntil([&] { return fiber.IsTerminated(); });
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result.value(), PostLevelPlayedAction::Exit);
}

TEST_F(VictoryViewsTest, TheMessageBoxShowsTheTextsAndEndsAtItsButton) {
    VictoryViewsOnScreen views(*manager);
    // Shown first and not waited for; it must still be there once the box has opened on top of the
    // flow.
    views.ShowGateVictoryBackground();
    fiber.Start(views.ShowMessageBoxAndWait("Gate Unlocked!", "You have unlocked the gate!", "Continue"));
    menus::MessageBoxView* box = nullptr;
    RunUntil([&] { return (box = manager->FindView<menus::MessageBoxView>()) != nullptr; });
    ASSERT_NE(box, nullptr);
    EXPECT_NE(manager->FindView<PuzzleGame::MapStreaming::GateVictoryBackgroundView>(), nullptr);
    ASSERT_NE(box->title.Get(), nullptr);
    EXPECT_EQ(box->title->Text(), "Gate Unlocked!");
    EXPECT_EQ(box->message->Text(), "You have unlocked the gate!");
    // Some idle frames show that the flow is held by the open box and does not end by itself
    // before the button is clicked.
    Frames(5);
    EXPECT_FALSE(fiber.IsTerminated());
    box->Button0Clicked();
    RunUntil([&] { return fiber.IsTerminated(); });
    EXPECT_TRUE(fiber.IsTerminated());
}

TEST_F(VictoryViewsTest, TheFrontFillFadesInOverTheGivenSeconds) {
    VictoryViewsOnScreen views(*manager);
    fiber.Start(views.FadeFrontFillIn(0.2f));
    // After one frame the fill must still be short of full, which tells a gradual fade from one
    // that jumps straight to its end value.
    engine.Step();
    EXPECT_LT(manager->FrontFill(), 1.0f);
    RunUntil([&] { return fiber.IsTerminated(); }, 60);
    EXPECT_TRUE(fiber.IsTerminated());
    // The fade has to finish on full, not merely close to it, or the screen behind would still
    // show through a little.
    EXPECT_FLOAT_EQ(manager->FrontFill(), 1.0f);
}

}  // namespace
}  // namespace VantrelModules::SagaCore
