// The front fill, its fades and the view switches, frame by frame.
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/rendering/Mesh.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace toolkit_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using OmbrelUI::UICamera;

// Exact binary fractions, so the frame counts below do not hang on rounding.
constexpr float kFrame = 1.0f / 32.0f;

// The helpers read the fill from the scene, that is from the fade object and its quad, and not
// from the manager's own number. The two can differ: after a fill of 0.5 is set back to 0,
// FrontFill gives 0 while the quad still has alpha 0.5.
class FrontFillTest : public ViewsTest {
protected:
    // Looks at the first vertex colour alone, as a sample for the whole quad. A mesh without
    // colours makes at(0) throw, which fails the test instead of reading past the end.
    float QuadAlpha() const {
        auto* filter = manager->FadeQuad()->GetComponent<engine::MeshFilter>();
        return filter->sharedMesh()->colors().at(0).a;
    }
    bool FadeObjectActive() const { return manager->FadeObject()->activeSelf(); }
    // Searches the log without emptying it, so the TakeLog that follows the fade loop in the
    // switch test still finds the entry.
    bool Logged(const std::string& entry) const {
        return std::find(HookLog().begin(), HookLog().end(), entry) != HookLog().end();
    }
};

TEST_F(FrontFillTest, AtZeroTheFillStaysActiveOnlyOnAnEmptyStackAndTheQuadKeepsItsLastAlpha) {
    UseViews({{"ViewA", "{}"}});
    EXPECT_EQ(manager->FrontFill(), 0.0f);
    EXPECT_FALSE(FadeObjectActive());

    // A fill above zero turns the fade object on. With no view on the stack, going back to zero
    // does not turn it off again.
    manager->SetFrontFill(0.5f);
    EXPECT_TRUE(FadeObjectActive());
    EXPECT_EQ(QuadAlpha(), 0.5f);
    manager->SetFrontFill(0.0f);
    EXPECT_TRUE(FadeObjectActive());
    EXPECT_EQ(QuadAlpha(), 0.5f);
    EXPECT_EQ(manager->FrontFill(), 0.0f);

    // The colour changes red, green and blue only.
    manager->SetFrontFillColor(engine::Color(1.0f, 0.5f, 0.25f, 0.9f));
    // The alpha of 0.9 passed in is dropped. The colour read back has alpha 0 because the fill is
    // 0 at this point.
    EXPECT_EQ(manager->FrontFillColor(), engine::Color(1.0f, 0.5f, 0.25f, 0.0f));

    // With a view on the stack, the same call with zero now turns the fade object off.
    auto shown = manager->ShowView<ViewA>();
    manager->SetFrontFill(0.0f);
    EXPECT_FALSE(FadeObjectActive());
}

struct FadeCase {
    float frameSeconds;
    int frames;
};

class FadeFramesTest : public FrontFillTest, public ::testing::WithParamInterface<FadeCase> {};

// Each frame counts at most 0.033 s, so a default fade takes at least ten frames.
TEST_P(FadeFramesTest, ADefaultFadeEndsAfterItsFramesWithInputOffMeanwhile) {
    const FadeCase c = GetParam();
    RunOnPool(manager->FadeCameraFrontFill(1.0f, 0.0f, 0));
    // Input has to be off as soon as the fade is started, before a frame has been stepped.
    EXPECT_TRUE(UICamera::InputDisabled());
    // Steps one frame fewer than the fade needs and wants the fill below 1 after each of them.
    // Together with the single step after the loop this pins the exact frame count: a fade that
    // ends early fails inside the loop, one that ends late fails after it.
    for (int i = 1; i < c.frames; ++i) {
        engine.Step(c.frameSeconds);
        ASSERT_LT(manager->FrontFill(), 1.0f) << "frame " << i;
        ASSERT_TRUE(UICamera::InputDisabled());
    }
    engine.Step(c.frameSeconds);
    // Compared for equality, so the last step has to land on the target itself and not near or
    // beyond it.
    EXPECT_EQ(manager->FrontFill(), 1.0f);
    EXPECT_FALSE(UICamera::InputDisabled());
    EXPECT_EQ(QuadAlpha(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FadeFramesTest,
                         ::testing::Values(FadeCase{0.1f, 10},         // 10 fps: one second of real time
                                           FadeCase{0.05f, 10}, FadeCase{kFrame, 10}, FadeCase{kFrame / 2, 20}));

TEST_F(FrontFillTest, AFadeEndedFromOutsideGivesTheInputBack) {
    // The test holds the fiber itself, because it needs a handle to end the fade halfway.
    Fibers::Fiber own(Fibers::FiberBucket::Update);
    own.Start(manager->FadeCameraFrontFill(1.0f, 1.0f, 0));
    engine.Step(kFrame);
    EXPECT_TRUE(UICamera::InputDisabled());
    own.Terminate();
    // No frame is stepped after Terminate, so the input has to come back as part of ending the
    // fiber and not on some later update.
    EXPECT_FALSE(UICamera::InputDisabled());
}

// On an empty stack both switches show the view behind a black fill at once and fade up after one frame.
class EmptyStackSwitchTest : public FrontFillTest, public ::testing::WithParamInterface<bool> {};

// Runs once for each of the two calls. Both must give the same hooks, events and frame counts,
// although SwitchView leaves the blacking out to its caller.
TEST_P(EmptyStackSwitchTest, TheViewAppearsBehindABlackFillThatFadesUpAfterOneFrame) {
    const bool fadeAndSwitch = GetParam();
    UseViews({{"ViewA", "{}"}});
    int fadedToBlack = 0, switches = 0, pushes = 0;
    const engine::Subscription s1 = manager->OnFadedToBlack().Subscribe([&] { ++fadedToBlack; });
    const engine::Subscription s2 = manager->OnSwitchView().Subscribe([&] { ++switches; });
    const engine::Subscription s3 = manager->OnViewStackPush().Subscribe([&](OmbrelUI::IUIView*) { ++pushes; });

    if (fadeAndSwitch) {
        manager->FadeAndSwitchView<ViewA>(OmbrelUI::ViewParameters{std::string("p")});
    } else {
        manager->SetFrontFill(1.0f);  // the caller blacks the screen out first
        manager->SwitchView<ViewA>();
    }
    // The first three hooks run inside the call itself, before any frame. ViewDidAppear is held
    // back until the fill is gone.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewLoad", "ViewA:ViewWillAppear", "ViewA:ViewGotFocus"));
    EXPECT_EQ(manager->FrontFill(), 1.0f);
    EXPECT_TRUE(manager->IsFading());
    EXPECT_EQ(switches, 1);
    ASSERT_EQ(manager->StackCount(), 1);

    engine.Step(kFrame);  // the pause frame: the fade starts from black
    EXPECT_EQ(manager->FrontFill(), 1.0f);
    int frames = 0;
    // The limit of 100 frames keeps a fade that never ends from hanging the test; the frame count
    // checked below then fails instead.
    while (manager->FrontFill() > 0.0f && frames < 100) {
        engine.Step(kFrame);
        ++frames;
        // The frame that brings the fill to zero is left out of the check, since the view may
        // appear in that same step.
        if (manager->FrontFill() > 0.0f) {
            ASSERT_FALSE(Logged("ViewA:ViewDidAppear")) << "frame " << frames;
        }
    }
    EXPECT_EQ(frames, 10);  // 0.3 s in frames of 1/32 s
    Frames(2);
    EXPECT_THAT(TakeLog(), ElementsAre("ViewA:ViewDidAppear"));
    EXPECT_FALSE(manager->IsFading());
    EXPECT_FALSE(FadeObjectActive());
    EXPECT_FALSE(UICamera::InputDisabled());
    // There was no fade down, so nothing reports black, and the view gets onto the stack without a
    // push event. Only OnSwitchView fires, once.
    EXPECT_EQ(fadedToBlack, 0);
    EXPECT_EQ(pushes, 0);
}

INSTANTIATE_TEST_SUITE_P(FadeAndSwitchOrSwitch, EmptyStackSwitchTest, ::testing::Bool());

TEST_F(FrontFillTest, FadeAndSwitchOverTwoViewsFadesDownClosesBothAndShowsTheNewView) {
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}, {"ViewC", "{}"}});
    auto a = manager->ShowView<ViewA>();
    auto b = manager->ShowView<ViewB>();
    // Lets both views finish appearing, then clears the log, so that the list checked later holds
    // the hooks of the switch alone.
    Frames(2);
    TakeLog();
    int fadedToBlack = 0;
    const engine::Subscription s = manager->OnFadedToBlack().Subscribe([&] { ++fadedToBlack; });

    manager->FadeAndSwitchView<ViewC>();
    EXPECT_TRUE(manager->IsFading());
    // Nine frames make 0.28125 s, just short of the 0.3 s fade. Until the screen is black both old
    // views must stay on the stack.
    for (int i = 1; i < 10; ++i) {
        engine.Step(kFrame);
        ASSERT_EQ(fadedToBlack, 0) << "frame " << i;
        ASSERT_EQ(manager->StackCount(), 2);
    }
    engine.Step(kFrame);  // 0.3 s: black
    EXPECT_EQ(fadedToBlack, 1);
    EXPECT_EQ(manager->FrontFill(), 1.0f);
    // The views close from the top down, each one completely before the next. ViewA therefore gets
    // the focus for a moment when ViewB is gone, and loses it again in its own close. ViewC is
    // loaded only after both are unloaded.
    EXPECT_THAT(TakeLog(), ElementsAre("ViewB:ViewWillDisappear", "ViewB:ViewLostFocus", "ViewB:ViewDidDisappear", "ViewB:ViewUnload",
                                       "ViewA:ViewGotFocus", "ViewA:ViewWillDisappear", "ViewA:ViewLostFocus", "ViewA:ViewDidDisappear",
                                       "ViewA:ViewUnload", "ViewC:ViewLoad", "ViewC:ViewWillAppear", "ViewC:ViewGotFocus"));
    EXPECT_TRUE(a->IsClosed());
    EXPECT_TRUE(b->IsClosed());
    // A view closed by a switch ends without a result, so code waiting on it can't take IsClosed
    // as a sign that there is one.
    EXPECT_FALSE(a->HasResult());
    ASSERT_EQ(manager->StackCount(), 1);
    EXPECT_EQ(manager->GetTopLayerView()->name(), "ViewC");

    for (int i = 0; i < 13; ++i) engine.Step(kFrame);  // a pause frame, ten fading and the appear
    EXPECT_EQ(manager->FrontFill(), 0.0f);
    EXPECT_THAT(TakeLog(), ElementsAre("ViewC:ViewDidAppear"));
}

TEST_F(FrontFillTest, WithAnimationTheViewAppearsWhileTheFillStillFadesUp) {
    UseViews({{"ViewA", "{}"}});
    manager->FadeAndSwitchViewWithAnimation<ViewA>();
    Frames(2);
    // Here the view appears while the fill is still above zero; the switch without animation holds
    // ViewDidAppear back until the fill reaches zero.
    EXPECT_THAT(TakeLog(), Contains("ViewA:ViewDidAppear"));
    EXPECT_GT(manager->FrontFill(), 0.0f);
    EXPECT_TRUE(manager->IsFading());
}

// A view that cannot be had used to leave the screen black for ever.
TEST_F(FrontFillTest, ASwitchToAViewThatCannotBeHadLogsItAndFadesBackUp) {
    UseViews({{"ViewA", "{}"}});
    auto a = manager->ShowView<ViewA>();
    manager->FadeAndSwitchView(std::string("NoSuchView"));
    Frames(40);
    // The old view is closed even though there is nothing to put in its place, so the stack ends
    // up empty.
    EXPECT_TRUE(a->IsClosed());
    EXPECT_EQ(manager->StackCount(), 0);
    EXPECT_EQ(manager->FrontFill(), 0.0f);
    EXPECT_FALSE(manager->IsFading());
    EXPECT_FALSE(UICamera::InputDisabled());
    // The error has to name the view that was asked for, so both the entry's type and its text are
    // checked.
    const auto entries = engine.console().entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
        return e.type == engine::LogType::Error && e.text.find("NoSuchView") != std::string::npos;
    }));
}

TEST_F(FrontFillTest, StartingAnotherSwitchEndsTheRunningOneAndItsFadeDown) {
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}});
    auto a = manager->ShowView<ViewA>();
    manager->FadeAndSwitchView<ViewB>();
    // One frame in, the fade down is still running and has the input off when the second switch
    // arrives.
    engine.Step(kFrame);
    EXPECT_TRUE(UICamera::InputDisabled());
    manager->SwitchView<ViewB>();
    // ViewB is put on the stack within the call while ViewA is still there, which makes two.
    EXPECT_EQ(manager->StackCount(), 2);
    Frames(20);
    // Had the first switch or its fade lived on, the fill, the fading flag or the input would not
    // have settled by now.
    EXPECT_FALSE(manager->IsFading());
    EXPECT_FALSE(UICamera::InputDisabled());
    EXPECT_EQ(manager->FrontFill(), 0.0f);
}

}  // namespace
}  // namespace toolkit_test
