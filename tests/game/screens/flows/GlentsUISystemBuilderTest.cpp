// The UI controller composed as start-up composes it: over the toolkit's view manager and the
// full-screen manager, offered to later builders as IUIController.
#include "game/screens/flows/GlentsUISystemBuilder.h"

#include "tests/ui/toolkit/views/ToolkitCompositionTest.h"

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BootstrapException.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/storage/AssetJson.h"
#include "game/screens/flows/FullScreenManager.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "ui/toolkit/RegisterUIToolkitTypes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/SharedComponent.h"
#include "ui/toolkit/views/OmbrelUISystemBuilder.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/analytics/IAppFocusChangeEvents.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace toolkit_test {
namespace {

using core::reflection::TypeOf;
using Fibers::Coroutine;

// One test boots the UI system through the automatic bootstrapper from build results made by hand,
// opens a view and checks that a full-screen push closes it. The other uses the builder directly,
// for the name of its system type and its errors on missing managers. The transition and the owner
// do nothing and never yield, so they add no waiting of their own to a change.
class NoTransition final : public screens::IFullScreenTransition {
public:
    Coroutine TransitionOut() override { co_return; }
    Coroutine TransitionIn() override { co_return; }
    void FullyOut() override {}
};

class Owner final : public screens::IFullScreenOwner {
public:
    Coroutine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};

class GlentsUISystemBuilderTest : public ToolkitCompositionTest {
protected:
    GlentsUISystemBuilderTest() : ToolkitCompositionTest(screens::RegisterScreenFlowsTypes) {}
};

TEST_F(GlentsUISystemBuilderTest, TheComposedControllerClosesEveryViewInTheMiddleOfAChange) {
    // Kept in a local so the test can later push on the very manager that was handed to the
    // composition.
    auto fullScreen = std::make_shared<screens::FullScreenManager>(std::make_shared<NoTransition>());
    objects.automaticBootstrapper->AddBuildResult(std::make_shared<VantrelModules::Analytics::RecordingAnalytics>());
    objects.automaticBootstrapper->AddBuildResult(VantrelModules::OmbrelUi::Analytics::EngineAppFocusChangeEvents::Create());
    objects.automaticBootstrapper->AddBuildResult(
        std::make_shared<VantrelModules::OmbrelUi::OmbrelUiInitializationData>(nullptr, false, 10, 0.75f));
    // Converted first, so the bootstrapper is given a pointer to the interface and not to the
    // concrete manager.
    objects.automaticBootstrapper->AddBuildResult(std::shared_ptr<screens::IFullScreenManager>(fullScreen));
    // Listed before the toolkit's builder: the composition orders them by what they need.
    const std::vector<const core::reflection::TypeInfo*> composers{TypeOf<screens::GlentsUISystemBuilder>(),
                                                                   TypeOf<VantrelModules::OmbrelUi::OmbrelUISystemBuilder>()};
    objects.composerRepository->AddComposerTypes(composers);
    // Comes after the results and composer types have been added, because the boot composes from
    // them.
    auto results = objects.automaticBootstrapper->Boot();

    auto found = results->Find(TypeOf<screens::IUIController>());
    // An ASSERT, since the following lines dereference what was found.
    ASSERT_TRUE(found);
    auto controller = found->As<std::shared_ptr<screens::IUIController>>();
    ASSERT_TRUE(controller);
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    ASSERT_TRUE(manager);
    engine.Step();
    auto shown = manager->ShowView<ViewA>();
    ASSERT_TRUE(shown);
    engine.Step();
    // Shows that the view is open and known to the controller before the change, so that its being
    // closed below means something.
    EXPECT_EQ(controller->TopView(), shown->View());

    // Nothing in the test closes the view itself. Pushing an owner is the one act between the
    // check above and the one below.
    Fibers::FiberCtrl::Pool().Run(fullScreen->Push(std::make_shared<Owner>()), true);
    // Gives the fiber frames in which to carry the change through.
    engine.StepFrames(3);
    EXPECT_TRUE(shown->IsClosed());
}

TEST_F(GlentsUISystemBuilderTest, TheBuilderNamesItsSystemAndRefusesMissingManagers) {
    // Null managers are accepted by the constructor and by GetSystemType. The refusal comes from
    // Build.
    EXPECT_EQ(screens::GlentsUISystemBuilder(nullptr, nullptr).GetSystemType()->fullName, "Glents.GlentsUISystem");
    auto fullScreen = std::make_shared<screens::FullScreenManager>(std::make_shared<NoTransition>());
    // Just the view manager is missing here, and just the full-screen manager in the last check,
    // so each refusal is shown by itself.
    EXPECT_THROW(screens::GlentsUISystemBuilder(nullptr, fullScreen).Build(), std::invalid_argument);
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
    EXPECT_THROW(screens::GlentsUISystemBuilder(OmbrelUI::SharedComponent(manager), nullptr).Build(), std::invalid_argument);
}

}  // namespace
}  // namespace toolkit_test
