// The hard levels' shipped views: each template makes a view that the controller shows and that
// its dismiss button closes, which ends the controller's run.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "engine/rendering/RenderingRegistration.h"
#include "game/progression/liveops/RegisterProgressionLiveopsTypes.h"
#include "game/progression/liveops/hardlevels/HardLevelsViews.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

using namespace VantrelModules::HardLevels;

namespace {

// The four view templates of the hard levels are loaded from the game's data and run through their
// controller. The controller's coroutine presents the view and then waits, the dismiss button
// starts the closing, and the next step of the coroutine ends. The fiber and the engine are
// stepped by hand, so a test decides when each side moves. The component types must be registered
// before a template is created.
class HardLevelsViewsTest : public toolkit_test::ViewsTest {
protected:
    HardLevelsViewsTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine.registry());
        widgets::LifecycleBroadcasting::ResetEvents();
        widgets::RegisterGameWidgetsComponents(engine.registry());
        VantrelModules::PuzzleGame::RegisterProgressionLiveopsComponents(engine.registry());
        // The view manager belongs to the base fixture. The empty deleter gives the controller the
        // shared pointer it expects without taking ownership, which would otherwise delete the
        // manager a second time.
        presenter = std::shared_ptr<OmbrelUI::IViewPresenter>(manager, [](auto*) {});
    }
    ~HardLevelsViewsTest() override {
        // Views left open by a failed check are closed, and one engine step lets that take effect
        // while the fixture still exists.
        manager->CloseAll();
        engine.Step();
        widgets::LifecycleBroadcasting::ResetEvents();
    }

    std::shared_ptr<OmbrelUI::IViewPresenter> presenter;
    std::shared_ptr<AssetModel> assets = std::make_shared<AssetModel>();
};

TEST_F(HardLevelsViewsTest, EachShippedViewShowsUntilDismissed) {
    using Create = std::shared_ptr<IHardLevelsView> (AssetModel::*)();
    for (Create create : {&AssetModel::CreateHardLevelsStartedView, &AssetModel::CreateHardLevelsReminderView,
                          &AssetModel::CreateHardLevelsCompletedView, &AssetModel::CreateHardLevelsExpiredView}) {
        std::shared_ptr<IHardLevelsView> view = ((*assets).*create)();
        ASSERT_NE(view, nullptr);
        auto* shipped = dynamic_cast<HardLevelsView*>(view->AsUIView());
        ASSERT_NE(shipped, nullptr);
        auto controller = std::make_shared<HardLevelsViewController>(view, presenter);
        Fibers::Fiber fiber(controller->Run(), Fibers::FiberBucket::Manual);
        // The fiber moves first in each frame, so the view it presents is seen by the engine step
        // that follows. Five rounds show that it keeps waiting.
        for (int frame = 0; frame < 5; ++frame) {
            fiber.Step();
            engine.Step();
        }
        EXPECT_FALSE(fiber.IsTerminated()) << "waits for the player";
        EXPECT_NE(LayerOf(shipped), nullptr) << "shown";

        shipped->DismissButton();
        fiber.Step();
        // The run ends as soon as closing has begun; it does not wait for the view to disappear.
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_TRUE(shipped->IsClosing());
        // These frames let the closing view finish before the next one is shown by the same
        // manager.
        Frames(30);
    }
}

TEST_F(HardLevelsViewsTest, AControllerWithoutAViewEndsAtOnce) {
    auto controller = std::make_shared<HardLevelsViewController>(nullptr, presenter);
    Fibers::Fiber fiber(controller->Run(), Fibers::FiberBucket::Manual);
    // A missing view is not an error: the first step already ends the run, so whoever waits for it
    // is not held up.
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
}

}  // namespace
