// The game's access to tutorials by condition id, the play-button, paintbrush and beehive
// conditions over play flows, the helpers that lock the board, and the session's tutorial port.
#include "tests/game/screens/tutorials/TutorialFakes.h"
#include "tests/game/screens/tutorials/TutorialRunnerFixture.h"
#include "tests/game/screens/tutorials/saga/SagaTutorialFakes.h"

#include "core/fibers/Fiber.h"
#include "game/board/session/LevelSession.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "game/screens/tutorials/TutorialElements.h"
#include "game/screens/tutorials/saga/RegisterSagaTutorialTypes.h"
#include "runtime/json/MiniJSON.h"

#include <gtest/gtest.h>

namespace {

using namespace tutorials_test;
using namespace saga_tutorials_test;
using Strings = std::vector<std::string>;

class SagaTutorialsTest : public TutorialRunnerTest {
protected:
    // The play-button condition keeps its permission in static state. It is reset before and after
    // each test, so neither an earlier test nor this one can leave the tutorial allowed.
    SagaTutorialsTest() {
        RegisterSagaTutorialTypes(types);
        PlayButtonTutorialCondition::ResetForNewRun();
    }
    ~SagaTutorialsTest() override {
        PlayButtonTutorialCondition::ResetForNewRun();
        // The helpers' services are static too and would otherwise keep the views of a finished
        // test.
        SagaTutorialHelperServices::Reset();
    }
    // Compose runs first because SagaTutorials takes the fixture's persistence, tutorials and
    // database as they stand at this moment. Conditions that need saga must be made after this
    // call; calling it again replaces saga but not the copies already handed out.
    void ComposeSaga(TutorialDefinitions definitions) {
        Compose(definitions);
        saga = std::make_shared<SagaTutorials>(persistence, tutorials, database);
    }
    // Runs the level-start hooks of the flow to their end, as the flow does at an attempt's start.
    void StartLevel(HookOnlyFlow& flow) {
        // A manual fiber advances only when stepped. Ten steps are the limit, so a hook that never
        // finishes fails the expectation below instead of hanging the test.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(flow.levelStarted.InvokeAll(std::make_shared<BlankAttempt>()));
        for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i) fiber.Step();
        EXPECT_TRUE(fiber.IsTerminated());
    }

    std::shared_ptr<SagaTutorials> saga;
};

TEST_F(SagaTutorialsTest, TutorialsAreAddressedByTheFirstDefinitionCarryingTheConditionId) {
    auto first = Define("First", {"MapView"}, "Saga/Shared");
    auto second = Define("Second", {"MapView"}, "Saga/Shared");
    auto plain = Define("Plain", {"MapView"});
    // Plain stands first and carries no condition id, so the lookup has to pass over it. First
    // comes before Second with the same id and must win.
    ComposeSaga({plain, first, second});

    EXPECT_EQ(saga->GetTutorialDefinition("Saga/Shared"), first);
    EXPECT_EQ(saga->GetTutorialDefinition("Saga/Unknown"), nullptr);
    // No definition carries it: false, and nothing is recorded for it, even under an empty id.
    persistence->completed.insert("");
    // In this fixture a persist id is the name followed by "_done", so a missing definition
    // treated as an empty one would look up "" or "_done". With both present, a false answer can
    // only come from the missing definition itself.
    persistence->completed.insert("_done");
    EXPECT_FALSE(saga->HasCompletedTutorial("Saga/Unknown"));
    saga->MarkTutorialAsCompleted("Saga/Unknown");
    // Still the two entries inserted above, so marking an unknown id added nothing.
    EXPECT_EQ(persistence->completed.size(), 2u);

    EXPECT_FALSE(saga->HasCompletedTutorial("Saga/Shared"));
    saga->MarkTutorialAsCompleted("Saga/Shared");
    // Only First is checked, as the shared id stands for that definition alone.
    EXPECT_TRUE(persistence->completed.contains("First_done"));
    EXPECT_TRUE(saga->HasCompletedTutorial("Saga/Shared"));
}

TEST_F(SagaTutorialsTest, RunningByConditionIdStillPassesEveryCanRunCheck) {
    // The attribute gives the condition class the id the definition refers to. Without a
    // registered condition of that id, the runs below would not test the view and blacklist checks
    // alone.
    types.Class<FirstCondition>().Attribute(TutorialConditionIdAttribute("Saga/Shared"));
    conditions->AddCondition(std::make_shared<FirstCondition>());
    auto first = Define("First", {"MapView"}, "Saga/Shared");
    ComposeSaga({first});

    // The same request is made three times with one obstacle removed or added in between: the
    // wrong view, then the right view with a blacklisted name, then neither. Only the last may
    // start the tutorial.
    saga->TryToRunTutorial("Saga/Shared");
    EXPECT_EQ(Running(), "(none)") << "its view is not on top";
    query.topViewName = "MapView";
    blacklist->Update({"First"});
    saga->TryToRunTutorial("Saga/Shared");
    EXPECT_EQ(Running(), "(none)") << "blacklisted";
    blacklist->Update({});
    saga->TryToRunTutorial("Saga/Shared");
    EXPECT_EQ(Running(), "First");
}

// Records the order of additions.
struct RecordingConditionRegistry : ITutorialConditionRegistry {
    std::vector<std::string> added;
    void AddCondition(std::shared_ptr<ITutorialCondition> condition) override {
        // typeid gives the class of the object only when applied to the object itself; on the
        // shared pointer it would name the pointer type for every condition.
        const ITutorialCondition& c = *condition;
        added.push_back(typeid(c) == typeid(PlayButtonTutorialCondition)   ? "PlayButton"
                        : typeid(c) == typeid(PaintbrushTutorialCondition) ? "Paintbrush"
                        : typeid(c) == typeid(BeehiveTutorialCondition)    ? "Beehive"
                                                                           : "other");
    }
    // This registry only records, so lookups find nothing. The test adds the same conditions to
    // the real registry before it runs any tutorial.
    std::shared_ptr<ITutorialCondition> GetConditionById(const std::string&) const override { return nullptr; }
};

TEST_F(SagaTutorialsTest, ThePlayButtonTutorialWaitsForTheIntroOrOutroAndStartsAtTheNextViewChange) {
    auto events = std::make_shared<FlowEvents>();
    auto views = std::make_shared<FakeGameViews>();
    ComposeSaga({Define("PlayButton", {"SagaMapView"}, "PlayButtonTutorial")});
    auto paintbrush = std::make_shared<PaintbrushTutorialCondition>(events, saga, views, nullptr);
    auto beehive = std::make_shared<BeehiveTutorialCondition>(events, saga, views, nullptr);
    RecordingConditionRegistry order;
    // Added twice, to two registries: first to the recorder to pin the order, then to the one the
    // running checks use.
    AddSagaTutorialConditions(order, paintbrush, beehive);
    EXPECT_EQ(order.added, (Strings{"PlayButton", "Paintbrush", "Beehive"}));
    AddSagaTutorialConditions(*conditions, paintbrush, beehive);

    query.Push("SagaMapView");
    EXPECT_EQ(Running(), "(none)") << "not offered on a fresh run";
    // Giving permission changes a static flag and starts nothing by itself. The tutorial waits for
    // the next view change, which is why the view has to be covered and uncovered below.
    PlayButtonTutorialCondition::SetAllowTutorial(true);
    EXPECT_EQ(Running(), "(none)") << "starts only at a view change";
    query.Push("PopupView");
    EXPECT_EQ(Running(), "(none)") << "its first step's view must be on top";
    // The pop is a view change that brings SagaMapView back on top, so permission, view and change
    // now coincide for the first time.
    query.Pop();
    EXPECT_EQ(Running(), "PlayButton");
}

// A level as the paintbrush and beehive tests read it: a first-time main-map level 10 with the
// paintbrush unlocked and the beehive from level 5 on; each row changes it.
struct LevelCase {
    const char* what;
    // Applied to a fresh copy of the base level for each row, so changes do not add up from row to
    // row.
    std::function<void(SagaTutorialLevel&)> change;
    bool beehiveExperiment;
    bool paintbrushShown;
    bool beehiveShown;
    // True when the beehive tutorial is recorded as completed without having been shown.
    bool beehiveRecorded;
};

TEST_F(SagaTutorialsTest, ThePaintbrushAndBeehiveTutorialsShowOnlyOnLevelsThatSuitThem) {
    // The beehive rows turn on the level number against the configured minimum of 5. Level 10 lies
    // above it and shows the tutorial; level 5 equals it, so the tutorial is not shown but
    // recorded as done, even with the experiment off; level 4 does neither. A minimum of 0 means
    // no such level, so nothing is shown or recorded.
    const std::vector<LevelCase> cases{
        {"a first-time main-map level", [](SagaTutorialLevel&) {}, true, true, true, false},
        {"the paintbrush still locked", [](SagaTutorialLevel& l) { l.paintbrushUnlocked = false; }, true, false, true, false},
        {"a tutorial level", [](SagaTutorialLevel& l) { l.tutorialLevel = true; }, true, false, true, false},
        {"a replay", [](SagaTutorialLevel& l) { l.completed = true; }, true, false, false, false},
        {"a boss level", [](SagaTutorialLevel& l) { l.bossLevel = true; }, true, false, false, false},
        {"another database", [](SagaTutorialLevel& l) { l.mainLevel = false; }, true, false, false, false},
        {"the beehive experiment off", [](SagaTutorialLevel&) {}, false, true, false, false},
        {"the level that brings the beehive in", [](SagaTutorialLevel& l) { l.humanNumber = 5; }, true, true, false, true},
        {"that level with the experiment off", [](SagaTutorialLevel& l) { l.humanNumber = 5; }, false, true, false, true},
        {"a level below it", [](SagaTutorialLevel& l) { l.humanNumber = 4; }, true, true, false, false},
        {"no beehive level configured", [](SagaTutorialLevel& l) { l.minLevelForBeehive = 0; }, true, true, false, false},
    };
    struct Experiment : board::IBeehiveAbTest {
        bool on = true;
        bool BeehiveEnabled() const override { return on; }
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A tutorial finished in the previous row would count as completed and stay silent in this
        // one.
        persistence->completed.clear();
        // The registry first: the checks hold it, and the conditions need the saga tutorials.
        auto registry = std::make_shared<TutorialConditionRegistry>(types);
        // The new registry replaces the fixture's for this row, so the module's own disable
        // condition has to be added again.
        registry->AddCondition(std::make_shared<TutorialDisableCondition>());
        conditions = registry;
        ComposeSaga({Define("Paintbrush", {"GameView"}, "PaintbrushTutorial"), Define("Beehive", {"GameView"}, "BeehiveTutorial")});
        SagaTutorialLevel level{true, false, false, false, 10, true, 5};
        c.change(level);
        // Captures the level by value, so it must come after the row's change; a reader made
        // earlier would keep the unchanged base level.
        auto reader = [level](const lp::ILevelAttempt&) { return std::optional<SagaTutorialLevel>(level); };
        auto experiment = std::make_shared<Experiment>();
        experiment->on = c.beehiveExperiment;
        auto events = std::make_shared<FlowEvents>();
        auto views = std::make_shared<FakeGameViews>();
        auto paintbrush = std::make_shared<PaintbrushTutorialCondition>(events, saga, views, nullptr, reader);
        auto beehive = std::make_shared<BeehiveTutorialCondition>(events, saga, views, experiment, nullptr, reader);
        AddSagaTutorialConditions(*registry, paintbrush, beehive);

        // The conditions are made before the flow because they hook each new flow's level start.
        // Running those hooks is what lets them judge the level and wait for the objective view.
        StartLevel(*events->NewFlow());
        query.Push("GameView");
        EXPECT_EQ(Running(), "(none)") << "the auto invoker never starts either";

        // The two conditions wait for different events: the paintbrush for this one, the beehive
        // for the override raised further down. Each can therefore be checked apart from the
        // other.
        views->objectiveFinished();
        EXPECT_EQ(Running() == "Paintbrush", c.paintbrushShown);
        // A tutorial still running would keep the next from starting, so it is finished before the
        // second event is raised.
        if (tutorials->RunningTutorial()) FinishStep();
        views->objectiveFinishedOverride();
        EXPECT_EQ(Running() == "Beehive", c.beehiveShown);
        if (tutorials->RunningTutorial()) FinishStep();
        // Covers both ways to a recorded completion: finishing the tutorial after it was shown, or
        // the condition recording it on the level that brings the beehive in.
        EXPECT_EQ(persistence->completed.contains("Beehive_done"), c.beehiveShown || c.beehiveRecorded);
        // Neither condition may stay runnable after its event, or a later view change could start
        // its tutorial outside that moment.
        EXPECT_FALSE(paintbrush->CanRun());
        EXPECT_FALSE(beehive->CanRun());
    }
}

TEST_F(SagaTutorialsTest, AConditionAsksOnceAtTheObjectiveViewAndNotAtAllOnceItsTutorialIsCompleted) {
    // With Never, finishing the tutorial does not record it as completed. The missing second start
    // below is then due to the handler having left, not to the completion check.
    ComposeSaga({Define("Paintbrush", {"GameView"}, "PaintbrushTutorial", TutorialPersistBehaviour::Never)});
    SagaTutorialLevel level{true, false, false, false, 10, true, 5};
    auto reader = [&level](const lp::ILevelAttempt&) { return std::optional<SagaTutorialLevel>(level); };
    auto events = std::make_shared<FlowEvents>();
    auto views = std::make_shared<FakeGameViews>();
    auto paintbrush = std::make_shared<PaintbrushTutorialCondition>(events, saga, views, nullptr, reader);
    conditions->AddCondition(paintbrush);
    query.topViewName = "GameView";

    // Kept in a variable because its level start is run twice, and the second run must meet the
    // same hooks.
    auto flow = events->NewFlow();
    StartLevel(*flow);
    views->objectiveFinished();
    ASSERT_EQ(Running(), "Paintbrush");
    FinishStep();
    views->objectiveFinished();
    EXPECT_EQ(Running(), "(none)") << "the show handler left after its one request";
    EXPECT_EQ(views->objectiveFinished.size(), 0u);

    // Completed later in the run: still checked at each level start, and not shown again.
    persistence->completed.insert("Paintbrush_done");
    StartLevel(*flow);
    // No handler was added at this level start, so the objective view could not bring the tutorial
    // back.
    EXPECT_EQ(views->objectiveFinished.size(), 0u);

    // Completed when made: it never listens to play flows.
    auto late = std::make_shared<PaintbrushTutorialCondition>(events, saga, views, nullptr, reader);
    // Whether a condition listens is settled when it is made. The first was made before the
    // completion and goes on listening; the late one was made after it.
    EXPECT_TRUE(paintbrush->ListensToPlayFlows());
    EXPECT_FALSE(late->ListensToPlayFlows());
    auto next = events->NewFlow();
    EXPECT_EQ(next->levelStarted.size(), 1u) << "only the first condition hooks the new flow";
}

TEST_F(SagaTutorialsTest, TheHelpersLockTheBoardWhileTheyLiveAndGiveItBackWhenDestroyed) {
    auto views = std::make_shared<FakeGameViews>();
    // The helpers are components created by the engine and take no arguments, so they reach the
    // board through these static services. They must be set before the first frame of a helper.
    SagaTutorialHelperServices::SetGameViews(views);
    RecordingControls& controls = *views->controls;

    engine::GameObject* beehive = engine.CreateGameObject("Beehive");
    beehive->AddComponent<BeehiveTutorialHelper>();
    // The lock is expected only after a frame has run, not from adding the component alone.
    Frame();
    EXPECT_EQ(controls.input.Disables(), 1);
    engine.DestroyImmediate(beehive);
    // No frame runs between the destruction and this check, so the helper has to give the board
    // back while it is being destroyed.
    EXPECT_EQ(controls.input.Disables(), 0);

    engine::GameObject* paintbrush = engine.CreateGameObject("Paintbrush");
    paintbrush->AddComponent<PaintbrushTutorialHelper>();
    Frame();
    // The paintbrush helper locks more than the beehive helper: all booster buttons but its own
    // and cannon swapping, besides the input. All three have to be undone on destruction.
    EXPECT_EQ(controls.onlyButton, "BoosterPaintbrush");
    EXPECT_EQ(controls.input.Disables(), 1);
    EXPECT_EQ(controls.swapping.Disables(), 1);
    engine.DestroyImmediate(paintbrush);
    EXPECT_EQ(controls.onlyButton, "(all)");
    EXPECT_EQ(controls.input.Disables(), 0);
    EXPECT_EQ(controls.swapping.Disables(), 0);

    // Without a game view they touch nothing.
    views->shown = false;
    engine::GameObject* alone = engine.CreateGameObject("Alone");
    alone->AddComponent<BeehiveTutorialHelper>();
    alone->AddComponent<PaintbrushTutorialHelper>();
    Frame();
    engine.DestroyImmediate(alone);
    // Checked after destruction as well, since a release without an earlier lock would leave the
    // count off zero.
    EXPECT_EQ(controls.input.Disables(), 0);
    EXPECT_EQ(controls.onlyButton, "(all)");
}

class StubLevel : public board::ILevelProxy {
public:
    // The pointer is borrowed from the member, so replacing asset can invalidate one fetched
    // earlier.
    const levels::LevelAssetBase* LevelAsset() const override { return asset.get(); }
    int Index() const override { return index; }
    bool IsCompleted() const override { return completed; }
    board::LevelDifficulty Difficulty() const override { return board::LevelDifficulty::Normal; }
    bool IsMainLevel() const override { return mainLevel; }
    std::vector<int> StarThresholds() const override { return {1, 2, 3}; }
    std::shared_ptr<levels::LevelAssetBase> asset = std::make_shared<levels::LevelAsset>();
    // Counted from zero, so index 9 is read as human number 10 in the test below.
    int index = 9;
    bool completed = false;
    bool mainLevel = true;
};
struct Unlocks : board::IBoostersForSaga {
    int paintbrushAt = 3;
    bool IsInventoryItemABooster(const board::InventoryItem&) const override { return true; }
    // Only the paintbrush can be unlocked, from paintbrushAt upwards: with 3 the test's level 10
    // has it, with 20 it does not.
    bool IsBoosterUnlocked(const board::InventoryItem& item, int at) const override { return item == "BoosterPaintbrush" && at >= paintbrushAt; }
};
struct BeehiveFrom : board::ISessionConfiguration {
    int min = 6;
    board::LevelImprovementConfig GetLevelImprovementConfig() const override { return {}; }
    powers::BeehiveConfig GetBeehiveConfig() const override {
        powers::BeehiveConfig config;
        config.MinLevelForBeehive = min;
        return config;
    }
};

TEST_F(SagaTutorialsTest, TheSessionsLevelIsReadForBothTestsAndTheSessionPortAnswersThroughTheSagaTutorials) {
    ComposeSaga({Define("Paintbrush", {"GameView"}, "PaintbrushTutorial")});
    auto proxy = std::make_shared<StubLevel>();
    auto unlocks = std::make_shared<Unlocks>();
    board::LevelSessionServices services;
    services.configuration = std::make_shared<BeehiveFrom>();
    // Builds a new session on each call, so changes to the proxy's asset or to the unlock level
    // between calls are seen. The level is returned by value and does not depend on the session,
    // which ends with the call.
    auto read = [&] {
        board::LevelSession session(proxy, unlocks, nullptr, nullptr, services);
        return LevelOfSession(session, unlocks.get());
    };
    SagaTutorialLevel level = read();
    EXPECT_TRUE(level.mainLevel);
    EXPECT_FALSE(level.bossLevel);
    EXPECT_FALSE(level.completed);
    EXPECT_FALSE(level.tutorialLevel);
    EXPECT_EQ(level.humanNumber, 10);
    EXPECT_TRUE(level.paintbrushUnlocked);
    // Comes from BeehiveFrom, whose minimum is 6, and so shows that the session's configuration is
    // used.
    EXPECT_EQ(level.minLevelForBeehive, 6);

    auto tutorialAsset = std::make_shared<levels::LevelAsset>();
    // One entry in the step list is enough to make this a tutorial level. The plain asset used
    // before has no steps and was read as an ordinary level.
    tutorialAsset->tutorialSteps = std::make_shared<VantrelModules::JSON::ArrayList>();
    tutorialAsset->tutorialSteps->push_back(VantrelModules::JSON::JsonValue(std::string("step")));
    proxy->asset = tutorialAsset;
    EXPECT_TRUE(read().tutorialLevel);
    // A boss level is told by the class of its asset; nothing else about the proxy changes.
    proxy->asset = std::make_shared<levels::BossLevel>();
    EXPECT_TRUE(read().bossLevel);
    proxy->asset = std::make_shared<levels::LevelAsset>();
    unlocks->paintbrushAt = 20;
    EXPECT_FALSE(read().paintbrushUnlocked);
    // Put back so that the port below starts from a level that suits the paintbrush tutorial.
    unlocks->paintbrushAt = 3;

    SessionSagaTutorials port(saga, unlocks);
    // This one session serves both suitability checks. It is made before the level is marked
    // completed, so the second answer shows that completion is read at the time of the call.
    board::LevelSession session(proxy, unlocks, nullptr, nullptr, services);
    EXPECT_TRUE(port.IsAppropriateLevelForPaintbrushTutorial(session));
    EXPECT_FALSE(port.HasCompletedTutorial("PaintbrushTutorial"));
    saga->MarkTutorialAsCompleted("PaintbrushTutorial");
    EXPECT_TRUE(port.HasCompletedTutorial("PaintbrushTutorial"));
    EXPECT_FALSE(port.HasCompletedTutorial("NoSuchTutorial"));
    proxy->completed = true;
    EXPECT_FALSE(port.IsAppropriateLevelForPaintbrushTutorial(session));
}

TEST_F(SagaTutorialsTest, TheGameShipsItsThreeTutorialsWithStepContentsThatLoad) {
    const TutorialDefinitions shipped = TutorialDatabase(engine::ResourceStore(BUBBLES_DATA_DIR)).RegisteredTutorials();
    Strings conditionIds;
    for (const auto& definition : shipped) conditionIds.push_back(definition->tutorialConditionId);
    // Pins the ids together with their number and order, so adding, dropping or moving a shipped
    // tutorial has to be reflected here.
    EXPECT_EQ(conditionIds, (Strings{"PlayButtonTutorial", "PaintbrushTutorial", "BeehiveTutorial"}));

    engine.application().dataPath = BUBBLES_DATA_DIR;
    // Both sets of components are registered before any content is instantiated, because the
    // templates refer to them by class name.
    RegisterScreenTutorialsComponents(engine.registry());
    RegisterSagaTutorialComponents(engine.registry());
    // Cleared after the set-up, so what the last loop finds in the log comes from loading the
    // contents.
    engine.console().Clear();
    for (const auto& definition : shipped) {
        SCOPED_TRACE(definition->name);
        // An assertion, because the first step is read right after it.
        ASSERT_EQ(definition->steps.size(), 1u);
        EXPECT_FALSE(definition->persistId.empty());
        engine::GameObject* content = engine.Instantiate(definition->steps[0]->TutorialStepContentName());
        ASSERT_NE(content, nullptr);
        EXPECT_NE(content->GetComponent<TutorialStepContent>(), nullptr);
        engine.DestroyImmediate(content);
    }
    // The second parameter only carries the component type. Callers pass a null pointer that is
    // never followed, and remove_pointer_t turns its type back into the class to look for.
    const auto helperIn = [&](const std::string& name, auto* helper) {
        engine::GameObject* content = engine.Instantiate("Tutorials/" + name);
        // A template that fails to load gives false here, and the short-circuit keeps the null
        // object from being asked for its component.
        const bool found = content && content->GetComponent<std::remove_pointer_t<decltype(helper)>>();
        if (content) engine.DestroyImmediate(content);
        return found;
    };
    EXPECT_TRUE(helperIn("PaintbrushTutorial", static_cast<PaintbrushTutorialHelper*>(nullptr)));
    EXPECT_TRUE(helperIn("BeehiveTutorial", static_cast<BeehiveTutorialHelper*>(nullptr)));
    // Every class and field of the templates is known.
    for (const engine::LogEntry& entry : engine.console().entries()) ADD_FAILURE() << entry.text;
}

}  // namespace
