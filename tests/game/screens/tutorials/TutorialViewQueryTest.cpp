/*
 * Checks TutorialViewQuery and TutorialViewElementPath, the former against a view stack that the
 * test moves by hand. Pushes and pops on the fake manager raise the events that the query turns
 * into its own, and a flag decides whether views count as still. Waits run on a manual fiber, one
 * step per frame after the engine's, so a test can say in which frame a wait ends. UICamera's
 * input switch is static and counted, so the tests also check that a wait gives back the hold it
 * took and no other.
 */
#include "game/screens/tutorials/TutorialViewQuery.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace VantrelModules::ViewTutorials;
using OmbrelUI::IUIView;
using OmbrelUI::UICamera;

// A view stack the test pushes and pops; a pop leaves the stack before it is announced, as the
// view manager's does.
class StackViewManager : public OmbrelUI::IUIViewManager {
public:
    std::vector<IUIView*> stack;
    bool animating = false;

    // The view is on the stack before the event goes out, so a handler that asks for the top view
    // gets the new one.
    void Push(IUIView* view) {
        stack.push_back(view);
        push.Invoke(view);
    }
    void Pop() {
        IUIView* view = stack.back();
        stack.pop_back();
        pop.Invoke(view);
    }

    // These three share an event that is never raised here; only pushes and pops are announced.
    engine::EventView<IUIView*> ViewWillAppear() override { return other; }
    engine::EventView<IUIView*> ViewDidDisappear() override { return other; }
    engine::EventView<IUIView*> ViewWillDisappear() override { return other; }
    engine::EventView<IUIView*> OnViewStackPop() override { return pop; }
    engine::EventView<IUIView*> OnViewStackPush() override { return push; }
    bool AnyViewsAnimating() const override { return animating; }
    OmbrelUI::UICamera* FindCameraFromObjectLayer(int) const override { return nullptr; }
    IUIView* GetTopLayerView() const override { return stack.empty() ? nullptr : stack.back(); }
    void MoveLayerToTop(OmbrelUI::UIViewLayer&) override {}
    void MoveViewToTop(const IUIView&) override {}
    void MoveViewBelowOtherView(const IUIView&, const IUIView&) override {}
    OmbrelUI::UIViewLayer* ObtainLayer(OmbrelUI::UIView&) override { return nullptr; }

protected:
    bool ShowTemplateWith(std::shared_ptr<OmbrelUI::UIViewState>, const OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override { return false; }
    bool ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState>, OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override { return false; }
    bool ShowTypeWith(std::shared_ptr<OmbrelUI::UIViewState>, std::type_index, OmbrelUI::OptionalViewParameters) override { return false; }
    bool ShowNameWith(std::shared_ptr<OmbrelUI::UIViewState>, const std::string&, OmbrelUI::OptionalViewParameters) override { return false; }
    IUIView* FindViewWhere(const std::function<engine::Component*(const engine::GameObject&)>&) const override { return nullptr; }

private:
    engine::Event<IUIView*> push, pop, other;
};

class TutorialViewQueryTest : public ::testing::Test {
protected:
    // Releases holds one at a time, because one EnableInput undoes only one DisableInput and the
    // rest would carry over into the next test.
    ~TutorialViewQueryTest() override {
        while (UICamera::InputDisabled()) UICamera::EnableInput();
    }

    IUIView* View(const std::string& name) { return engine.CreateGameObject(name)->AddComponent<OmbrelUI::UIView>(); }
    // One frame: the engine's (input), then the fiber's step.
    void Frame() {
        // Input injected before the frame goes through the engine first, so the fiber can see it
        // in the same frame.
        engine.Step();
        fiber.Step();
    }

    engine::Engine engine;
    std::shared_ptr<StackViewManager> views = std::make_shared<StackViewManager>();
    TutorialViewQuery query{views};
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(TutorialViewQueryTest, StackChangesBecomeViewEventsAndAPopIsSeenAfterItsLayerLeft) {
    IUIView* map = View("MapView");
    IUIView* popup = View("LivesPopup");
    std::vector<std::string> log;
    auto created = query.OnViewCreated().Subscribe([&](IUIView* view) { log.push_back("created " + view->name()); });
    // The handler queries the stack while the pop is being announced. The suffix is logged only if
    // LivesPopup has already left and MapView is the top again.
    auto destroyed = query.OnViewDestroyed().Subscribe([&](IUIView* view) {
        log.push_back("destroyed " + view->name() + (query.IsViewNameOnTop("MapView") ? ", MapView on top" : ""));
    });
    views->Push(map);
    views->Push(popup);
    views->Pop();
    EXPECT_EQ(log, (std::vector<std::string>{"created MapView", "created LivesPopup", "destroyed LivesPopup, MapView on top"}));
}

TEST_F(TutorialViewQueryTest, AViewIsOnTopWhenTheTopmostNameContainsTheText) {
    // With nothing on the stack even the empty text fails, though it matches once a view is there,
    // as the last case below shows.
    EXPECT_FALSE(query.IsViewNameOnTop(""));
    EXPECT_FALSE(query.IsViewNameOnTop("MapView"));
    views->Push(View("MapView"));
    views->Push(View("MapViewEvents"));
    struct Case {
        const char* text;
        bool onTop;
    };
    // The name searched is the top one, MapViewEvents, and MapView matches as a part of it. The
    // search minds case, so mapview fails, and a text longer than the name cannot be contained in
    // it.
    for (const Case& c : {Case{"MapViewEvents", true}, Case{"MapView", true}, Case{"Events", true}, Case{"mapview", false},
                          Case{"MapViewEventsX", false}, Case{"", true}})
        EXPECT_EQ(query.IsViewNameOnTop(c.text), c.onTop) << c.text;
}

TEST_F(TutorialViewQueryTest, TheStepViewWaitEndsInItsFirstFrameWhenTheViewIsOnTopAndStill) {
    IUIView* map = View("MapView");
    views->Push(map);
    Fibers::EnumeratorResult<IUIView*> result(nullptr);
    fiber.Start(query.WaitForStepViewToShowOnTop("Map", result));
    Frame();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result.value(), map);
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(TutorialViewQueryTest, TheStepViewWaitWaitsForTheViewThenHoldsInputOffWhileViewsAnimate) {
    Fibers::EnumeratorResult<IUIView*> result(nullptr);
    fiber.Start(query.WaitForStepViewToShowOnTop("LevelStart", result));
    Frame();
    Frame();
    // While the view is absent the wait leaves input alone; it takes its hold only once the view
    // is on top and views are still animating.
    EXPECT_FALSE(fiber.IsTerminated());
    EXPECT_FALSE(UICamera::InputDisabled());

    IUIView* start = View("LevelStartView");
    // Set before the push, so the first frame that finds the view also finds it animating.
    views->animating = true;
    views->Push(start);
    Frame();
    EXPECT_FALSE(fiber.IsTerminated());
    EXPECT_TRUE(UICamera::InputDisabled());
    EXPECT_EQ(result.value(), nullptr);

    views->animating = false;
    Frame();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result.value(), start);
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(TutorialViewQueryTest, AWaitTerminatedWhileItHoldsInputOffGivesInputBack) {
    views->animating = true;
    views->Push(View("MapView"));
    Fibers::EnumeratorResult<IUIView*> result(nullptr);
    fiber.Start(query.WaitForStepViewToShowOnTop("MapView", result));
    Frame();
    ASSERT_TRUE(UICamera::InputDisabled());
    // The wait is cut off before its normal end, so the hold has to be released by the termination
    // itself.
    fiber.Terminate();
    EXPECT_FALSE(UICamera::InputDisabled());

    fiber.Start(query.WaitForAnyInput(true));
    Frame();
    ASSERT_TRUE(UICamera::InputDisabled());
    fiber.Terminate();
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(TutorialViewQueryTest, APressInTheFirstFrameCountsAndTheWaitEndsOneFrameLater) {
    for (bool ignoreInput : {false, true}) {
        UICamera::DisableInput();  // another holder's switch, which must stay in force
        // The press is noticed although UICamera's input is off, so the wait does not depend on
        // that switch.
        engine.input().PressMouseButton(0);
        fiber.Start(query.WaitForAnyInput(ignoreInput));
        Frame();
        EXPECT_FALSE(fiber.IsTerminated()) << ignoreInput;
        engine.input().ReleaseMouseButton(0);
        Frame();
        EXPECT_TRUE(fiber.IsTerminated()) << ignoreInput;
        // The outer hold exposes the count: with ignoreInput true it goes from 1 to 2 and back to
        // 1. One release too many would fail here, one too few would fail after the EnableInput
        // below.
        EXPECT_TRUE(UICamera::InputDisabled()) << ignoreInput;
        UICamera::EnableInput();
        EXPECT_FALSE(UICamera::InputDisabled()) << ignoreInput;
    }
}

TEST_F(TutorialViewQueryTest, WithoutInputTheWaitGoesOnAndATouchEndsIt) {
    fiber.Start(query.WaitForAnyInput(true));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(fiber.IsTerminated());
    EXPECT_TRUE(UICamera::InputDisabled());
    engine::Touch touch;
    touch.phase = engine::TouchPhase::Began;
    engine.input().AddTouch(touch);
    Frame();
    Frame();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(TutorialViewQueryTest, ElementPathsResolveAsChildPathsOrAsButtonFilters) {
    auto* root = engine.CreateGameObject("ShopView");
    IUIView* shop = root->AddComponent<OmbrelUI::UIView>();
    auto child = [&](engine::GameObject* parent, const std::string& name) {
        engine::GameObject* object = engine.CreateGameObject(name);
        object->transform()->SetParent(parent->transform(), false);
        return object;
    };
    engine::GameObject* panel = child(root, "Panel");
    engine::GameObject* buy = child(panel, "Buy");
    auto* buyButton = buy->AddComponent<OmbrelUI::UIButton>();
    auto* innerButton = child(buy, "Confirm")->AddComponent<OmbrelUI::UIButton>();
    // PanelBuyer begins with the text Panel but sits beside that object, which separates text
    // matching from real parentage.
    auto* lookalike = child(root, "PanelBuyer")->AddComponent<OmbrelUI::UIButton>();
    auto* other = child(root, "Close")->AddComponent<OmbrelUI::UIButton>();

    EXPECT_EQ(TutorialViewElementPath{"Panel/Buy"}.FindChild(*shop), buy);
    EXPECT_EQ(TutorialViewElementPath{"Panel/Nothing"}.FindChild(*shop), nullptr);
    // An empty path finds nothing; it does not stand for the view itself.
    EXPECT_EQ(TutorialViewElementPath{""}.FindChild(*shop), nullptr);

    // The quoted path holds the text of the element and of everything below it, and of lookalikes.
    std::vector<OmbrelUI::UIButton*> buttons = TutorialViewElementPath{"Panel/Buy"}.FilterButtons(*shop);
    auto has = [&](OmbrelUI::UIButton* b) { return std::find(buttons.begin(), buttons.end(), b) != buttons.end(); };
    EXPECT_TRUE(has(buyButton));
    EXPECT_TRUE(has(innerButton));
    EXPECT_FALSE(has(other));
    // PanelBuyer has no slash after Panel, so its path does not contain Panel/Buy.
    EXPECT_FALSE(has(lookalike));
    std::vector<OmbrelUI::UIButton*> loose = TutorialViewElementPath{"Panel"}.FilterButtons(*shop);
    EXPECT_EQ(loose.size(), 3u);  // Buy, Confirm and the lookalike "PanelBuyer"
    // Shop is only the start of a segment, yet it matches, because the path is compared as text
    // and not segment by segment.
    EXPECT_TRUE(TutorialViewElementPath{"Shop"}.MatchesHierarchyPath("\"ShopView/Close\""));
}

}  // namespace
