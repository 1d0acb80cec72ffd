// A tutorial step over a real view manager: the overlay view is shown as a view of its own, the
// dark overlay sits just above the step view's camera, and the overlay view is popped by the end.
#include "game/screens/tutorials/MaskOverlayExtensions.h"
#include "game/screens/tutorials/TutorialElements.h"
#include "game/screens/tutorials/TutorialStepContent.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

namespace {

using namespace VantrelModules::ViewTutorials;
using OmbrelUI::IUIView;

// Runs a tutorial step through a real manager, engine and controller, with the step's run on a
// fiber that the test steps by hand. Members are destroyed in reverse order, so the fiber goes
// first, while the controller, overlay and query it works with still exist; keep it declared last.
class TutorialStepOnViewsTest : public toolkit_test::ViewsTest {
protected:
    TutorialStepOnViewsTest() {
        AddTemplate("ViewA", "{}", R"([{"name": "Play", "components": [{"class": "UIElement", "fields": {"mSize": [100, 40]}},
            {"class": "UIButton"}]}])");
        UseViewTable({"ViewA"});
        RegisterScreenTutorialsComponents(engine.registry());
        engine.RegisterTemplate("Content", *engine::AssetValue::Parse(R"({"name": "Content", "components": [
            {"class": "TutorialCompleteStepOnAnyPress"}, {"class": "TutorialStepContent"}]})"));
    }
    // Input switching is static and counted, so a test that stops at a failed ASSERT in mid-step
    // could leave holds behind for the next test. The loop releases them one by one until none is
    // left.
    ~TutorialStepOnViewsTest() override {
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }
    void Frame() {
        engine.Step();
        fiber.Step();
    }
    // Gives null for a view that has no layer instead of dereferencing it.
    engine::Camera* CameraOf(const IUIView* view) const {
        OmbrelUI::UIViewLayer* layer = LayerOf(view);
        return layer ? layer->ViewCamera.Get() : nullptr;
    }

    core::reflection::Registry types;
    // The manager belongs to the engine's run; the query only borrows it.
    TutorialViewQuery query{std::shared_ptr<OmbrelUI::IUIViewManager>(manager, [](OmbrelUI::IUIViewManager*) {})};
    TutorialStepContentOverlay overlay{query};
    TutorialStepContentLoaderFactory loaders{overlay};
    TutorialDataProviderRegistry dataProviders{types};
    TutorialStepContentController controller{query, loaders, dataProviders};
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(TutorialStepOnViewsTest, SetDepthAboveViewPutsTheOverlayJustAboveTheViewsCamera) {
    auto shown = manager->ShowView<toolkit_test::ViewA>();
    Frames(3);
    auto* view = dynamic_cast<OmbrelUI::UIView*>(shown->View());
    ASSERT_NE(view, nullptr);
    engine::Camera* camera = CameraOf(view);
    ASSERT_NE(camera, nullptr);
    Vantrel::MaskOverlay mask;
    mask.Initialize(manager);
    Vantrel::MaskOverlayExtensions::SetDepthAboveView(mask, *manager, *view);
    EXPECT_FLOAT_EQ(mask.Depth(), camera->depth + 0.05f);

    // A view the manager does not hold leaves the depth as it was.
    engine::GameObject* loose = engine.CreateGameObject("Loose");
    auto* looseView = loose->AddComponent<OmbrelUI::UIView>();
    // A known value is set first so that an unwanted write shows: the depth must still be 1.0
    // after the call, not some camera's depth plus 0.05.
    mask.SetDepth(1.0f);
    Vantrel::MaskOverlayExtensions::SetDepthAboveView(mask, *manager, *looseView);
    EXPECT_FLOAT_EQ(mask.Depth(), 1.0f);
}

TEST_F(TutorialStepOnViewsTest, AStepShowsItsOverlayViewAboveTheStepViewAndThePopIsAwaited) {
    auto shown = manager->ShowView<toolkit_test::ViewA>();
    IUIView* stepView = shown->View();
    auto step = std::make_shared<TutorialStep>();
    step->viewName = "ViewA";
    step->tutorialStepContentName = "Content";
    fiber.Start(controller.Run(step));
    // Waits up to 60 frames for the content and stops at the first frame that has it. The bound
    // turns a stuck step into a failed assertion below, not an endless loop.
    for (int i = 0; i < 60 && !engine.Find("Content"); ++i) Frame();
    engine::GameObject* content = engine.Find("Content");
    ASSERT_NE(content, nullptr);

    IUIView* overlayView = overlay.OverlayView();
    ASSERT_NE(overlayView, nullptr);
    Frames(2);
    EXPECT_EQ(manager->GetTopLayerView(), overlayView);
    EXPECT_NE(overlayView->gameObject()->layer(), stepView->gameObject()->layer());
    EXPECT_EQ(content->layer(), overlayView->gameObject()->layer());
    ASSERT_NE(CameraOf(stepView), nullptr);
    EXPECT_FLOAT_EQ(overlay.Overlay().Depth(), CameraOf(stepView)->depth + 0.05f);
    // With the step view's camera at depth 2, say, the dark overlay is at 2.05, and the overlay
    // view's camera must be above that.
    EXPECT_GT(CameraOf(overlayView)->depth, overlay.Overlay().Depth());  // the content is not dimmed
    OmbrelUI::UIButton* play = stepView->gameObject()->GetComponentInChildren<OmbrelUI::UIButton>(true);
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(play->enabled());

    // The content carries TutorialCompleteStepOnAnyPress, so a single key tap is enough to finish
    // the step.
    engine.input().TapKey(engine::KeyCode::Space);
    for (int i = 0; i < 120 && !fiber.IsTerminated(); ++i) Frame();
    EXPECT_TRUE(fiber.IsTerminated());
    // Checked with no extra frame after the fiber ends: the overlay view must already be off the
    // top by then, which shows that the run waited for the pop.
    EXPECT_EQ(manager->GetTopLayerView(), stepView);
    EXPECT_TRUE(play->enabled());
    EXPECT_EQ(engine.Find("Content"), nullptr);
}

}  // namespace
