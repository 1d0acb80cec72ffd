// Overlays: one view on the layer of its last user, moved back as users release it, released with the last one.
#include "tests/ui/toolkit/ViewTestSupport.h"

#include <gmock/gmock.h>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using OmbrelUI::IUIView;

// Stands in for the coin counter.
class TestOverlay : public LoggingView {};

// ViewA and ViewB act as users of one shared TestOverlay. The tests follow it through its layer
// number, its parent and scale, the hook log, and the used count of its pool, which is 0 once the
// overlay has been released.
class OverlayTest : public ViewsTest {
protected:
    OverlayTest() {
        OmbrelUI::RegisterView<TestOverlay>(engine.registry(), "TestOverlay", "Tests.TestOverlay");
        AddTemplate("ViewA");
        AddSizedTemplate("ViewB", 320, 480);  // its camera shows half as much of the world
        AddTemplate("TestOverlay");
        UseViewTable({"ViewA", "ViewB", "TestOverlay"});
    }
    // Builds the template as JSON text around the class name and size. The name goes in unescaped
    // and the parse result is dereferenced unchecked, so className must not hold quotes or
    // backslashes.
    void AddSizedTemplate(const std::string& className, int width, int height) {
        const std::string text = R"({"name": ")" + className + R"(", "components": [
            {"class": "UIElement", "fields": {"mSize": [)" + std::to_string(width) + "," + std::to_string(height) + R"(]}},
            {"class": ")" + className + R"(", "fields": {}}]})";
        engine.RegisterTemplate("Views/" + className, *engine::AssetValue::Parse(text));
    }
    int LayerNumberOf(const IUIView* view) const { return view->gameObject()->layer(); }
    OmbrelUI::UIViewManager::ViewPool* OverlayPool() const { return manager->GetPool(typeid(TestOverlay)); }
};

TEST_F(OverlayTest, TheOverlaySitsOnItsLastUserMovesBackAndGoesWithTheFirst) {
    auto a = manager->ShowView<ViewA>();
    auto b = manager->ShowView<ViewB>();
    Frames(2);
    TakeLog();

    auto* onA = static_cast<OmbrelUI::UIView*>(a->View())->ObtainOverlay<TestOverlay>();
    ASSERT_TRUE(onA);
    // The overlay appears fully within the call, without a frame, and there is no ViewGotFocus
    // among its hooks, nor a ViewLostFocus for the view below.
    EXPECT_THAT(TakeLog(), ElementsAre("TestOverlay:ViewLoad", "TestOverlay:ViewWillAppear", "TestOverlay:ViewDidAppear"));
    EXPECT_EQ(LayerNumberOf(onA), 20);
    EXPECT_EQ(onA->transform()->localScale().x, 1.0f);

    // The second user gets the same instance, moved to its own layer. No hook runs for the move,
    // so an overlay isn't told that its user has changed.
    auto* onB = manager->ObtainOverlay<TestOverlay>(*b->View());
    EXPECT_EQ(onB, onA);
    EXPECT_THAT(TakeLog(), ElementsAre());
    EXPECT_EQ(LayerNumberOf(onB), 21);
    EXPECT_EQ(onB->transform()->parent(), LayerOf(b->View())->transform());
    // The ratio of the top user's camera size (240) to the bottom one's (480).
    EXPECT_EQ(onB->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 1.0f));
    // Only the scale does the fitting; the element keeps its own size. Scaled by 0.5, its 640 x
    // 960 covers the 320 x 480 of ViewB.
    EXPECT_EQ(onB->GetElementSize(), engine::Vector2(640.0f, 960.0f));
    EXPECT_EQ(manager->FindOverlay<TestOverlay>(), onA);

    // ViewB never releases the overlay itself. Closing it is enough to hand the overlay back to
    // ViewA, with the layer, parent and scale it had before.
    b->View()->Close(std::any());
    Frames(2);
    EXPECT_EQ(LayerNumberOf(onA), 20);
    EXPECT_EQ(onA->transform()->parent(), LayerOf(a->View())->transform());
    EXPECT_EQ(onA->transform()->localScale().x, 1.0f);
    EXPECT_EQ(onA->GetElementSize(), engine::Vector2(640.0f, 960.0f));
    EXPECT_EQ(manager->FindOverlay<TestOverlay>(), onA);
    TakeLog();

    a->View()->Close(std::any());
    Frames(2);
    // The overlay is taken down between ViewA's ViewDidDisappear and its ViewUnload, so its last
    // user is still loaded while the overlay's own hooks run.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewWillDisappear", "ViewA:ViewLostFocus", "ViewA:ViewDidDisappear", "TestOverlay:ViewWillDisappear", "TestOverlay:ViewDidDisappear",
                                       "TestOverlay:ViewUnload", "ViewA:ViewUnload"));
    EXPECT_EQ(manager->FindOverlay<TestOverlay>(), nullptr);
    EXPECT_EQ(OverlayPool()->UsedCount(), 0);
}

// The lower user's own release in its ViewDidDisappear removes the top user from the list.
TEST_F(OverlayTest, WhenTheLowerUserReleasesFirstTheOverlayGoesWithIt) {
    auto a = manager->ShowView<ViewA>();
    auto b = manager->ShowView<ViewB>();
    Frames(2);
    // The order matters: ViewA obtains first and is the lower user, ViewB the upper one that holds
    // the overlay on its layer.
    manager->ObtainOverlay<TestOverlay>(*a->View());
    manager->ObtainOverlay<TestOverlay>(*b->View());
    HookAction() = [](LoggingView& view, const std::string& hook) {
        if (view.name() == "ViewA" && hook == "ViewDidDisappear") view.ReleaseOverlay<TestOverlay>();
    };
    TakeLog();

    a->View()->Close(std::any());
    Frames(2);
    EXPECT_EQ(manager->FindOverlay<TestOverlay>(), nullptr);
    EXPECT_EQ(OverlayPool()->UsedCount(), 0);
    EXPECT_EQ(manager->StackCount(), 1);
    // ViewB is still open and on top, but without the overlay it had obtained. Code that keeps the
    // pointer from ObtainOverlay has to expect this.
    EXPECT_EQ(manager->GetTopLayerView(), b->View());
    EXPECT_TRUE(LayerOf(b->View())->GetComponentsInChildren<TestOverlay>(true).empty());
}

TEST_F(OverlayTest, ObtainingForAViewOffTheStackOrAClassWithoutTemplateGivesNone) {
    auto a = manager->ShowView<ViewA>();
    // GetView makes the view available without putting it on the stack; the count at the end is
    // still 1.
    auto* offStack = manager->GetView<ViewB>();
    ASSERT_TRUE(offStack);
    EXPECT_EQ(manager->ObtainOverlay<TestOverlay>(*offStack), nullptr);
    // ViewC is neither in the view table nor given a template by this fixture, so there is nothing
    // to build an overlay from.
    EXPECT_EQ(manager->ObtainOverlay<ViewC>(*a->View()), nullptr);
    EXPECT_EQ(manager->FindOverlay<TestOverlay>(), nullptr);
    manager->ReleaseOverlay<TestOverlay>();  // nothing to release
    EXPECT_EQ(manager->StackCount(), 1);
}

TEST_F(OverlayTest, AScreenChangeRefitsTheOverlayAndTellsIt) {
    auto a = manager->ShowView<ViewA>();
    manager->ObtainOverlay<TestOverlay>(*a->View());
    TakeLog();
    engine.screen().SetResolution(640, 1280);
    engine.Step();
    // Contains and not ElementsAre, because other hooks may be logged for the same screen change.
    EXPECT_THAT(TakeLog(), ::testing::Contains("TestOverlay:ScreenSizeChanged"));
}

}  // namespace
}  // namespace toolkit_test
