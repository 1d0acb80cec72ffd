// Entries into a run: the puzzles in order on the full screen, a won sequence claimed at the next
// entry or by the reward popup (in either order with the end popup), a quit or lost puzzle, an
// empty sequence, and the side button once the time is over.
#include "tests/game/mapevents/findthedifference/FindTheDifferenceFakes.h"

#include <deque>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberCtrl.h"
#include "game/mapevents/findthedifference/flow/FindTheDifferenceMapFlow.h"
#include "game/mapevents/findthedifference/flow/FindTheDifferenceSystem.h"
#include "game/mapevents/findthedifference/flow/FindTheDifferenceViews.h"
#include "game/screens/flows/FullScreenManager.h"

namespace findthedifference_flow_test {

using namespace findthedifference_test;
using Result = FTD::FindTheDifferenceGameResult;
using Log = std::vector<std::string>;

// Plays whole entries into a run and checks the order of what the player would see. The full
// screen manager and the scripted screens write to one shared log, so a single comparison covers
// the order across both. Enter creates a flow from the factory, and Drive steps it in turn with
// the fiber pool. The scripted results decide how each puzzle ends, while the screen changes go
// through a real manager with one-frame transitions. A run has to be started before the first
// entry, or there is nothing to play.
class LoggingFullScreen final : public screens::IFullScreenManager {
public:
    explicit LoggingFullScreen(Log* log) : log(log) {}
    // The hooks are those of the wrapped manager, so subscribers hear the changes it really makes.
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PreChange() override { return real.PreChange(); }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PostChange() override { return real.PostChange(); }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& MidChange() override { return real.MidChange(); }
    const std::shared_ptr<screens::IFullScreenOwner>& Top() const override { return real.Top(); }
    Fibers::Coroutine Push(std::shared_ptr<screens::IFullScreenOwner> c) override {
        // This is a plain function that returns the inner coroutine, so the entry is logged at the
        // call, before the transition takes its first step.
        log->push_back("push");
        return real.Push(std::move(c));
    }
    Fibers::Coroutine Pop() override {
        log->push_back("pop");
        return real.Pop();
    }
    // Instant changes are forwarded without a log entry, so an empty log speaks only for Push and
    // Pop.
    void PushInstantly(std::shared_ptr<screens::IFullScreenOwner> c) override { real.PushInstantly(std::move(c)); }
    void PopInstantly() override { real.PopInstantly(); }
    Fibers::Coroutine ChangeToSameScreen() override { return real.ChangeToSameScreen(); }

    class OneFrame final : public screens::IFullScreenTransition {
    public:
        Fibers::Coroutine TransitionOut() override { return Frame(); }
        Fibers::Coroutine TransitionIn() override { return Frame(); }
        void FullyOut() override {}
        // A single yield lets each half of a transition finish on the next step.
        static Fibers::Coroutine Frame() { co_yield nullptr; }
    };
    Log* log;
    screens::FullScreenManager real{std::make_shared<OneFrame>()};
};

// Each puzzle ends with the next scripted result after a few frames; the start view answers as
// the fixture's does.
class ScriptedScreens final : public FTD::IFindTheDifferenceScreens {
public:
    ScriptedScreens(Log* log, ScriptedStartView* start) : log(log), start(start) {}
    Fibers::Coroutine ShowStartView(int puzzles, std::shared_ptr<int> result) override {
        log->push_back("start view");
        // Logs the view, then hands over to the fixture's fake, so its answer and shownWith work
        // the same on this path.
        return start->ShowStartView(puzzles, std::move(result));
    }
    Fibers::Coroutine PlayPuzzle(std::shared_ptr<FTD::FindTheDifferenceGameViewParams> params, std::shared_ptr<Result> result) override {
        // Writes the index and the id, as in "puzzle 0 p1", so the log shows both the position and
        // which puzzle was there. An index outside the list throws.
        log->push_back("puzzle " + std::to_string(params->currentPuzzleIndex) + " " + params->metaData->Puzzles.at(params->currentPuzzleIndex).PuzzleID);
        // An empty queue means a win, so a test scripts results only up to the one it cares about.
        // With {WinGame, QuitGame} puzzle 0 is won and puzzle 1 closed.
        const Result next = results.empty() ? Result::WinGame : results.front();
        if (!results.empty()) results.pop_front();
        return Play(next, std::move(result));
    }
    static Fibers::Coroutine Play(Result next, std::shared_ptr<Result> result) {
        // The result stays unwritten for three yields, so a flow that did not wait for the puzzle
        // would read it too early.
        for (int i = 0; i < 3; ++i) co_yield nullptr;
        *result = next;
    }
    Fibers::Coroutine ShowFailedView(int puzzles) override {
        log->push_back("failed view " + std::to_string(puzzles));
        return {};
    }
    Log* log;
    ScriptedStartView* start;
    std::deque<Result> results;
};

class FindTheDifferenceFlowTest : public FindTheDifferenceTest {
protected:
    FindTheDifferenceFlowTest() {
        screenViews = std::make_shared<ScriptedScreens>(&log, startView.get());
        // Assigned after the base constructor has registered the popups; they still find it,
        // because they ask for the factory through a lambda.
        factory = std::make_shared<FTD::FindTheDifferenceFactory>(handler, activation, provider, fullScreen, screenViews);
        // The fiber pool is static, so fibers left by an earlier test are ended before this one
        // starts.
        Fibers::FiberCtrl::TerminateAll();
    }
    ~FindTheDifferenceFlowTest() override {
        // The fibers go first, while the fixture's objects they may be using still exist. The
        // repository is then emptied of the system that the button test registers.
        Fibers::FiberCtrl::TerminateAll();
        VantrelModules::Foundation::ManagerRepository::Reset();
    }
    void StartLocalRun() {
        activation->ActivateLocalFeature();
        ASSERT_TRUE(activation->HasActiveFeature());
    }
    // Runs a new flow's Run to its end, frame by frame, with the pool stepped between.
    void Enter() { Drive(factory->CreateFlow()->Run()); }
    void Drive(Fibers::Coroutine routine) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        // The pool is updated after each step so that fibers the flow has started there can
        // advance. Without this, a flow waiting for one of them would use up all 500 rounds and
        // fail the assertion.
        for (int i = 0; i < 500 && fiber.Step(); ++i) Fibers::FiberCtrl::ForceUpdate();
        ASSERT_TRUE(fiber.IsTerminated()) << "the flow still waits";
    }

    // Declared before fullScreen, whose initializer takes its address.
    Log log;
    LoggingFullScreen fullScreen{&log};
    std::shared_ptr<ScriptedScreens> screenViews;
};

TEST_F(FindTheDifferenceFlowTest, TheSequencePlaysInOrderOnTheFullScreenAndTheNextEntryOnlyClaims) {
    StartLocalRun();
    // Counted after the run has started, so that only a save made during the entry can raise the
    // number.
    const int saves = settings->saves;
    Enter();
    EXPECT_EQ(log, (Log{"push", "puzzle 0 p1", "puzzle 1 p2", "pop"}));
    EXPECT_TRUE(activation->ShouldShowRewardsView());
    EXPECT_GT(settings->saves, saves) << "the win is saved at once";
    // Winning only marks the sequence as completed. The coins come with the second entry, which
    // also ends the run, so the third finds nothing to do.
    EXPECT_TRUE(provider->granted.empty());
    log.clear();
    Enter();
    EXPECT_TRUE(log.empty()) << "no screen for a claim";
    ASSERT_EQ(provider->granted.size(), 1u);
    EXPECT_EQ(provider->granted[0].ItemId, "Coins");
    EXPECT_FALSE(activation->HasActiveFeature());
    Enter();
    EXPECT_EQ(provider->granted.size(), 1u) << "nothing to enter without a run";
}

TEST_F(FindTheDifferenceFlowTest, AWonSequenceIsClaimedThroughTheButtonsStartViewWhileTheRunLasts) {
    StartLocalRun();
    Enter();
    log.clear();
    // No reward popup came: the player taps the side button, sees the start view and plays.
    Drive(FTD::ShowStartViewAndPlay(FTD::FindTheDifferencePopupServices{handler, activation, screenViews, [this] { return factory; }, &stack}));
    // The stack fake has only kept the flow, so the reward is not claimed until its Run is driven
    // on the next line. That run logs nothing, which leaves the start view as the single entry.
    ASSERT_EQ(stack.pushed.size(), 1u);
    Drive(stack.pushed[0]->Run());
    EXPECT_EQ(log, Log{"start view"});
    EXPECT_EQ(provider->granted.size(), 1u);
    EXPECT_FALSE(activation->HasActiveFeature());
}

TEST_F(FindTheDifferenceFlowTest, AQuitOrLostPuzzleEndsTheEntryAndTheNextStartsAtTheFirst) {
    struct Case {
        const char* what;
        Result second;
        Log expected;
    };
    // Both cases win the first puzzle and fail the second. They differ only at the end, where a
    // loss shows the failed view after the screen has been popped.
    const Case cases[] = {
        {"closed", Result::QuitGame, {"push", "puzzle 0 p1", "puzzle 1 p2", "pop"}},
        {"lost", Result::LoseGame, {"push", "puzzle 0 p1", "puzzle 1 p2", "pop", "failed view 2"}},
    };
    // Started once for all cases: neither a quit nor a loss ends the run, and each new entry
    // begins at puzzle 0 again despite the earlier win.
    StartLocalRun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        screenViews->results = {Result::WinGame, c.second};
        Enter();
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(activation->ShouldShowRewardsView());
    }
    log.clear();
    // Quitting the first puzzle ends the entry there, so p2 is never shown.
    screenViews->results = {Result::QuitGame};
    Enter();
    EXPECT_EQ(log, (Log{"push", "puzzle 0 p1", "pop"}));
}

TEST_F(FindTheDifferenceFlowTest, AnEmptySequenceEndsTheEntryAsWon) {
    // Emptied before the run starts. The screen is still pushed and popped, and with no puzzle
    // left to win the sequence counts as completed.
    configGetter->config->LocalGameConfig.Puzzles.clear();
    StartLocalRun();
    Enter();
    EXPECT_EQ(log, (Log{"push", "pop"}));
    EXPECT_TRUE(activation->ShouldShowRewardsView());
}

// A run whose time ran out with its sequence won: both popups are gathered in one pass.
TEST_F(FindTheDifferenceFlowTest, TheRewardPopupClaimsOnceWhicheverOrderTheEndPopupRunsIn) {
    for (const bool endFirst : {true, false}) {
        SCOPED_TRACE(endFirst ? "end popup first" : "reward popup first");
        provider->granted.clear();
        // A player gets the local run only once, so the second pass needs this request to start
        // another.
        activation->LocalFeatureRequested = true;
        StartLocalRun();
        Enter();
        ASSERT_TRUE(activation->ShouldShowRewardsView());
        // 3700 seconds is past the 3600 of a local run, yet the run stays active until the end
        // popup's action has been carried out.
        Advance(3700);
        ASSERT_TRUE(activation->ShouldDeactivateFeature());
        // Both popups are asked before either one acts. With the end popup first, the reward
        // routine therefore runs after the run it was gathered for has ended, and it still has to
        // pay exactly once.
        placements::PopupFlow end(popups.popups[End]), reward(popups.popups[Reward]);
        popups.popups[End]->TryShowPopup(3, end);
        popups.popups[Reward]->TryShowPopup(3, reward);
        ASSERT_EQ(reward.GetPopups().size(), 1u);
        if (endFirst)
            for (const auto& action : end.GetSilentActions()) action();
        // The routine is moved out of the flow, so it can be driven only this one time.
        Drive(std::move(reward.GetPopups()[0]));
        if (!endFirst)
            for (const auto& action : end.GetSilentActions()) action();
        EXPECT_EQ(provider->granted.size(), 1u);
        EXPECT_FALSE(activation->HasActiveFeature());
    }
}

TEST_F(FindTheDifferenceFlowTest, TheButtonHidesWithNoTimeLeftBeforeTheRunIsEnded) {
    // The button is handed nothing when it is created, so the system it works with is put into the
    // repository beforehand.
    auto system = std::make_shared<FTD::FindTheDifferenceSystem>();
    system->handler = handler;
    system->activation = activation;
    system->factory = factory;
    VantrelModules::Foundation::ManagerRepository::Register(system);
    engine::GameObject* object = device.running->CreateGameObject("Button");
    auto* button = object->AddComponent<FTD::FindTheDifferenceMapButton>();
    EXPECT_FALSE(button->VisibilityChecker({}));
    StartLocalRun();
    EXPECT_TRUE(button->VisibilityChecker({}));
    // The switch hides the button while the run is still active, and it is set back so that the
    // last check depends on time alone.
    configGetter->config->FeatureEnabled = false;
    EXPECT_FALSE(button->VisibilityChecker({})) << "kill switch";
    configGetter->config->FeatureEnabled = true;
    // One second past the 3600 of the run. Nothing has ended it yet, so the button has to go by
    // the time left and not by whether a run is active.
    Advance(3601);
    EXPECT_TRUE(activation->HasActiveFeature());
    EXPECT_FALSE(button->VisibilityChecker({}));
}

}  // namespace findthedifference_flow_test
