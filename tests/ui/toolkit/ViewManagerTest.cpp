// View manager tests: layers and cameras of stacked views, the order of the hooks, results, pools, closing all, moving views and the screen watch.
#include "ViewTestSupport.h"

#include "core/fibers/FiberCtrl.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "engine/scene/TemplateAssets.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/views/UIViewLayerAnimation.h"

#include <gmock/gmock.h>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using OmbrelUI::IUIView;
using OmbrelUI::UIView;
using OmbrelUI::UIViewLayer;
using OmbrelUI::ViewParameters;

// The tests read the hook log through TakeLog, which empties it, so each expectation covers only
// the hooks sent since the previous call. Lists are compared with ElementsAre, so an extra,
// missing or reordered hook fails the test.
class ViewManagerTest : public ViewsTest {};

// Follows two stacked views from showing to close. The second view takes the next layer number,
// and that one number then shows up as its camera's depth, its culling mask, its event mask and
// its object's layer.
TEST_F(ViewManagerTest, TwoViewsGetLayers20And21WithTheirCamerasAndHooksInOrder) {
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}});
    auto a = manager->ShowView<ViewA>(ViewParameters{std::string("first")});
    ASSERT_TRUE(a);
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewLoad", "ViewA:ViewWillAppear", "ViewA:ViewGotFocus"));
    // ViewDidAppear comes with a frame, not with the show. Without this step it would still be
    // pending when ViewB is shown and would turn up in a later list.
    engine.Step();
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewDidAppear"));

    auto b = manager->ShowView<ViewB>();
    ASSERT_TRUE(b);
    // The old top view loses focus after the new view has loaded but before it is told that it
    // will appear, so at no point do two views hold focus.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewB:ViewLoad", "ViewA:ViewLostFocus", "ViewB:ViewWillAppear", "ViewB:ViewGotFocus"));

    UIViewLayer* layerA = LayerOf(a->View());
    UIViewLayer* layerB = LayerOf(b->View());
    ASSERT_TRUE(layerA && layerB);
    EXPECT_EQ(layerA->CameraLayer, 20);
    EXPECT_EQ(layerB->CameraLayer, 21);
    EXPECT_EQ(layerA->gameObject()->name(), "ViewLayer 20");
    EXPECT_EQ(layerB->ViewCamera->depth, 21.0f);
    EXPECT_EQ(layerB->ViewCamera->cullingMask, engine::LayerMask::Of(21));
    EXPECT_TRUE(layerB->ViewCamera->orthographic);
    EXPECT_EQ(layerB->GetUICamera()->eventReceiverMask, engine::LayerMask::Of(21));
    EXPECT_FALSE(layerB->GetUICamera()->useTouch);
    EXPECT_EQ(b->View()->gameObject()->layer(), 21);
    // The fade camera sits one above the top layer, 21 + 1 = 22, so that it draws over the whole
    // stack.
    EXPECT_EQ(manager->FadeCamera()->depth, 22.0f);
    EXPECT_EQ(manager->GetTopLayerView(), b->View());
    EXPECT_EQ(manager->StackCount(), 2);
    // With two views the valid indices are 0 and 1; an index past the end gives null instead of
    // throwing.
    EXPECT_EQ(manager->GetAtIndex(2), nullptr);
    EXPECT_EQ(*OmbrelUI::ViewParameter<std::string>(a->View()->Parameters(), 0), "first");
    // A show without parameters hands the view one empty value.
    ASSERT_EQ(b->View()->Parameters().size(), 1u);
    EXPECT_FALSE(b->View()->Parameters()[0].has_value());

    // Lets ViewB finish appearing and drops that hook from the log, so the next list starts with
    // the close.
    engine.Step();
    TakeLog();
    // Close only begins the closing. ViewWillDisappear and ViewLostFocus run inside the call; the
    // remaining hooks, the focus for ViewA and the closed state wait for the next frame.
    b->View()->Close(std::any(7));
    EXPECT_THAT(TakeLog(), ElementsAre("ViewB:ViewWillDisappear", "ViewB:ViewLostFocus"));
    EXPECT_TRUE(manager->AnyViewsAnimating());
    EXPECT_FALSE(b->IsClosed());
    engine.Step();
    EXPECT_THAT(TakeLog(), ElementsAre("ViewB:ViewDidDisappear", "ViewB:ViewUnload", "ViewA:ViewGotFocus"));
    EXPECT_TRUE(b->IsClosed());
    // The argument is the fallback for a missing result. It differs from 7, so the check can't
    // pass by accident.
    EXPECT_EQ(b->ResultOr(-1), 7);
    EXPECT_EQ(manager->StackCount(), 1);
}

// Pins the order of the manager's own events, which are separate from the hooks that a view
// receives.
TEST_F(ViewManagerTest, EventsFollowTheShowingAndTheClose) {
    UseViews({{"ViewA", "{}"}});
    std::vector<std::string> events;
    // Makes one handler per event name, writing entries such as "OnViewStackPush:ViewA". The
    // handlers keep a reference to events, which is declared before the subscriptions and
    // therefore destroyed after them.
    auto record = [&events](const char* event) {
        return [&events, event](IUIView* view) { events.push_back(std::string(event) + ":" + view->name()); };
    };
    const engine::Subscription onOnViewWillAppear = manager->OnViewWillAppear().Subscribe(record("OnViewWillAppear"));
    const engine::Subscription onViewWillAppear = manager->ViewWillAppear().Subscribe(record("ViewWillAppear"));
    const engine::Subscription onOnViewStackPush = manager->OnViewStackPush().Subscribe(record("OnViewStackPush"));
    const engine::Subscription onViewWillDisappear = manager->ViewWillDisappear().Subscribe(record("ViewWillDisappear"));
    const engine::Subscription onViewDidDisappear = manager->ViewDidDisappear().Subscribe(record("ViewDidDisappear"));
    const engine::Subscription onOnViewWillRelease = manager->OnViewWillRelease().Subscribe(record("OnViewWillRelease"));
    const engine::Subscription onOnViewStackPop = manager->OnViewStackPop().Subscribe(record("OnViewStackPop"));
    auto a = manager->ShowView<ViewA>();
    a->View()->Close(std::any(1));
    engine.Step();
    // The push is announced only after both appear events, and the release comes before the pop,
    // so a pop handler runs when the release has already been announced.
    EXPECT_THAT(events, ElementsAre("OnViewWillAppear:ViewA", "ViewWillAppear:ViewA", "OnViewStackPush:ViewA", "ViewWillDisappear:ViewA",
                                    "ViewDidDisappear:ViewA", "OnViewWillRelease:ViewA", "OnViewStackPop:ViewA"));
}

// Hooks may call back into the manager or close their own view. Both halves check that such nested
// calls neither repeat a hook nor release a view twice.
TEST_F(ViewManagerTest, ClosingFromInsideHooksReleasesOnce) {
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}});
    // A view that closes itself as it appears never gets focus or its appearance.
    HookAction() = [](LoggingView& view, const std::string& hook) {
        // The name check matters because the action runs for the hooks of both views; without it
        // ViewA would close itself as well.
        if (hook == "ViewWillAppear" && view.name() == "ViewB") view.Close(std::any(1));
    };
    auto a = manager->ShowView<ViewA>();
    auto b = manager->ShowView<ViewB>();
    Frames(2);
    // ViewA's ViewDidAppear comes late because no frame ran between the two shows. ViewB gets
    // ViewLostFocus without ever having had ViewGotFocus, and ViewA takes the focus back once
    // ViewB has unloaded.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewLoad", "ViewA:ViewWillAppear", "ViewA:ViewGotFocus", "ViewB:ViewLoad", "ViewA:ViewLostFocus",
                                       "ViewB:ViewWillAppear", "ViewB:ViewWillDisappear", "ViewB:ViewLostFocus", "ViewA:ViewDidAppear",
                                       "ViewB:ViewDidDisappear", "ViewB:ViewUnload", "ViewA:ViewGotFocus"));

    // Closing everything from inside a close hook does not release the closing view twice.
    int pops = 0;
    // Counts pops on their own, since a double release could otherwise hide behind a correct hook
    // list.
    const engine::Subscription onOnViewStackPop = manager->OnViewStackPop().Subscribe([&](IUIView*) { ++pops; });
    // Replaces the earlier action. CloseAll now runs in the middle of ViewA's own Close, between
    // ViewWillDisappear and the steps that would normally follow it.
    HookAction() = [this](LoggingView&, const std::string& hook) {
        if (hook == "ViewWillDisappear") manager->CloseAll();
    };
    a->View()->Close(std::any(2));
    Frames(2);
    // The instant close sees a close under way and sends only what it had not sent yet.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewWillDisappear", "ViewA:ViewDidDisappear", "ViewA:ViewUnload"));
    // One pop for one view, although both Close and CloseAll worked on it.
    EXPECT_EQ(pops, 1);
    // The value given to Close survives the nested CloseAll, which brings no result of its own.
    EXPECT_EQ(a->ResultOr(0), 2);
}

TEST_F(ViewManagerTest, WaitForCloseEndsWithTheFirstResult) {
    UseViews({{"ViewA", "{}"}});
    auto state = manager->ShowView<ViewA>();
    std::any seen;
    bool done = false;
    // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
    // the coroutine's frame, while captures would stay in the lambda object and might be gone when
    // the coroutine resumes. Holding the shared pointer by value also keeps the state alive during
    // the wait.
    auto waiter = [](std::shared_ptr<OmbrelUI::UIViewStateGeneric<ViewA>> s, std::any* out, bool* finished) -> Fibers::Coroutine {
        co_yield s->WaitForClose();
        *out = s->ClosingResult();
        *finished = true;
    };
    RunOnPool(waiter(state, &seen, &done));
    // Three frames with the view still open show that the wait doesn't end by itself.
    Frames(3);
    EXPECT_FALSE(done);
    state->View()->Close(std::any(std::string("bought")));
    // No frame has run since the first Close, so the closing is still under way; the later value
    // must not replace "bought".
    state->View()->Close(std::any(std::string("second")));
    Frames(2);
    ASSERT_TRUE(done);
    EXPECT_EQ(std::any_cast<std::string>(seen), "bought");
}

TEST_F(ViewManagerTest, CloseAllLeavesTheExceptedAndBottomZoneViewsAndGivesNoResult) {
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}, {"ViewC", R"({"useBottomViewZone": true})"}});
    auto a = manager->ShowView<ViewA>();
    auto bottom = manager->ShowView<ViewC>();
    auto b = manager->ShowView<ViewB>();
    // Bottom-zone views are numbered apart from the ordinary ones, which count up from 20.
    EXPECT_EQ(LayerOf(bottom->View())->CameraLayer, 30);
    // A bottom-zone view is not the top: the next view numbers after the top ordinary one.
    EXPECT_EQ(LayerOf(b->View())->CameraLayer, 21);
    engine.Step();
    TakeLog();

    // ViewA stays because it is listed, ViewC because it is in the bottom zone, though nobody
    // listed it. Only ViewB is closed.
    manager->CloseAll({a->View()});
    // Unlike Close, CloseAll goes through the whole closing within the call: ViewUnload is already
    // logged although no frame has run. ViewA regains focus as the top ordinary view, even with
    // ViewC still shown.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewB:ViewWillDisappear", "ViewB:ViewLostFocus", "ViewB:ViewDidDisappear", "ViewB:ViewUnload",
                                       "ViewA:ViewGotFocus"));
    EXPECT_THAT(manager->GetViewNameStack(), ElementsAre("ViewA", "ViewC"));
    ASSERT_TRUE(b->IsClosed());
    // Closed without answering: no result, so a purchase view must not read as bought (0).
    EXPECT_FALSE(b->HasResult());
    EXPECT_EQ(b->ResultOr(1), 1);
}

// Compares a pooled view, whose instances are kept and reused, with one that has no pooling.
TEST_F(ViewManagerTest, ViewsComeFromPoolsAndAreReused) {
    UseViews({{"ViewA", R"({"poolingAmount": 2})"}, {"ViewB", "{}"}});
    auto first = manager->ShowView<ViewA>();
    OmbrelUI::UIViewManager::ViewPool* pool = manager->GetPool(typeid(ViewA));
    ASSERT_TRUE(pool);
    // Two instances are made in advance and one is shown, which leaves 2 - 1 = 1.
    EXPECT_EQ(pool->AvailableCount(), 1);
    IUIView* firstView = first->View();
    EXPECT_EQ(firstView->name(), "ViewA");
    EXPECT_EQ(firstView->OriginalSize(), engine::Vector2(640, 960));
    manager->CloseAll();
    auto again = manager->ShowView<ViewA>();
    auto second = manager->ShowView<ViewA>();
    // Two showings at once must never share an instance; together they use up the pool of two.
    EXPECT_NE(again->View(), second->View());
    EXPECT_EQ(pool->AvailableCount(), 0);
    manager->CloseAll();
    EXPECT_EQ(pool->AvailableCount(), 2);
    // A returned instance is switched off and moved under the pool root instead of being
    // destroyed, so firstView may still be used here.
    EXPECT_FALSE(firstView->gameObject()->activeSelf());
    EXPECT_EQ(firstView->transform()->parent(), manager->PoolRoot());

    // Without pooling an instance lives for one showing.
    auto b1 = manager->ShowView<ViewB>();
    auto b2 = manager->ShowView<ViewB>();
    // The references are taken while the views are shown. Later they tell whether the objects
    // still exist, which a plain pointer couldn't do.
    engine::Ref<engine::GameObject> o1(b1->View()->gameObject()), o2(b2->View()->gameObject());
    EXPECT_NE(o1.Get(), o2.Get());
    manager->CloseAll();
    // The objects are checked only after a frame has run since the close.
    engine.Step();
    EXPECT_FALSE(o1);
    EXPECT_FALSE(o2);
    // The pool's entry outlives its instances, so the type can be shown again.
    EXPECT_TRUE(manager->HasViewInStaticPool(typeid(ViewB)));
}

// Removing a pool must not pull a shown view off the screen. The removal is remembered and carried
// out when the instance comes back.
TEST_F(ViewManagerTest, RemovingAPoolWhileItsViewIsShownWaitsForTheRelease) {
    UseViews({{"ViewA", R"({"poolingAmount": 1})"}});
    auto a = manager->ShowView<ViewA>();
    engine::Ref<engine::GameObject> object(a->View()->gameObject());
    manager->RemoveViewFromPooling(typeid(ViewA));
    // Right after the call the pool is still registered, because its only instance is in use.
    EXPECT_TRUE(manager->HasViewInStaticPool(typeid(ViewA)));
    a->View()->Close(std::any(1));
    Frames(2);
    EXPECT_FALSE(manager->HasViewInStaticPool(typeid(ViewA)));
    EXPECT_FALSE(object);
}

TEST_F(ViewManagerTest, ARemovedPoolKeepsItsOtherShownViewsUntilTheLastComesBack) {
    UseViews({{"ViewA", R"({"poolingAmount": 1})"}});
    auto first = manager->ShowView<ViewA>();
    // The pool holds one instance, so the second show goes beyond it. The extra view still counts
    // as one of the pool's shown views.
    auto second = manager->ShowView<ViewA>();
    engine::Ref<engine::GameObject> secondObject(second->View()->gameObject());
    manager->RemoveViewFromPooling(typeid(ViewA));
    first->View()->Close(std::any(1));
    Frames(2);
    // One view has come back and one is still out, so neither the second object nor the pool may
    // go yet.
    EXPECT_TRUE(secondObject);
    EXPECT_TRUE(manager->HasViewInStaticPool(typeid(ViewA)));
    second->View()->Close(std::any(2));
    Frames(2);
    EXPECT_FALSE(secondObject);
    EXPECT_FALSE(manager->HasViewInStaticPool(typeid(ViewA)));
}

// Drives a layer by hand in two halves: DoPreFade sends everything up to the focus, DoPostFade
// sends the rest. A switch can thus do its own fading between the two.
TEST_F(ViewManagerTest, AnAppearWithoutAnimationsForASwitch) {
    UseViews({{"ViewA", "{}"}});
    auto* view = manager->GetView<ViewA>();
    ASSERT_TRUE(view);
    // ObtainLayer puts the view on a layer without starting the appearance that ShowView would
    // start.
    UIViewLayer* layer = manager->ObtainLayer(*view);
    layer->DoPreFade();
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewLoad", "ViewA:ViewWillAppear", "ViewA:ViewGotFocus"));
    EXPECT_FALSE(manager->AnyViewsAnimating());
    // Enough frames for the backfill to reach its full alpha. The empty log after them shows that
    // ViewDidAppear waits for DoPostFade, however much time passes.
    Frames(30);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FLOAT_EQ(layer->BackfillQuad()->Alpha(), 0.75f);
    layer->DoPostFade();
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewDidAppear"));
    layer->ToggleBackFill(false);
    EXPECT_FALSE(layer->BackfillQuad()->gameObject()->activeSelf());
}

// A failed lookup, by type or by name, gives null and has no side effects: nothing is stacked and
// no hook is sent.
TEST_F(ViewManagerTest, UnknownViewsGiveNoneAndLeaveTheStack) {
    UseViews({{"ViewA", "{}"}});
    EXPECT_EQ(manager->ShowView<ViewB>(), nullptr);
    EXPECT_EQ(manager->ShowView("NoSuchView"), nullptr);
    EXPECT_EQ(manager->GetView<ViewC>(), nullptr);
    EXPECT_EQ(manager->StackCount(), 0);
    EXPECT_TRUE(HookLog().empty());
}

TEST_F(ViewManagerTest, TemplateOfASubclassIsPooledUnderTheSubclass) {
    // The table names ViewA's template, but that template's view is a ViewB.
    AddTemplate("ViewB", "{}", "[]", "ViewA");
    // The table still lists the template by its own name; the class of the view found in it
    // decides the pool's key.
    UseViewTable({"ViewA"});
    EXPECT_EQ(manager->ShowView<ViewA>(), nullptr);
    EXPECT_TRUE(manager->HasViewInStaticPool(typeid(ViewB)));
    EXPECT_TRUE(manager->ShowView<ViewB>());
}

TEST_F(ViewManagerTest, DynamicPoolsShowByName) {
    AddTemplate("ViewA", "{}", "[]", "MapView");
    // The source is the loaded template itself. It gets its pool under the template's name,
    // "MapView", and not under its class.
    auto* source = engine::LoadTemplateAsset("Views/MapView")->GetComponent<UIView>();
    manager->AddNewViewToPool(*source);
    EXPECT_TRUE(manager->HasDynamicView("MapView"));
    auto state = manager->ShowView("MapView");
    ASSERT_TRUE(state);
    // Showing by name returns a state of the general kind, so the concrete class has to be checked
    // with a cast.
    EXPECT_NE(dynamic_cast<ViewA*>(state->View()), nullptr);
    EXPECT_EQ(manager->FindView<ViewA>(), state->View());
    state->View()->Close(std::any(3));
    Frames(1);
    // The closed view has gone back, yet its dynamic pool remains registered for the next show by
    // name.
    EXPECT_EQ(manager->GetDynamicPool("MapView")->UsedCount(), 0);
    EXPECT_EQ(manager->GetViewsInDynamicPool().size(), 1u);
}

// A view shown straight from a template belongs to no pool. Its object is destroyed after the
// close, and ViewUnload is missing from the hooks.
TEST_F(ViewManagerTest, ShownInstancesGoWithTheirLayerAndGetNoUnload) {
    AddTemplate("ViewA");
    auto* source = engine::LoadTemplateAsset("Views/ViewA")->GetComponent<ViewA>();
    auto state = manager->ShowViewFromTemplate(*source, ViewParameters{5});
    ASSERT_TRUE(state);
    engine::Ref<engine::GameObject> object(state->View()->gameObject());
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewLoad", "ViewA:ViewWillAppear", "ViewA:ViewGotFocus"));
    manager->CloseAll();
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewWillDisappear", "ViewA:ViewLostFocus", "ViewA:ViewDidDisappear"));
    engine.Step();
    EXPECT_FALSE(object);
}

// Camera layers are a limited range, so the numbers must be packed again from time to time. A move
// does that, and so does a show that finds the top layer at 30.
TEST_F(ViewManagerTest, LayerNumbersPastThirtyAreRenumberedFromTwenty) {
    UseViews({{"ViewA", R"({"poolingAmount": 1})"}});
    std::vector<std::shared_ptr<OmbrelUI::UIViewStateGeneric<ViewA>>> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(manager->ShowView<ViewA>());
    // Moving a view to the top renumbers the stack from 20.
    manager->MoveViewToTop(*shown[0]->View());
    EXPECT_EQ(LayerOf(shown[0]->View())->CameraLayer, 22);
    // With the top layer at 30, the next show renumbers before taking the next number.
    LayerOf(shown[0]->View())->ChangeLayer(30);
    // The three layers go back to 20, 21 and 22 first, and the new view takes 23. Continuing from
    // 30 would have given 31.
    auto next = manager->ShowView<ViewA>();
    std::vector<int> numbers;
    for (UIViewLayer* layer : manager->Layers()) numbers.push_back(layer->CameraLayer);
    EXPECT_THAT(numbers, ElementsAre(20, 21, 22, 23));
    EXPECT_EQ(manager->GetTopLayerView(), next->View());
}

TEST_F(ViewManagerTest, MovingViewsSendsFocusAsTheRulesSay) {
    // ViewA is pooled, so that it outlives its showing and can be named once off the stack.
    UseViews({{"ViewA", R"({"ignoreFocus": true, "poolingAmount": 1})"}, {"ViewB", "{}"}, {"ViewC", "{}"}});
    auto a = manager->ShowView<ViewA>();
    auto b = manager->ShowView<ViewB>();
    auto c = manager->ShowView<ViewC>();
    TakeLog();
    // A view that ignores focus still gets it when moved to the top.
    manager->MoveViewToTop(*a->View());
    // Only the old and the new top view hear of the move; ViewB in the middle gets nothing.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewC:ViewLostFocus", "ViewA:ViewGotFocus"));
    EXPECT_THAT(manager->GetViewNameStack(), ElementsAre("ViewB", "ViewC", "ViewA"));

    // The stack goes from B, C, A to A, B, C. No focus hooks are sent for this kind of move,
    // although another view is on top afterwards.
    manager->MoveViewBelowOtherView(*a->View(), *b->View());
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_THAT(manager->GetViewNameStack(), ElementsAre("ViewA", "ViewB", "ViewC"));
    // The numbers follow the new order: A 20, B 21, C 22. The fade camera is moved along to 22 + 1
    // = 23.
    EXPECT_EQ(LayerOf(c->View())->CameraLayer, 22);
    EXPECT_EQ(manager->FadeCamera()->depth, 23.0f);

    // Takes ViewA off the stack. As a pooled instance it still exists, so passing it below is a
    // valid reference to a view that has no layer.
    a->View()->Close(std::any(0));
    Frames(1);
    EXPECT_THROW(manager->MoveViewBelowOtherView(*b->View(), *a->View()), std::invalid_argument);
    // EXPECT_THROW checks only the type of the exception, so the call is made again to read its
    // message.
    try {
        manager->MoveViewBelowOtherView(*b->View(), *a->View());
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Provided view was not found in layer stack.");
    }
}

TEST_F(ViewManagerTest, FocusRulesForIgnoringAndBottomZoneViews) {
    UseViews({{"ViewA", "{}"}, {"ViewB", R"({"ignoreFocus": true})"}, {"ViewC", R"({"useBottomViewZone": true})"}});
    auto a = manager->ShowView<ViewA>();
    engine.Step();
    TakeLog();
    auto bottom = manager->ShowView<ViewC>();
    // ViewC gets focus while ViewA keeps its own: a bottom-zone view doesn't compete with the
    // ordinary stack.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewC:ViewLoad", "ViewC:ViewWillAppear", "ViewC:ViewGotFocus"));
    bottom->View()->Close(std::any(0));
    Frames(1);
    // Closing a bottom-zone view takes no focus from or gives none to the others.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewC:ViewWillDisappear", "ViewC:ViewLostFocus", "ViewC:ViewDidDisappear", "ViewC:ViewUnload"));

    auto b = manager->ShowView<ViewB>();
    // A view that ignores focus still takes it from the view below but doesn't receive it, so for
    // now no ordinary view has focus.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewB:ViewLoad", "ViewA:ViewLostFocus", "ViewB:ViewWillAppear"));
    b->View()->Close(std::any(0));
    Frames(1);
    // ViewB never had focus, so it gets no ViewLostFocus either; ViewA gets its focus back.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewB:ViewWillDisappear", "ViewB:ViewDidDisappear", "ViewB:ViewUnload", "ViewA:ViewGotFocus"));
}

TEST_F(ViewManagerTest, CloseDuringTheAppearSkipsDidAppearAndCloseInstantlyDuringTheCloseSendsOnlyDidDisappear) {
    // Each curve lasts 0.5, so appearing and closing take many frames and can be interrupted
    // halfway. Without a layer animation they would be over after one frame.
    auto slide = std::make_shared<OmbrelUI::ViewLayerSlideInAnimation>();
    slide->curveIn = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
    slide->curveOut = engine::AnimationCurve::Linear(0, 0, 0.5f, 1);
    UseViews({{"ViewA", "{}"}});
    OmbrelUI::UIProjectSettings::Get()->defaultLayerAnimation = slide;

    auto a = manager->ShowView<ViewA>();
    engine.Step();
    // One frame into the slide the view hasn't finished appearing. ViewDidAppear is dropped for
    // good, not sent late, as the full list below shows.
    a->View()->Close(std::any(1));
    Frames(40);
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewLoad", "ViewA:ViewWillAppear", "ViewA:ViewGotFocus", "ViewA:ViewWillDisappear",
                                       "ViewA:ViewLostFocus", "ViewA:ViewDidDisappear", "ViewA:ViewUnload"));

    auto b = manager->ShowView<ViewA>();
    Frames(40);
    b->View()->Close(std::any(2));
    // Stops partway through the slide out: ViewWillDisappear and ViewLostFocus are already sent
    // and the animation is still running.
    Frames(5);
    EXPECT_TRUE(manager->AnyViewsAnimating());
    TakeLog();
    manager->CloseAll();
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewDidDisappear", "ViewA:ViewUnload"));
    // The instant close cuts the animation short but keeps the result that Close had already
    // recorded.
    EXPECT_EQ(b->ResultOr(0), 2);
    EXPECT_EQ(manager->StackCount(), 0);
    EXPECT_FALSE(manager->AnyViewsAnimating());
}

// With a pool of one, the second show gets the very instance that was just closed. Nothing left
// over from the first showing may act on the second.
TEST_F(ViewManagerTest, AViewClosedAtOnceAndShownAgainClosesOnce) {
    UseViews({{"ViewA", R"({"poolingAmount": 1})"}});
    auto first = manager->ShowView<ViewA>();
    // Closes before any frame has run, while the first appearance is still pending.
    manager->CloseAll();
    auto second = manager->ShowView<ViewA>();
    ASSERT_EQ(first->View(), second->View());
    engine.Step();
    TakeLog();
    second->View()->Close(std::any(4));
    Frames(2);
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewWillDisappear", "ViewA:ViewLostFocus", "ViewA:ViewDidDisappear", "ViewA:ViewUnload"));
    // Each state keeps the outcome of its own showing, though both refer to the same view object:
    // the first has none, the second has 4.
    EXPECT_FALSE(first->HasResult());
    EXPECT_EQ(second->ResultOr(0), 4);
}

TEST_F(ViewManagerTest, ScreenChangesReachTheLayersAndTheirViews) {
    UseViews({{"ViewA", R"({"ignoreSafeArea": true})"}});
    int sizeChanges = 0, orientationChanges = 0;
    const engine::Subscription onOnScreenChanged = manager->OnScreenChanged().Subscribe([&] { ++sizeChanges; });
    const engine::Subscription onOnScreenOrientationChanged =
        manager->OnScreenOrientationChanged().Subscribe([&] { ++orientationChanges; });
    auto a = manager->ShowView<ViewA>();
    engine.Step();
    TakeLog();

    engine.screen().SetResolution(480, 960);
    // The manager notices a changed screen during a frame, so nothing is reported until the engine
    // steps.
    engine.Step();
    EXPECT_EQ(sizeChanges, 1);
    EXPECT_EQ(orientationChanges, 0);
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ScreenSizeChanged"));
    // Aspect 0.5: the 640 x 960 view becomes 640 x 1280 and the camera sees that height.
    EXPECT_EQ(a->View()->GetElementSize(), engine::Vector2(640, 1280));
    // The orthographic size is half the visible height: 1280 / 2 = 640.
    EXPECT_FLOAT_EQ(LayerOf(a->View())->ViewCamera->orthographicSize, 640.0f);
    EXPECT_FLOAT_EQ(manager->CurrentScreenWidth, 480.0f);
    // The fade quad is scaled by the screen's aspect, 480 / 960 = 0.5.
    EXPECT_FLOAT_EQ(manager->FadeQuad()->transform()->localScale().x, 0.5f);

    // Size and orientation in one frame: the view hears of both.
    engine.screen().SetResolution(960, 480);
    engine.screen().SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    engine.Step();
    EXPECT_EQ(sizeChanges, 2);
    EXPECT_EQ(orientationChanges, 1);
    // ScreenSizeChanged is sent once for the size and once for the orientation, so a view must
    // cope with getting it twice in a frame.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ScreenSizeChanged", "ViewA:ScreenSizeChanged"));

    // The bottom zone takes its height off the views' screen.
    manager->SetBottomViewZoneHeight(80);
    engine.Step();
    // The zone's height counts as a size change although the real resolution is the same: 480 - 80
    // = 400 is left.
    EXPECT_EQ(sizeChanges, 3);
    EXPECT_FLOAT_EQ(manager->CurrentScreenHeight, 400.0f);
    // The camera's rect is a fraction of the real screen height, hence 80 / 480 and not 80 / 400.
    EXPECT_FLOAT_EQ(LayerOf(a->View())->ViewCamera->rect().y, 80.0f / 480.0f);
}

TEST_F(ViewManagerTest, ANewManagerTakesTheOrientationOverInItsFirstFrame) {
    // Creating a manager also makes it the one that Instance returns.
    auto* fresh = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 0, 0.5f);
    EXPECT_EQ(OmbrelUI::UIViewManager::Instance(), fresh);
    int orientationChanges = 0;
    const engine::Subscription onOnScreenOrientationChanged =
        fresh->OnScreenOrientationChanged().Subscribe([&] { ++orientationChanges; });
    EXPECT_EQ(fresh->CurrentScreenOrientation, engine::ScreenOrientation::Unknown);
    engine.Step();
    // Going from Unknown to Portrait counts as a change, so listeners get one event in the first
    // frame without the screen having turned.
    EXPECT_EQ(orientationChanges, 1);
    EXPECT_EQ(fresh->CurrentScreenOrientation, engine::ScreenOrientation::Portrait);
}

TEST_F(ViewManagerTest, CamerasAndBackfillFollowTheViewSettings) {
    UseViews({{"ViewA", R"({"backgroundColor": [0, 0, 0, 0]})"}, {"ViewB", R"({"blockOtherViews": false, "backgroundColor": [1, 0, 0, 0]})"}});
    auto a = manager->ShowView<ViewA>();
    auto b = manager->ShowView<ViewB>();
    UIViewLayer* layerA = LayerOf(a->View());
    UIViewLayer* layerB = LayerOf(b->View());
    // A background of all zeros means that the camera clears only depth and the views below stay
    // visible. ViewB's colour also has zero alpha, but its red of 1 is enough to make the camera
    // clear to a colour.
    EXPECT_EQ(layerA->ViewCamera->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_EQ(layerB->ViewCamera->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_TRUE(layerA->GetUICamera()->BlockOtherCameras);
    EXPECT_FALSE(layerB->GetUICamera()->BlockOtherCameras);
    // The backfill goes with blocking: a view that doesn't block the others gets no quad at all.
    EXPECT_EQ(layerB->BackfillQuad(), nullptr);
    ASSERT_NE(layerA->BackfillQuad(), nullptr);
    OmbrelUI::UITextureQuad* quad = layerA->BackfillQuad();
    EXPECT_EQ(quad->gameObject()->name(), "[BackFillQuad]");
    EXPECT_EQ(quad->gameObject()->layer(), 20);
    EXPECT_EQ(quad->Material(), OmbrelUI::UIViewManager::BackfillMaterial());
    EXPECT_EQ(quad->Material()->mainTexture()->name(), "[Generated] white");
    // 10 % larger than the screen, in view units (one per pixel here).
    EXPECT_EQ(quad->Size(), engine::Vector2(704, 1056));
    // The quad starts out transparent and fades in over the following frames.
    EXPECT_FLOAT_EQ(quad->Alpha(), 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(quad->Alpha(), 0.75f);
}

TEST_F(ViewManagerTest, SafeAreaMovesTheCameraAndVerticalSafeAreaCanBeIgnored) {
    // Leaves out the lowest 100 pixels: 100 + 860 reaches the top edge at 960.
    engine.screen().safeAreaOverride = engine::Rect(0, 100, 640, 860);
    UseViews({{"ViewA", R"({"ignoreSafeArea": true})"}, {"ViewB", "{}"}, {"ViewC", R"({"ignoreVerticalSafeArea": true})"}});
    auto full = manager->ShowView<ViewA>();
    auto safe = manager->ShowView<ViewB>();
    auto vertical = manager->ShowView<ViewC>();
    engine::Camera* fullCamera = LayerOf(full->View())->ViewCamera.Get();
    engine::Camera* safeCamera = LayerOf(safe->View())->ViewCamera.Get();
    // The safe area is wider than the template: the view is widened, keeping its 960 units of height.
    EXPECT_NEAR(safe->View()->GetElementSize().x, 640.0f / 860.0f * 960.0f, 1e-3);
    EXPECT_FLOAT_EQ(safe->View()->GetElementSize().y, 960.0f);
    // View units per pixel for the safe view: its 960 units fill 860 pixels.
    const float scale = 960.0f / 860.0f;
    EXPECT_FLOAT_EQ(fullCamera->transform()->localPosition().y, 0.0f);
    // The safe area's middle is at 100 + 430 = 530, the screen's at 480. Lowering the camera by
    // those 50 pixels, in view units, raises the picture into the safe area.
    EXPECT_FLOAT_EQ(safeCamera->transform()->localPosition().y, -50.0f * scale);
    // Both see the whole screen.
    EXPECT_FLOAT_EQ(safeCamera->orthographicSize * 2.0f, 960.0f * scale);
    EXPECT_FLOAT_EQ(fullCamera->orthographicSize * 2.0f, 960.0f);
    // Reaching the bottom edge, the view is as tall as the screen: no offset.
    EXPECT_FLOAT_EQ(LayerOf(vertical->View())->ViewCamera->transform()->localPosition().y, 0.0f);
}

TEST_F(ViewManagerTest, BackKeyActsOnTheTopMostViewOnly) {
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}});
    auto a = manager->ShowView<ViewA>();
    auto b = manager->ShowView<ViewB>();
    EXPECT_FALSE(manager->IsEscapeKeyDownAndAvailable(21));
    // The tap takes effect in the frame stepped next; the check before it shows the answer without
    // a key.
    engine.input().TapKey(engine::KeyCode::Escape);
    engine.Step();
    // The argument is a layer number. ViewB on 21 is on top and may react, while ViewA on 20 must
    // not react to the same key press.
    EXPECT_TRUE(manager->IsEscapeKeyDownAndAvailable(21));
    EXPECT_FALSE(manager->IsEscapeKeyDownAndAvailable(20));
    OmbrelUI::UICamera::DisableInput();
    EXPECT_FALSE(manager->IsEscapeKeyDownAndAvailable(21));
    // Input is switched through a static call, so leaving it off would carry over into the tests
    // that follow.
    OmbrelUI::UICamera::EnableInput();
}

TEST_F(ViewManagerTest, DebugRecordShowsTheStackOfEachAction) {
    UseViews({{"ViewA", "{}"}});
    auto a = manager->ShowView<ViewA>();
    manager->CloseAll();
    auto& data = OmbrelUI::OmbrelUIDebugData::DebugData();
    ASSERT_TRUE(data);
    // The record holds its values as std::any, so the cast must name the exact vector type or it
    // throws.
    auto actions = std::any_cast<std::vector<OmbrelUI::OmbrelUIDebugData::ActionEntry>>(data->at("actions"));
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].action, "Obtain:ViewA");
    // Each entry holds the stack as it was before the action took effect: empty when ViewA is
    // obtained, still holding ViewA when it is released.
    EXPECT_TRUE(actions[0].stack.empty());
    EXPECT_EQ(actions[1].action, "CloseAll");
    EXPECT_EQ(actions[2].action, "Release:ViewA");
    EXPECT_THAT(actions[2].stack, ElementsAre("ViewA"));
}

}  // namespace
}  // namespace toolkit_test
