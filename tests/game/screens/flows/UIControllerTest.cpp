// The dip-to-black transition and the UI controller over a real view manager, frame by frame.
#include "game/screens/flows/DipToBlackFullScreenTransition.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/screens/flows/UIController.h"

#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/scene/TemplateAssets.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <gmock/gmock.h>

#include <any>
#include <memory>

namespace toolkit_test {
namespace {

using Fibers::Coroutine;
using OmbrelUI::UICamera;
using screens::ChangeInfo;

// Exact binary fractions, so frame counts do not hang on rounding.
constexpr float kFrame = 1.0f / 32.0f;

// Adds to the view fixture a way to run a coroutine and see its end. Start launches it,
// FramesUntil steps the engine until the shared flag is set, and the number of frames gives the
// duration.
class ScreenFlowViewsTest : public ViewsTest {
protected:
    // Runs `c` on the pool and tells when it has ended.
    std::shared_ptr<bool> Start(Coroutine c) {
        // Shared between the test and the wrapping coroutine, so the flag stays valid whichever of
        // the two is gone first.
        auto done = std::make_shared<bool>(false);
        // Takes its inputs as parameters, not as captures. Parameters are moved into the
        // coroutine's frame, while captures would stay in this local lambda, which is gone once
        // Start returns and before the coroutine has ended.
        auto wrap = [](Coroutine inner, std::shared_ptr<bool> mark) -> Coroutine {
            // Yielding the inner coroutine lets it run to its end first, so the mark after it is
            // set only then.
            co_yield std::move(inner);
            *mark = true;
        };
        RunOnPool(wrap(std::move(c), done));
        return done;
    }
    // Frames until `done`, at most `limit`; gives how many ran.
    int FramesUntil(const std::shared_ptr<bool>& done, int limit = 200) {
        // The flag is looked at before each step, so a coroutine that ended inside Start gives 0.
        // On reaching the limit the flag is still false, which is why callers also check it or the
        // exact count.
        int frames = 0;
        while (!*done && frames < limit) {
            engine.Step(kFrame);
            ++frames;
        }
        return frames;
    }
    // Gives the view component on the template itself, not a shown copy. Tests pass it to the
    // controller as the source to show from.
    OmbrelUI::UIView* Template(const std::string& className) {
        return engine::LoadTemplateAsset("Views/" + className)->GetComponent<OmbrelUI::UIView>();
    }
};

TEST_F(ScreenFlowViewsTest, DipToBlackFadesOutFromClearAndBackInWithTouchInputOffMeanwhile) {
    screens::DipToBlackFullScreenTransition transition(manager);
    // A fill left over from something else. The check after the start can tell a restart from
    // clear only because this value is not 0.
    manager->SetFrontFill(0.6f);
    auto out = Start(transition.TransitionOut());
    EXPECT_LT(manager->FrontFill(), 0.6f);  // restarted from clear
    EXPECT_TRUE(UICamera::InputDisabled());
    // The default 0.3 s at 1/32 s a frame.
    EXPECT_EQ(FramesUntil(out), 10);
    // Ten frames make 0.3125 s, a little over the 0.3 s duration, and the fill still has to stop
    // at exactly 1. An exact comparison is therefore meant here.
    EXPECT_EQ(manager->FrontFill(), 1.0f);
    // Input comes back at the end of each half, not only after the whole change, so the way in has
    // to switch it off again.
    EXPECT_FALSE(UICamera::InputDisabled());

    auto in = Start(transition.TransitionIn());
    EXPECT_TRUE(UICamera::InputDisabled());
    // 0.3 s divided by 1/32 s is 9.6 frames. After nine frames 0.28125 s have passed and the fade
    // still runs; the tenth ends it.
    EXPECT_EQ(FramesUntil(in), 10);
    EXPECT_EQ(manager->FrontFill(), 0.0f);
    EXPECT_FALSE(UICamera::InputDisabled());
}

TEST_F(ScreenFlowViewsTest, DipToBlackFullyOutClosesEveryViewButTheBottomZoneOnes) {
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}, {"ViewC", R"({"useBottomViewZone": true})"}});
    auto a = manager->ShowView<ViewA>();
    // Shown between the two ordinary views, so that it is spared for its zone and not for being
    // the first or the last one shown.
    auto bottom = manager->ShowView<ViewC>();
    auto b = manager->ShowView<ViewB>();
    engine.Step();
    screens::DipToBlackFullScreenTransition(manager).FullyOut();
    // No frame is stepped after FullyOut, so the views have to be closed by the time the call
    // returns rather than begin a closing animation.
    EXPECT_TRUE(a->IsClosed() && b->IsClosed());
    EXPECT_FALSE(bottom->IsClosed());
    EXPECT_THAT(manager->GetViewNameStack(), ::testing::ElementsAre("ViewC"));
}

// An owner whose screen set-up shows a view, so a test sees which closes reach it.
class ViewOwner final : public screens::IFullScreenOwner {
public:
    Coroutine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};

// Only notes its steps: every close seen below comes from the controller.
class QuietTransition final : public screens::IFullScreenTransition {
public:
    Coroutine TransitionOut() override { co_return; }
    Coroutine TransitionIn() override { co_return; }
    // Counts the middles reached and closes nothing, unlike the dip-to-black transition, so views
    // closed in these tests cannot be its work.
    void FullyOut() override { ++fullyOut; }
    int fullyOut = 0;
};

TEST_F(ScreenFlowViewsTest, EveryChangeClosesAllViewsInItsMiddle) {
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}});
    auto transition = std::make_shared<QuietTransition>();
    auto fullScreen = std::make_shared<screens::FullScreenManager>(transition);
    // Has to be made before the test registers its own hooks. Hooks run in the order of
    // registration, so only then does the MidChange hook below look at the stack after the
    // controller has closed the views.
    screens::UIController controller(*manager, fullScreen);
    std::vector<int> openAtHook;
    (void)fullScreen->PreChange().Register([&](std::shared_ptr<ChangeInfo>) -> Coroutine {
        openAtHook.push_back(manager->StackCount());
        co_return;
    });
    (void)fullScreen->MidChange().Register([&](std::shared_ptr<ChangeInfo>) -> Coroutine {
        openAtHook.push_back(manager->StackCount());
        co_return;
    });
    // The first round pushes an owner and the second pops it again, so both kinds of change are
    // seen with two fresh views open.
    for (int round = 0; round < 2; ++round) {
        auto a = manager->ShowView<ViewA>();
        auto b = manager->ShowView<ViewB>();
        engine.Step();
        auto done = Start(round == 0 ? fullScreen->Push(std::make_shared<ViewOwner>()) : fullScreen->Pop());
        FramesUntil(done);
        EXPECT_TRUE(*done);
        EXPECT_TRUE(a->IsClosed() && b->IsClosed()) << round;
    }
    // Two open before each change, none by the time the hooks after the controller's run.
    EXPECT_EQ(openAtHook, (std::vector<int>{2, 0, 2, 0}));
    // One middle for the push and one for the pop.
    EXPECT_EQ(transition->fullyOut, 2);
}

TEST_F(ScreenFlowViewsTest, TheControllerRelaysTheViewEvents) {
    AddTemplate("ViewA");
    auto fullScreen = std::make_shared<screens::FullScreenManager>(std::make_shared<QuietTransition>());
    screens::UIController controller(*manager, fullScreen);
    std::vector<std::string> events;
    // Declared after the controller and the event list, so it is destroyed before them while the
    // handlers' reference to the list is still good.
    engine::Subscriptions subscriptions;
    subscriptions += controller.ViewCreated().Subscribe([&](OmbrelUI::IUIView*) { events.push_back("created"); });
    subscriptions += controller.ViewWillDisappear().Subscribe([&](OmbrelUI::IUIView*) { events.push_back("will disappear"); });
    subscriptions += controller.ViewDestroyed().Subscribe([&](OmbrelUI::IUIView*) { events.push_back("destroyed"); });
    auto* view = controller.ShowView(*dynamic_cast<ViewA*>(Template("ViewA")));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(controller.TopView(), view);
    EXPECT_NE(controller.GetCameraFromView(*view), nullptr);
    view->Close(std::any(1));
    // Frames for the close to run through to the view's destruction, which the last event and the
    // empty top depend on.
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"created", "will disappear", "destroyed"}));
    EXPECT_EQ(controller.TopView(), nullptr);
}

TEST_F(ScreenFlowViewsTest, ShowAndWaitHandsTheExactResultToTheHolderOrJustEnds) {
    AddTemplate("ViewA");
    auto fullScreen = std::make_shared<screens::FullScreenManager>(std::make_shared<QuietTransition>());
    screens::UIController controller(*manager, fullScreen);
    const auto& source = *dynamic_cast<ViewA*>(Template("ViewA"));
    // The same view is shown twice, once with a holder and once without. The wait must end on
    // closing in both cases; only the delivery of the result differs.
    for (bool withHolder : {true, false}) {
        Fibers::EnumeratorResult<std::any> result;
        ViewA* shown = nullptr;
        auto done = Start(controller.ShowAndWaitForView<ViewA>(
            source, [&](ViewA* v) { shown = v; },
            withHolder ? screens::IUIController::Result(result) : std::nullopt));
        ASSERT_NE(shown, nullptr);  // called in the same step
        Frames(2);
        // With the view still open after two frames the wait must go on, so the end seen later is
        // caused by Close.
        EXPECT_FALSE(*done);
        shown->Close(std::any(7));
        FramesUntil(done);
        EXPECT_TRUE(*done);
        if (withHolder) {
            // Checks the stored type before the value: the int given to Close has to arrive as an
            // int, with no conversion on the way.
            ASSERT_EQ(result.value().type(), typeid(int));
            EXPECT_EQ(std::any_cast<int>(result.value()), 7);
        } else {
            // No holder was passed in this round, so the local result must still be empty.
            EXPECT_FALSE(result.value().has_value());
        }
    }
}

TEST_F(ScreenFlowViewsTest, AScopedViewClosesItsViewWithZeroUnlessThePlayerClosedItFirst) {
    AddTemplate("ViewA");
    auto fullScreen = std::make_shared<screens::FullScreenManager>(std::make_shared<QuietTransition>());
    screens::UIController controller(*manager, fullScreen);
    const auto& source = *dynamic_cast<ViewA*>(Template("ViewA"));
    {
        auto scoped = controller.CreateScopedView(source);
        ViewA* view = scoped.CreateView();
        ASSERT_NE(view, nullptr);
        scoped.Dispose();
        // Dispose only starts the close. The view still exists here, and its result can be read
        // until the frames below have finished it.
        EXPECT_TRUE(view->IsClosing());
        EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 0);
        scoped.Dispose();  // harmless
    }
    // Lets the first view go completely, so the second half starts from an empty stack.
    Frames(3);
    EXPECT_EQ(manager->StackCount(), 0);

    auto scoped = controller.CreateScopedView(source);
    ViewA* view = scoped.CreateView();
    view->Close(std::any(2));
    EXPECT_TRUE(view->IsClosing());
    scoped.Dispose();
    // The player's 2 stays: disposing a view that is already closing must not replace the result
    // with the 0 seen above.
    EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 2);
    Frames(3);
    scoped.Dispose();  // the view is gone by now
    // Once the view is destroyed the scoped holder reports null, not a pointer to the dead view.
    EXPECT_EQ(scoped.View(), nullptr);
}

} // namespace
} // namespace toolkit_test
