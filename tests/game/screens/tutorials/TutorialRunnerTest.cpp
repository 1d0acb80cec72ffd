// The runner, the auto invoker and the can-run checks over stand-in views and steps.
#include "tests/game/screens/tutorials/TutorialRunnerFixture.h"

#include "engine/console/Debug.h"
#include "ui/toolkit/views/UIView.h"

#include <algorithm>
#include <functional>

namespace {

using namespace tutorials_test;
using Strings = std::vector<std::string>;

// Both definitions fit MapView, so their order in the database decides which one starts.
TEST_F(TutorialRunnerTest, AViewChangeStartsTheFirstTutorialThatCanRunAndPlaysItsStepsInOrder) {
    auto first = Define("First", {"MapView", "ShopView"});
    auto second = Define("Second", {"MapView"});
    Compose({first, second});

    query.Push("MapView");
    // The first step runs inside the start, so its notifications are out when the push returns.
    EXPECT_EQ(log, (Strings{"started First (running)", "run First.1"}));
    EXPECT_EQ(Running(), "First");
    EXPECT_EQ(Logged("tutorialStarted"), Strings{"First"});
    EXPECT_EQ(model->viewHandlers, viewHandlers.get());
    EXPECT_EQ(model->providers, providers.get());
    // The model is asked before the tutorial counts as running, so it can prepare its registries
    // ahead of the first step.
    EXPECT_FALSE(model->runningWhenAsked);

    // First.2 names ShopView, which does not come on top here. HeldStepController ignores the
    // view, so the step runs all the same.
    FinishStep();
    EXPECT_EQ(log.back(), "run First.2");
    FinishStep();
    // Finalised (recorded, no longer running) before the end goes out.
    EXPECT_EQ(log, (Strings{"started First (running)", "run First.1", "run First.2", "completed First_done", "ended First"}));
    // Second fits the view that is still on top, yet it does not start: the end of a tutorial
    // makes no new attempt, a view change does.
    EXPECT_EQ(Running(), "(none)");
    EXPECT_EQ(Logged("tutorialStep"), (Strings{"First.1 Started", "First.1 Ended", "First.2 Started", "First.2 Ended"}));
    EXPECT_EQ(Logged("tutorialEnded"), Strings{"First"});
    EXPECT_FALSE(persistence->completed.contains("Second_done"));
}

// Each definition ahead of Starts drops out for a different reason: no steps, already completed,
// or a view that is not on top.
TEST_F(TutorialRunnerTest, TheCandidateWalkSkipsInvalidAndCompletedOnesAndStopsAtTheFirstThatStarts) {
    auto empty = Define("Empty", {});
    auto done = Define("Done", {"MapView"});
    auto elsewhere = Define("Elsewhere", {"ShopView"});
    auto starts = Define("Starts", {"MapView"});
    auto after = Define("After", {"MapView"});
    // Completion is kept under the persistId that Define makes from the name, not under the name
    // itself.
    persistence->completed.insert("Done_done");
    Compose({empty, done, elsewhere, starts, after});

    query.Push("MapView");
    EXPECT_EQ(Running(), "Starts");
    const auto& asked = persistence->asked;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "Empty_done"), 0) << "a definition without steps is not a candidate";
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "After_done"), 0) << "nothing after the started one is evaluated";
    // At least one and not exactly one, because both the registry and the can-run checker hold the
    // persistence and either may look the id up. That it was asked at all shows that completion is
    // tested before the view.
    EXPECT_GE(std::count(asked.begin(), asked.end(), "Elsewhere_done"), 1);
}

TEST_F(TutorialRunnerTest, PushingWhileATutorialRunsStartsNothingAndAPopTestsTheViewThatBecameTopmost) {
    auto map = Define("Map", {"MapView"});
    auto popup = Define("Popup", {"PopupView"});
    // The condition answers yes by default. Back loses the first push only because Map stands
    // before it.
    auto back = Define("Back", {"MapView"}, "Test/Switch");
    Compose({map, popup, back});

    query.Push("MapView");
    ASSERT_EQ(Running(), "Map");
    query.Push("PopupView");
    EXPECT_EQ(Running(), "Map");
    // PopupView is on top, the definition is not completed and it has no condition, so the running
    // tutorial is the one thing that can refuse it.
    EXPECT_FALSE(tutorials->CanRunTutorialDefinition(*popup));
    tutorials->TryToRunTutorialDefinition(popup);
    EXPECT_EQ(Running(), "Map") << "a feature's request waits for the running tutorial too";
    FinishStep();
    // The refused request was not queued either: PopupView is still on top, and Popup does not
    // start when Map ends.
    ASSERT_EQ(Running(), "(none)");

    // The popup's tutorial is not asked again until the next change; popping it puts the map on
    // top, so the map's remaining tutorial is the one tested.
    query.Pop();
    // Map was recorded as completed when it ended, which leaves Back as the candidate for MapView.
    EXPECT_EQ(Running(), "Back");
}

// Each row changes one thing of a definition that could otherwise run; the condition is asked
// only when every test before it passed.
TEST_F(TutorialRunnerTest, TheCanRunChecksRunInTheirOrder) {
    // `change` is applied to a fresh definition and a reset fixture, so the rows do not depend on
    // one another. conditionAsked shows how far the checks got before one refused.
    struct Case {
        const char* what;
        std::function<void(TutorialDefinition&, TutorialRunnerTest&)> change;
        bool canRun;
        bool conditionAsked;
    };
    const std::vector<Case> cases{
        {"as it is", [](TutorialDefinition&, TutorialRunnerTest&) {}, true, true},
        {"blacklisted", [](TutorialDefinition&, TutorialRunnerTest& t) { t.blacklist->Update({"Gate"}); }, false, false},
        {"blacklisted under another case", [](TutorialDefinition&, TutorialRunnerTest& t) { t.blacklist->Update({"gate"}); }, true, true},
        {"no name, blacklist holds an empty name",
         [](TutorialDefinition& d, TutorialRunnerTest& t) {
             // The cleared name equals the empty blacklist entry as plain text; the row expects
             // that this is not taken for a match.
             d.name.clear();
             t.blacklist->Update({""});
         },
         true, true},
        {"completed", [](TutorialDefinition&, TutorialRunnerTest& t) { t.persistence->completed.insert("Gate_done"); }, false, false},
        {"no steps", [](TutorialDefinition& d, TutorialRunnerTest&) { d.steps.clear(); }, false, false},
        {"first step's view not on top", [](TutorialDefinition& d, TutorialRunnerTest&) { d.steps[0]->viewName = "ShopView"; }, false, false},
        {"first step's view a piece of the top's name", [](TutorialDefinition& d, TutorialRunnerTest&) { d.steps[0]->viewName = "Map"; }, true,
         true},
        {"condition says no", [](TutorialDefinition&, TutorialRunnerTest& t) { t.switchCondition->answer = false; }, false, true},
        {"no condition", [](TutorialDefinition& d, TutorialRunnerTest&) { d.tutorialConditionId.clear(); }, true, false},
        {"the disable condition", [](TutorialDefinition& d, TutorialRunnerTest&) { d.tutorialConditionId = "ViewTutorials/DisableTutorial"; },
         false, false},
    };
    // No definitions in the database: the rows hand theirs straight to CanRunTutorialDefinition,
    // which does not need them to be listed.
    Compose({});
    // Assigned without an event, so the invoker stays out of it.
    query.topViewName = "MapView";
    for (const Case& c : cases) {
        auto definition = Define("Gate", {"MapView"}, "Test/Switch");
        // Resets through Update, so the checker is told about the emptied list in the same way as
        // about a filled one.
        blacklist->Update({});
        persistence->completed.clear();
        switchCondition->answer = true;
        switchCondition->asked = 0;
        c.change(*definition, *this);
        EXPECT_EQ(tutorials->CanRunTutorialDefinition(*definition), c.canRun) << c.what;
        // Compares asked or not asked, leaving open how many times one check may put the question.
        // The disable row reads as not asked because its definition names another condition.
        EXPECT_EQ(switchCondition->asked > 0, c.conditionAsked) << c.what;
    }
}

TEST_F(TutorialRunnerTest, ABlacklistedTutorialNeverStartsUntilAConfigurationUpdateLiftsIt) {
    auto gate = Define("Gate", {"MapView"});
    // Set before Compose, so the checker has to take in the list that exists when it is built and
    // not just later updates.
    blacklist->Update({"Gate"});
    Compose({gate});

    query.Push("MapView");
    tutorials->TryToRunTutorialDefinition(gate);
    EXPECT_EQ(Running(), "(none)");

    blacklist->Update({"Other"});
    EXPECT_EQ(Running(), "(none)") << "the update alone starts nothing";
    // MapViewDetails contains MapView, so the step's view still counts as on top, and this push is
    // the view change the start needs.
    query.Push("MapViewDetails");
    EXPECT_EQ(Running(), "Gate");
}

TEST_F(TutorialRunnerTest, TheDisableConditionKeepsATutorialFromEverStarting) {
    auto disabled = Define("Disabled", {"MapView"}, "ViewTutorials/DisableTutorial");
    Compose({disabled});
    query.Push("MapView");
    // A second push and a pop give two more view changes with MapView on top, and the direct
    // request below is a fourth chance to start.
    query.Push("MapView");
    query.Pop();
    tutorials->TryToRunTutorialDefinition(disabled);
    EXPECT_EQ(Running(), "(none)");
    EXPECT_TRUE(log.empty());
}

TEST_F(TutorialRunnerTest, CompletionIsRecordedAsThePersistBehaviourSays) {
    // Three separate views, so each push leaves one definition that fits.
    auto onStart = Define("OnStart", {"AView"}, {}, TutorialPersistBehaviour::OnStart);
    auto onFinish = Define("OnFinish", {"BView"}, {}, TutorialPersistBehaviour::OnFinish);
    auto never = Define("Never", {"CView"}, {}, TutorialPersistBehaviour::Never);
    Compose({onStart, onFinish, never});

    query.Push("AView");
    EXPECT_TRUE(persistence->completed.contains("OnStart_done")) << "recorded at once, also if the player leaves now";
    FinishStep();

    query.Push("BView");
    EXPECT_FALSE(persistence->completed.contains("OnFinish_done"));
    FinishStep();
    EXPECT_TRUE(persistence->completed.contains("OnFinish_done"));

    query.Push("CView");
    FinishStep();
    EXPECT_FALSE(persistence->completed.contains("Never_done"));
    // Nothing was recorded for Never, so the same view offers it again. It therefore appears twice
    // in the list of started tutorials below.
    query.Push("CView");
    EXPECT_EQ(Running(), "Never") << "offered again at the next view change";
    FinishStep();
    EXPECT_EQ(Logged("tutorialStarted"), (Strings{"OnStart", "OnFinish", "Never", "Never"}));
}

TEST_F(TutorialRunnerTest, ADefinitionNamingAnUnregisteredConditionIsSkippedWithOneErrorAndViewChangesGoOn) {
    auto broken = Define("Broken", {"MapView"}, "Test/NotRegistered");
    auto fine = Define("Fine", {"MapView"});
    Compose({broken, fine});
    // Emptied after Compose, so the count at the end covers just the attempts made below.
    engine.console().Clear();

    EXPECT_NO_THROW(query.Push("MapView"));
    EXPECT_EQ(Running(), "Fine");
    // Fine is now completed, so the later view changes have nothing but Broken left to try.
    FinishStep();
    EXPECT_NO_THROW(query.Push("MapView"));
    EXPECT_NO_THROW(query.Pop());
    EXPECT_FALSE(tutorials->CanRunTutorialDefinition(*broken));
    tutorials->TryToRunTutorialDefinition(broken);
    EXPECT_EQ(Running(), "(none)");

    int errors = 0;
    for (const engine::LogEntry& entry : engine.console().entries())
        if (entry.type == engine::LogType::Error) {
            ++errors;
            EXPECT_EQ(entry.text, "No TutorialCondition could be found for tutorialConditionId Test/NotRegistered");
        }
    // Broken comes up in two pushes, a pop and two direct calls, yet the error is logged once.
    // Logging at each attempt would fill the console as the player moves between views.
    EXPECT_EQ(errors, 1);
}

struct Blocker : ITutorialBlocker {
    bool block = true;
    int asked = 0;
    bool ShouldBlockTutorials() override {
        ++asked;
        return block;
    }
};

TEST_F(TutorialRunnerTest, ABlockerKeepsTheInvokerFromStartingAndTheFirstBlockingOneEndsTheQuestions) {
    auto map = Define("Map", {"MapView"});
    Compose({map});
    auto first = std::make_shared<Blocker>();
    auto second = std::make_shared<Blocker>();
    enabledState->RegisterTutorialBlocker(first);
    enabledState->RegisterTutorialBlocker(second);

    query.Push("MapView");
    EXPECT_EQ(Running(), "(none)");
    // The first blocker said yes, so the second was not asked.
    EXPECT_EQ(second->asked, 0);

    // Both must let go: with the first one out of the way the second is asked, and its yes would
    // block as well.
    first->block = false;
    second->block = false;
    query.Push("MapView");
    EXPECT_EQ(Running(), "Map");
}

// A view that tells when a tutorial may look at it.
class SlowView : public OmbrelUI::UIView, public ITutorialViewReady {
public:
    engine::EventView<> OnViewReady() override { return ready; }
    void ViewIsReadyForTutorial() override { ready(); }
    engine::Event<> ready;
};

TEST_F(TutorialRunnerTest, AViewThatNeedsTimeDefersTheStartToItsReadyEventSubscribedOnce) {
    // Never, so that the same definition can start a second time further down.
    auto map = Define("Map", {"MapView"}, "Test/Switch", TutorialPersistBehaviour::Never);
    Compose({map});
    engine::GameObject* object = engine.CreateGameObject("MapView");
    auto* view = object->AddComponent<SlowView>();

    query.topViewName = "MapView";
    // Raised by hand because Push sends a null view, and the invoker needs the real one to find
    // its ready event. The second call would add a second subscription if the invoker did not
    // guard against it.
    query.onViewCreated(view);
    query.onViewCreated(view);
    EXPECT_EQ(Running(), "(none)");
    // The condition was not even asked, so the attempt was put off and not refused.
    EXPECT_EQ(switchCondition->asked, 0);

    // Subscribed once: one ready makes one start attempt.
    switchCondition->answer = false;
    // The answer is no, so nothing starts and the count is a clean one: two subscriptions would
    // give 2. With a yes, the tutorial started by the first attempt could hide the second.
    view->ViewIsReadyForTutorial();
    EXPECT_EQ(switchCondition->asked, 1);
    switchCondition->answer = true;
    view->ViewIsReadyForTutorial();
    EXPECT_EQ(Running(), "Map");
    FinishStep();
    ASSERT_EQ(Running(), "(none)");

    // The attempt the ready event makes does not ask the blockers again.
    auto blocker = std::make_shared<Blocker>();
    enabledState->RegisterTutorialBlocker(blocker);
    view->ViewIsReadyForTutorial();
    EXPECT_EQ(Running(), "Map");
    EXPECT_EQ(blocker->asked, 0);
}

}  // namespace
