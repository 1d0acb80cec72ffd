// The screen modules composed as start-up composes them, over fakes of what other modules offer:
// the ready-made dip-to-black transition makes the one flow stack and full-screen manager, and the
// UI controller, the analytics decoration, the map music and the placements take those very ones.
#include "tests/ui/toolkit/views/ToolkitCompositionTest.h"

#include "core/bootstrap/BootstrapException.h"
#include "core/fibers/FiberCtrl.h"
#include "game/audio/client/AudioClientSystemBuilder.h"
#include "game/screens/flows/DipToBlackFullScreenTransition.h"
#include "game/screens/flows/GlentsUISystemBuilder.h"
#include "game/screens/flows/PuzzleCoreCommonSystemBuilders.h"
#include "game/screens/placements/PlacementSystemBuilder.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "ui/toolkit/views/OmbrelUISystemBuilder.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/analytics/IAppFocusChangeEvents.h"
#include "ui/viewframework/IViewPresentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace screen_composition_test {
namespace {

using core::reflection::TypeOf;
using toolkit_test::ToolkitCompositionTest;
using toolkit_test::ViewA;
using Fibers::Coroutine;
using TypeRef = const core::reflection::TypeInfo*;

// Answers with version 7, which the first test expects back as the ConfigVersion parameter.
// Configurations come back as empty values, Set drops what it is given, and the update event is
// never raised here.
class FixedConfiguration final : public VantrelModules::PuzzleGames::Configuration::IConfigurationManager {
public:
    int GetVersion() override { return 7; }
    VantrelModules::Foundation::EventView<> ConfigurationUpdated() override { return updated; }
    core::reflection::Value GetConfig(const core::reflection::TypeInfo*) override { return {}; }
    void Set(VantrelModules::Configuration::ConfigurationVersion, std::shared_ptr<VantrelModules::Configuration::IConfigurationTypeMap>) override {}
    engine::Event<> updated;
};

// Fills the place of the presentation the composition takes. Its wait ends at once, so nothing
// that waits for animating views is held up by it.
class NoPresentation final : public VantrelModules::ViewFramework::IViewPresentation {
public:
    void ShowView(VantrelModules::ViewFramework::IView&) override {}
    void CloseAndDestroyView(VantrelModules::ViewFramework::IView&, bool) override {}
    Coroutine WaitForAnimatingViews() override { co_return; }
};

// Stays on the stack until the test ends it.
class MapFlowStandIn final : public screens::IFlow {
public:
    Coroutine Run() override { return Wait(); }
    void OnExit() override {}

private:
    // Static, so the coroutine's frame holds no pointer to the flow object. The loop has no exit:
    // the flow leaves the stack only when it is terminated, which the fixture's destructor sees
    // to.
    static Coroutine Wait() {
        for (;;) co_yield nullptr;
    }
};

// Accepts the screen without delay. The ready flag is what ends the frame loop in the first test,
// so it must be set nowhere but in ScreenReady.
class Owner final : public screens::IFullScreenOwner {
public:
    Coroutine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override { ready = true; }
    bool ready = false;
};

class ScreenModulesCompositionTest : public ToolkitCompositionTest {
protected:
    // Hands the base the type registrations of every module in the composition, then gives the
    // bootstrapper the fakes and the builders. It adds no transition and does not boot: each test
    // decides on the first and calls Boot itself.
    ScreenModulesCompositionTest()
        : ToolkitCompositionTest([](core::reflection::Registry& r) {
              VantrelModules::PuzzleGames::Configuration::IConfigurationManager::Describe(r);
              VantrelModules::ViewFramework::RegisterViewFrameworkTypes(r);
              screens::RegisterScreenFlowsTypes(r);
              screens::RegisterPuzzleCoreCommonTypes(r);
              placements::RegisterPlacementsTypes(r);
              audio::RegisterAudioClientTypes(r);
          }) {
        auto& bootstrapper = *objects.automaticBootstrapper;
        // The recorder also stays in a member, so a test can log through it and read back the very
        // events the composed decoration has worked on.
        bootstrapper.AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalytics>(analytics));
        bootstrapper.AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalyticsContextProvider>(
            std::make_shared<VantrelModules::Analytics::FixedAnalyticsContextProvider>("master")));
        bootstrapper.AddBuildResult(std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager>(
            std::make_shared<FixedConfiguration>()));
        bootstrapper.AddBuildResult(std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation>(std::make_shared<NoPresentation>()));
        bootstrapper.AddBuildResult(VantrelModules::OmbrelUi::Analytics::EngineAppFocusChangeEvents::Create());
        bootstrapper.AddBuildResult(std::make_shared<VantrelModules::OmbrelUi::OmbrelUiInitializationData>(nullptr, false, 10, 0.75f));
        // Listed against their build order: the composition orders them by what they take.
        objects.composerRepository->AddComposerTypes(std::vector<TypeRef>{
            TypeOf<audio::MusicSystemBuilder>(), TypeOf<placements::PlacementSystemBuilder>(), TypeOf<screens::GlentsUISystemBuilder>(),
            TypeOf<screens::PuzzleCoreCommonAnalyticsSystemBuilder>(), TypeOf<screens::PuzzleCoreCommonSystemBuilder>(),
            TypeOf<VantrelModules::OmbrelUi::OmbrelUISystemBuilder>()});
    }
    // Ends flows that would run for ever, such as MapFlowStandIn, while the engine and the
    // composed objects are still there: this body runs before the members and the base are
    // destroyed. The pointer is still null when a test never got a stack, as when Boot throws.
    ~ScreenModulesCompositionTest() override {
        if (flowStack) flowStack->TerminateAll();
    }

    // Looks the result up under exactly T, so an interface is found only if something was stored
    // for that interface. Gives null when there is no entry, which lets the tests check for
    // presence with a plain truth test.
    template <class T> std::shared_ptr<T> Result(const std::shared_ptr<VantrelModules::Bootstrapping::BuildResultTable>& results) {
        const core::reflection::Value* found = results->Find(TypeOf<T>());
        return found ? found->As<std::shared_ptr<T>>() : nullptr;
    }
    // Position of a builder in the order the composition really used. A builder that is not in the
    // list gets the list's size, one past the last position.
    std::size_t BuiltAt(TypeRef builder) const {
        const auto order = objects.automaticBootstrapper->GetOrderAfterBuild();
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), builder) - order.begin());
    }

    // The initialiser runs after the base constructor but before the constructor body, which
    // already hands this recorder to the bootstrapper.
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<screens::IFlowStack> flowStack;
};

TEST_F(ScreenModulesCompositionTest, TheReadyMadeTransitionMakesTheOneFlowStackAndFullScreenManagerTheOtherModulesTake) {
    // Must come before Boot. This is the one build result the constructor leaves out, and the
    // other test shows that composition fails without it.
    objects.automaticBootstrapper->AddBuildResult(core::reflection::Value::From(std::make_shared<screens::DipToBlackFullScreenTransition>()));
    auto results = objects.automaticBootstrapper->Boot();

    flowStack = Result<screens::IFlowStack>(results);
    auto fullScreen = Result<screens::IFullScreenManager>(results);
    auto controller = Result<screens::IUIController>(results);
    ASSERT_TRUE(flowStack);
    ASSERT_TRUE(fullScreen);
    ASSERT_TRUE(controller);
    EXPECT_TRUE(Result<placements::IPlacementRunner>(results));
    EXPECT_TRUE(Result<placements::IPlacementRunnableRegistry>(results));
    EXPECT_TRUE(Result<placements::IPlacementBlockerRegistry>(results));
    // The common system was listed second to last and its takers before it, so finding them after
    // it proves that the order came from dependencies and not from the list.
    const std::size_t common = BuiltAt(TypeOf<screens::PuzzleCoreCommonSystemBuilder>());
    for (TypeRef taker : {TypeOf<screens::GlentsUISystemBuilder>(), TypeOf<screens::PuzzleCoreCommonAnalyticsSystemBuilder>(),
                          TypeOf<audio::MusicSystemBuilder>()})
        EXPECT_GT(BuiltAt(taker), common) << taker->fullName;

    // The decoration reads the very stack the common system made.
    flowStack->Push(std::make_shared<MapFlowStandIn>());
    // Gives the pushed flow frames to get going before the event is logged, since the event is
    // expected to name it as the current location.
    engine.StepFrames(2);
    // Logged straight on the recorder, not through some wrapper. The extra parameters checked
    // below can therefore be there only if the composed decoration reached this same object.
    analytics->LogEvent(VantrelModules::Analytics::ClientErrorEvent("Broken", "at here"));
    ASSERT_EQ(analytics->events.size(), 1u);
    // The location is the class name of the flow on the stack. The version comes from
    // FixedConfiguration and the context from the provider made with "master".
    EXPECT_EQ(analytics->events[0].Param("FlowLocation"), "MapFlowStandIn");
    EXPECT_EQ(analytics->events[0].Param("ConfigVersion"), "7");
    EXPECT_EQ(analytics->events[0].Param("Context"), "master");

    // A change of owner dips to black behind the view manager's front fill, and the composed
    // controller closes the shown view in its middle.
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    ASSERT_TRUE(manager);
    engine.Step();
    auto shown = manager->ShowView<ViewA>();
    ASSERT_TRUE(shown);
    engine.Step();
    auto owner = std::make_shared<Owner>();
    Fibers::FiberCtrl::Pool().Run(fullScreen->Push(owner), true);
    float darkest = 0.0f;
    // The limit of 120 frames turns a change that never finishes into a failed check on ready
    // instead of an endless loop.
    for (int frame = 0; frame < 120 && !owner->ready; ++frame) {
        engine.Step();
        // The fill rises and falls again during the change, so its value at the end says nothing.
        // Sampling after each step and keeping the largest value shows whether any frame was fully
        // black.
        darkest = std::max(darkest, controller->FrontFill());
    }
    EXPECT_TRUE(owner->ready);
    EXPECT_FLOAT_EQ(darkest, 1.0f);
    EXPECT_TRUE(shown->IsClosed());
}

// Boots with everything but the transition. FAIL returns from the test rather than throwing, so
// the handler below cannot swallow it, and an exception of another type passes the handler and
// fails the test too.
TEST_F(ScreenModulesCompositionTest, WithoutTheReadyMadeTransitionTheCompositionNamesItAsMissing) {
    try {
        objects.automaticBootstrapper->Boot();
        FAIL() << "the common system composed without a transition";
    } catch (const VantrelModules::Bootstrapping::BootstrapException& missing) {
        // Only the type's name has to appear in the message, so the wording around it may change.
        // The whole message is printed if the name is absent.
        EXPECT_NE(std::string(missing.what()).find("Glents.IFullScreenTransition"), std::string::npos) << missing.what();
    }
}

}  // namespace
}  // namespace screen_composition_test
