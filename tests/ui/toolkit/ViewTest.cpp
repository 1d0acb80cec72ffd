// View tests: sizing to the screen, the first result winning, the view's animators, hooks by name and the layer animation it uses.
#include "ViewTestSupport.h"

#include "core/fibers/Fiber.h"
#include "ui/toolkit/views/UIViewLayerAnimation.h"

#include <gmock/gmock.h>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using OmbrelUI::UIView;

// Counts its runs per class; the runs last `frames` steps.
int& AnimatorRuns() {
    // One static for the whole program, so both animator classes add to the same count. Tests must
    // set it to 0 before measuring.
    static int runs = 0;
    return runs;
}
// Each value of Multiple gives a class of its own, so a view can tell the animators of which it
// may run just one from those it may run side by side.
template <bool Multiple>
class CountingAnimator : public OmbrelUI::UIViewAnimator {
public:
    Fibers::Coroutine AnimateIn() override { return Run(); }
    Fibers::Coroutine AnimateOut() override { return Run(); }
    bool SupportsMultiplePerView() const override { return Multiple; }

private:
    // The count goes up inside the coroutine's body, so merely creating an animation isn't
    // counted. The single yield makes a run end one step after it began.
    static Fibers::Coroutine Run() {
        ++AnimatorRuns();
        co_yield nullptr;
    }
};
using SingleAnimator = CountingAnimator<false>;
using MultiAnimator = CountingAnimator<true>;

class ViewTest : public ViewsTest {
protected:
    // Builds a view directly on an object, without the manager. The element has its size before
    // ViewA is added, and the view later reports that size as its original one.
    UIView* MakeView(engine::Vector2 size) {
        engine::GameObject* go = Make("View");
        go->AddComponent<OmbrelUI::UIElement>()->SetSize(size);
        return go->AddComponent<ViewA>();
    }
    // Steps `coroutine` on a manual fiber to its end; the number of steps it took.
    int RunToEnd(Fibers::Coroutine coroutine) {
        // A manual fiber moves only when stepped here, so frames of the engine can't disturb the
        // count.
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(coroutine));
        int steps = 0;
        while (fiber.Step()) ++steps;
        // The last Step returns false but did run the end of the coroutine, hence the + 1. A
        // coroutine without yields gives 1.
        return steps + 1;
    }
};

TEST_F(ViewTest, SizesForTheScreen) {
    struct Case {
        const char* name;
        engine::Vector2 screen;
        bool fixedWidth;
        bool fillToAspect;
        float maxWidth;
        engine::Vector2 expected;
    };
    // By default the view grows on one side: at aspect 0.75 the width becomes 960 * 0.75 = 720. A
    // cap of 700 then sets the height to 700 / 0.75 = 933.33, and 0 means no cap. Filling shrinks
    // one side instead, to 640 / 0.75 = 853.33 high or 960 * 0.5 = 480 wide.
    const Case cases[] = {
        {"taller screen grows the height", {500, 1000}, false, false, 0, {640, 1280}},
        {"wider screen grows the width", {750, 1000}, false, false, 0, {720, 960}},
        {"capped width", {750, 1000}, false, false, 700, {700, 933.3333f}},
        {"cap above the width", {750, 1000}, false, false, 800, {720, 960}},
        {"fixed width", {750, 1000}, true, false, 0, {640, 853.3333f}},
        {"fill to a wider aspect", {750, 1000}, false, true, 0, {640, 853.3333f}},
        {"fill to a taller aspect", {500, 1000}, false, true, 0, {480, 960}},
        {"no height keeps the template", {500, 0}, false, false, 0, {640, 960}},
    };
    UIView* view = MakeView({640, 960});
    for (const Case& c : cases) {
        // One view serves all the cases, so every setting is written each time and none carries
        // over from the case before.
        view->useFixedWidth = c.fixedWidth;
        view->fillToAspect = c.fillToAspect;
        view->maxAjustedWidth = c.maxWidth;
        engine::Vector2 size = view->CalculateViewSizeForScreen(c.screen);
        EXPECT_NEAR(size.x, c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(size.y, c.expected.y, 1e-3) << c.name;
    }
}

TEST_F(ViewTest, TheFirstResultWinsAndAnEmptyCloseIsNoResult) {
    UIView* view = MakeView({640, 960});
    EXPECT_EQ(view->OriginalSize(), engine::Vector2(640, 960));
    int closes = 0;
    const engine::Subscription onOnClosed = view->OnClosed().Subscribe([&] { ++closes; });
    // An empty close raises OnClosed but records nothing, so IsClosing stays false and a later
    // close can still bring the result.
    view->Close();
    EXPECT_FALSE(view->IsClosing());
    EXPECT_EQ(closes, 1);
    view->Close(std::any(1));
    view->Close(std::any(2));
    EXPECT_TRUE(view->IsClosing());
    EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 1);
    // Three closes gave two events: the one with the second value is ignored entirely.
    EXPECT_EQ(closes, 2);
    // Loading from the pool starts a new showing, so the old result is cleared along with the old
    // parameters.
    view->LoadedFromPool({std::any(3)});
    EXPECT_FALSE(view->IsClosing());
    EXPECT_EQ(OmbrelUI::ViewParameter<int>(view->Parameters(), 0), 3);
    // A missing index and a wrong type both give an empty optional, so callers needn't check the
    // count first.
    EXPECT_EQ(OmbrelUI::ViewParameter<int>(view->Parameters(), 1), std::nullopt);
    EXPECT_EQ(OmbrelUI::ViewParameter<std::string>(view->Parameters(), 0), std::nullopt);
}

// Of the two single animators only one runs, both multiple ones run, and the one on the inactive
// child is left out: 1 + 2 = 3.
TEST_F(ViewTest, AnimatorsRunSideBySideWithOneOfEachSingleClass) {
    UIView* view = MakeView({640, 960});
    engine::GameObject* child = Make("Child", view->gameObject());
    view->gameObject()->AddComponent<SingleAnimator>();
    child->AddComponent<SingleAnimator>();
    view->gameObject()->AddComponent<MultiAnimator>();
    child->AddComponent<MultiAnimator>();
    engine::GameObject* hidden = Make("Hidden", view->gameObject());
    hidden->AddComponent<MultiAnimator>();
    hidden->SetActive(false);

    AnimatorRuns() = 0;
    // All three run in the first step and end in the next; the parallel runner yields once more.
    EXPECT_EQ(RunToEnd(view->AnimateIn()), 3);
    EXPECT_EQ(AnimatorRuns(), 3);
    AnimatorRuns() = 0;
    RunToEnd(view->AnimateOut());
    EXPECT_EQ(AnimatorRuns(), 3);
    // A view without animators ends in its first step and adds no frame of waiting.
    EXPECT_EQ(RunToEnd(MakeView({1, 1})->AnimateIn()), 1);
}

TEST_F(ViewTest, HooksReachChildrenByNameButScreenSizeOnlyTheViewsObject) {
    AddTemplate("ViewA", "{}", R"([{"name": "Child", "components": [{"class": "HookChild"}]}])");
    UseViewTable({"ViewA"});
    auto state = manager->ShowView<ViewA>();
    // The child gets the hook right after the view and before the next hook goes out.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewLoad", "ViewA:ViewWillAppear", "Child:ViewWillAppear", "ViewA:ViewGotFocus"));
    engine.screen().SetResolution(600, 960);
    engine.Step();
    // The child is silent on the new size, which goes only to the view's own object.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewDidAppear", "ViewA:ScreenSizeChanged"));
    // GetViewComponent searches the view's own object and not its children, where HookChild sits.
    EXPECT_EQ(state->View()->GetViewComponent<HookChild>(), nullptr);
    EXPECT_NE(state->View()->GetViewComponent<OmbrelUI::UIElement>(), nullptr);
    EXPECT_NE(static_cast<UIView*>(state->View())->ViewCamera(), nullptr);
    manager->CloseAll();
    // The camera belongs to the layer, so a view has one only while it is shown.
    EXPECT_EQ(static_cast<UIView*>(state->View())->ViewCamera(), nullptr);
}

TEST_F(ViewTest, LayerAnimationComesFromTheSettingsOrTheOverride) {
    UIView* view = MakeView({640, 960});
    EXPECT_EQ(view->GetViewLayerAnimation(), nullptr);
    // The settings name the animation by a resource path, which is looked up under this folder.
    engine.application().dataPath = std::string(BUBBLES_FIXTURES_DIR) + "/ui/toolkit/views";
    auto settings = std::make_shared<OmbrelUI::UIProjectSettings>();
    settings->defaultLayerAnimationPath = "LayerAnimations/Scale";
    OmbrelUI::UIProjectSettings::SetInstance(settings);
    // The default is read from its resource path on first use, then kept.
    auto first = view->GetViewLayerAnimation();
    EXPECT_NE(dynamic_cast<OmbrelUI::ViewLayerScaleAnimation*>(first.get()), nullptr);
    // The same pointer comes back, so the asset isn't loaded again on each call.
    EXPECT_EQ(view->GetViewLayerAnimation(), first);
    view->SetUseDefaultViewAnimator(false);
    // With the default switched off and no override set, the view has no layer animation, even
    // though the settings still provide one.
    EXPECT_EQ(view->GetViewLayerAnimation(), nullptr);
    auto slide = std::make_shared<OmbrelUI::ViewLayerSlideInAnimation>();
    view->SetOverrideLayerAnimation(slide);
    EXPECT_EQ(view->GetViewLayerAnimation(), slide);
}

TEST_F(ViewTest, FullTypeNamesForTheViewTable) {
    // The view table uses registered names, which don't follow the C++ namespace: ViewA lives in
    // toolkit_test but is listed under "Tests".
    EXPECT_EQ(OmbrelUI::UIViewTypeNames::FullTypeName(typeid(ViewA)), "Tests.ViewA");
    EXPECT_EQ(OmbrelUI::UIViewTypeNames::FullTypeName(typeid(OmbrelUI::UIView)), "OmbrelUI.UIView");
}

}  // namespace
}  // namespace toolkit_test
