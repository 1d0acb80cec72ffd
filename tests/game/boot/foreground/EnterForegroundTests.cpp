// The placement run on a return to the foreground, through the module its builder wires, and the
// invoker's choice of runner by the identifier's class.
#include "game/boot/foreground/MainMapEnterForegroundHandlingSystemBuilder.h"
#include "game/boot/foreground/PlacementInvoker.h"
#include "game/map/core/MainMapButtonsView.h"
#include "game/map/core/SagaMapView.h"
#include "tests/game/boot/foreground/ForegroundFakes.h"

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/fibers/FiberCtrl.h"
#include "core/lifecycle/RegisterCoreLifecycleTypes.h"
#include "core/reflection/Registry.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "game/flow/core/LevelPlayingSystemBuilder.h"
#include "game/screens/placements/PlacementSystemBuilder.h"
#include "ui/toolkit/RegisterUIToolkitTypes.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace foreground_test;
using namespace Fablewick::EnterForegroundHandling;
using namespace Fablewick::EnterForegroundHandling::MainMap;

namespace {

// One row of the table below: the test's name, the words that Play reads, and how many placement
// runs the log must hold at the end.
struct Scenario {
    const char* name;
    const char* script;
    int runs;  // of "PreAnimateAvatar", the only placement this module runs
};

class EnterForegroundTest : public ::testing::TestWithParam<Scenario> {
protected:
    EnterForegroundTest() {
        mapView = engine.CreateGameObject("map")->AddComponent<VantrelModules::SagaCore::MainMapView>();
        buttonsView = engine.CreateGameObject("buttons")->AddComponent<VantrelModules::SagaCore::MainMapButtonsView>();
        otherView = engine.CreateGameObject("popup")->AddComponent<OmbrelUI::UIView>();
        MainMapEnterForegroundHandlingSystemBuilder builder(viewManager, flowEvents, runner, popups, lifeCycle);
        system = std::dynamic_pointer_cast<MainMapEnterForegroundHandlingSystem>(builder.Build());
    }
    // Many scripts end with a run still held. This body runs before the members are destroyed, so
    // those fibers are ended while the runner they point to is still alive.
    ~EnterForegroundTest() override { Fibers::FiberCtrl::TerminateAll(); }

    // One word per step: "map", "buttons", "popup" and "none" set the top view; "foreground",
    // "focus" and "appear" raise the events; "placement" and "popupflow" start something running,
    // "idle" ends it; "started" and "unstarted" create a play flow whose start info says so,
    // "ended" ends the latest, "firstended" the first; "done" lets the running placement finish.
    void Play(const std::string& script) {
        // Words are taken in order and act at once; "done" is the one step that moves the engine.
        // FAIL returns from Play alone, so after an unknown word the rest of the script is skipped
        // and the caller still compares the log.
        std::istringstream words(script);
        for (std::string word; words >> word;) {
            if (word == "map") viewManager->top = mapView;
            else if (word == "buttons") viewManager->top = buttonsView;
            else if (word == "popup") viewManager->top = otherView;
            else if (word == "none") viewManager->top = nullptr;
            else if (word == "foreground") lifeCycle->foreground();
            else if (word == "focus") system->mainMapViewEventEmitter->EmitMainMapViewGotFocus();
            else if (word == "appear") system->mainMapViewEventEmitter->EmitMainMapViewWillAppear();
            else if (word == "placement") runner->running = "SomeRunnable";
            else if (word == "popupflow") popups->running = true;
            else if (word == "idle") runner->running.clear(), popups->running = false;
            else if (word == "started" || word == "unstarted") NewFlow(word == "started");
            else if (word == "ended") flows.back()->flowEnded();
            else if (word == "firstended") flows.front()->flowEnded();
            else if (word == "done") {
                // The flag is up for a single engine step, long enough for the held run to see it
                // and finish, then goes down so that the next run is held again. In "map
                // foreground done foreground" the first run ends here and the second return logs
                // another, making 2; without "done" the second return is dropped and the count
                // stays 1.
                runner->release = true;
                engine.Step();
                runner->release = false;
            } else FAIL() << "unknown step " << word;
        }
    }
    // The start info and the game are in place before `created` is raised, so a listener that
    // looks at the flow at once finds them. The flow is stored first as well, which lets "ended"
    // and "firstended" reach it later; with one flow both words mean the same one.
    void NewFlow(bool started) {
        auto level = std::make_shared<StartInfoLevel>();
        level->startInfo = std::make_shared<lp::LevelStartInfo>();
        level->startInfo->SetDidStart(started);
        auto flow = std::make_shared<HookOnlyFlow>();
        flow->game = level;
        flows.push_back(flow);
        flowEvents->created(flow);
    }

    engine::Engine engine;
    VantrelModules::SagaCore::MainMapView* mapView = nullptr;
    VantrelModules::SagaCore::MainMapButtonsView* buttonsView = nullptr;
    OmbrelUI::UIView* otherView = nullptr;
    std::shared_ptr<CountingViewManager> viewManager = std::make_shared<CountingViewManager>();
    std::shared_ptr<FlowEvents> flowEvents = std::make_shared<FlowEvents>();
    std::shared_ptr<HeldPlacementRunner> runner = std::make_shared<HeldPlacementRunner>();
    std::shared_ptr<FlaggedPopupManager> popups = std::make_shared<FlaggedPopupManager>();
    std::shared_ptr<RaisedLifeCycle> lifeCycle = std::make_shared<RaisedLifeCycle>();
    // In order of creation: the back is the latest flow, the front the first. "ended" and
    // "firstended" need at least one flow here, so a script must create one before using them.
    std::vector<std::shared_ptr<HookOnlyFlow>> flows;
    std::shared_ptr<MainMapEnterForegroundHandlingSystem> system;
};

// The whole log is compared, not just its length: a count of 0 demands an empty log, and a
// breakable run or another placement would fail even with the right count.
TEST_P(EnterForegroundTest, RunsThePreAnimateAvatarPlacementOnlyWhenTheMapOwnsTheScreen) {
    Play(GetParam().script);
    EXPECT_EQ(runner->log, std::vector<std::string>(GetParam().runs, "non-breakable PreAnimateAvatar"));
}

// In "popup foreground buttons focus" the return finds the map covered, so the run waits for the
// focus: 1. Adding "done focus" ends that run first, so a second focus would be free to start
// another; the count of 1 shows the waiting request was used up. In "unstarted started firstended
// map foreground" the end of the replaced flow must not clear the started one, which still blocks
// the run: 0.
const Scenario kScenarios[] = {
    {"MapOnTop", "map foreground", 1},
    {"ButtonsViewOnTop", "buttons foreground", 1},
    {"CoveredThenTheButtonsViewGetsTheFocus", "popup foreground buttons focus", 1},
    {"ASecondFocusDoesNotRunItAgain", "popup foreground buttons focus done focus", 1},
    {"NoViewCountsAsCovered", "none foreground map focus", 1},
    {"AWillAppearBeforeTheFocusCancelsIt", "popup foreground appear map focus", 0},
    {"ARunningPlacementRunsAndRemembersNothing", "placement map foreground idle focus", 0},
    {"ARunningPopupFlowRunsAndRemembersNothing", "popupflow map foreground idle focus", 0},
    {"AStartedLevelRunsNothing", "started map foreground", 0},
    {"AnUnstartedLevelDoesNotStopIt", "unstarted map foreground", 1},
    {"AnEndedFlowIsForgotten", "started ended map foreground", 1},
    {"AReplacedFlowsEndLeavesTheNewOne", "unstarted started firstended map foreground", 0},
    {"ASecondReturnWhileTheFirstRunsIsDropped", "map foreground foreground", 1},
    {"AReturnAfterTheFirstRunEndedRunsAgain", "map foreground done foreground", 2},
};
// The scenario's name becomes the last part of the test's name. GoogleTest accepts just letters,
// digits and underscores there and needs each name to be unique, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(Returns, EnterForegroundTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// The runner by the identifier's exact class.
class InvokerTest : public ::testing::Test {
protected:
    // No test here sets `release`, so a run that was started is still held at the end and is
    // terminated while the engine member still exists.
    ~InvokerTest() override { Fibers::FiberCtrl::TerminateAll(); }

    // Each call makes its own runner, so the returned log holds what this one identifier caused.
    // The condition is one that agrees every time, which leaves the identifier's class as the
    // deciding input.
    std::vector<std::string> Invoke(const placements::PlacementIdentifier* identifier) {
        auto runner = std::make_shared<HeldPlacementRunner>();
        PlacementInvoker invoker(identifier, runner, std::make_shared<AlwaysAllowed>());
        invoker.TryInvokePlacement();
        // A logged run is held and may still count as running. With an empty log there is nothing
        // to wait for, so an invoker that still reports running would be stuck and drop later
        // requests.
        EXPECT_FALSE(invoker.IsRunning() && runner->log.empty()) << "a run that calls no runner ends at once";
        return runner->log;
    }

    struct AlwaysAllowed final : IPlacementConditionChecker {
        bool CanRunPlacement() override { return true; }
    };
    engine::Engine engine;
};

TEST_F(InvokerTest, BreakableAndNonBreakableIdentifiersGoToTheirRunnerAndOthersToNone) {
    // An identifier of the base class, neither breakable nor non-breakable. Like null, it must
    // reach no runner and leave the log empty.
    const placements::PlacementIdentifier plain("Plain");
    // The runner adds " (result set)" to the entry when the result it receives already reads true,
    // so this exact text also proves that the invoker passes one that does not.
    EXPECT_EQ(Invoke(&placements::PlacementIdentifier::SessionStart), std::vector<std::string>{"breakable SessionStart"})
        << "a fresh result, not yet set";
    EXPECT_EQ(Invoke(&placements::PlacementIdentifier::PreAnimateAvatar), std::vector<std::string>{"non-breakable PreAnimateAvatar"});
    EXPECT_TRUE(Invoke(&plain).empty());
    EXPECT_TRUE(Invoke(nullptr).empty());
}

TEST_F(InvokerTest, AConditionThatRefusesDropsTheRequest) {
    struct Refused final : IPlacementConditionChecker {
        int asked = 0;
        // The comma counts the call first and then yields false, so the test can tell a refusal
        // from a condition that was never asked.
        bool CanRunPlacement() override { return ++asked, false; }
    };
    auto runner = std::make_shared<HeldPlacementRunner>();
    auto refused = std::make_shared<Refused>();
    PlacementInvoker invoker(&placements::PlacementIdentifier::MapIdle, runner, refused);
    invoker.TryInvokePlacement();
    // Exactly one question, no run in progress and nothing logged: the request is dropped, neither
    // retried nor kept waiting.
    EXPECT_EQ(refused->asked, 1);
    EXPECT_FALSE(invoker.IsRunning());
    EXPECT_TRUE(runner->log.empty());
}

}  // namespace

// Registered after the libraries whose interfaces it takes, as the start-up registers them, the
// builder's constructor names those very interfaces, so the bootstrapper can hand it their results.
TEST(EnterForegroundRegistrationTest, TheBuildersConstructorTakesTheInterfacesTheOtherLibrariesRegistered) {
    core::reflection::ScopedRegistry scoped;
    core::reflection::Registry& registry = scoped.Get();
    OmbrelUI::RegisterUIToolkitTypes(registry);
    VantrelModules::PuzzleCore::LevelPlaying::RegisterGameFlowCoreTypes(registry);
    placements::RegisterPlacementsTypes(registry);
    VantrelModules::ApplicationLifeCycle::RegisterCoreLifecycleTypes(registry);
    RegisterBootForegroundTypes(registry);

    const core::reflection::TypeInfo* builder =
        registry.FindByFullName("Fablewick.EnterForegroundHandling.MainMap.MainMapEnterForegroundHandlingSystemBuilder");
    ASSERT_NE(builder, nullptr);
    // Fatal on purpose, since the loop below reads `constructors[0]`. A second constructor would
    // also fail here.
    ASSERT_EQ(builder->constructors.size(), 1u);
    std::vector<std::string> parameters;
    for (const core::reflection::TypeInfo* type : builder->constructors[0].parameterTypes) parameters.push_back(type->fullName);
    EXPECT_EQ(parameters, (std::vector<std::string>{"OmbrelUI.IUIViewManager", "VantrelModules.PuzzleCore.LevelPlaying.IPlayFlowEvents",
                                                    "Placements.IPlacementRunner", "MapPopups.IMapPopupManager",
                                                    "VantrelModules.Foundation.IApplicationLifeCycleEvents"}));
    EXPECT_NE(registry.FindByFullName("VantrelModules.SagaCore.IMainMapViewEventEmitter"), nullptr);
}

// Composed as start-up composes it, over stand-ins of what the toolkit, the play flow, the
// placements, the map popups and the life cycle offer: the module offers the main map's view
// events, and a return to the foreground with the map on top runs the placement.
TEST(EnterForegroundCompositionTest, TheComposedModuleOffersTheViewEventsAndRunsThePlacementOnAReturn) {
    core::reflection::ScopedRegistry scoped;
    core::reflection::Registry& registry = scoped.Get();
    core::reflection::RegisterCoreReflectionTypes(registry);
    VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(registry);
    OmbrelUI::RegisterUIToolkitTypes(registry);
    VantrelModules::PuzzleCore::LevelPlaying::RegisterGameFlowCoreTypes(registry);
    placements::RegisterPlacementsTypes(registry);
    VantrelModules::ApplicationLifeCycle::RegisterCoreLifecycleTypes(registry);
    RegisterBootForegroundTypes(registry);
    engine::Engine engine;
    auto viewManager = std::make_shared<CountingViewManager>();
    auto runner = std::make_shared<HeldPlacementRunner>();
    auto lifeCycle = std::make_shared<RaisedLifeCycle>();
    auto objects = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
    auto& bootstrapper = *objects.automaticBootstrapper;
    bootstrapper.AddBuildResult(std::shared_ptr<OmbrelUI::IUIViewManager>(viewManager));
    bootstrapper.AddBuildResult(std::shared_ptr<lp::IPlayFlowEvents>(std::make_shared<FlowEvents>()));
    bootstrapper.AddBuildResult(std::shared_ptr<placements::IPlacementRunner>(runner));
    bootstrapper.AddBuildResult(std::shared_ptr<placements::IMapPopupManager>(std::make_shared<FlaggedPopupManager>()));
    bootstrapper.AddBuildResult(std::shared_ptr<VantrelModules::Foundation::IApplicationLifeCycleEvents>(lifeCycle));
    // The builder under test is the one composer type added here, so its constructor arguments
    // have to come from the results given above.
    objects.composerRepository->AddComposerTypes(
        std::vector<const core::reflection::TypeInfo*>{core::reflection::TypeOf<MainMapEnterForegroundHandlingSystemBuilder>()});
    auto results = bootstrapper.Boot();

    const core::reflection::Value* emitter = results->Find(core::reflection::TypeOf<VantrelModules::SagaCore::IMainMapViewEventEmitter>());
    // The entry may be found and still hold null, so both are checked.
    ASSERT_TRUE(emitter && !emitter->IsNull());
    // The map goes on top before the event is raised. With no top view the return would count as
    // covered, as the NoViewCountsAsCovered scenario shows, and the log would stay empty.
    viewManager->top = engine.CreateGameObject("map")->AddComponent<VantrelModules::SagaCore::MainMapView>();
    lifeCycle->foreground();
    EXPECT_EQ(runner->log, std::vector<std::string>{"non-breakable PreAnimateAvatar"});
    // The run just logged is never released, so it is ended here, before the runner and the engine
    // go out of scope.
    Fibers::FiberCtrl::TerminateAll();
}
