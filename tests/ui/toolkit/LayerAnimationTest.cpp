// Layer animation and widget tween tests: scale and slide timings and end values, clamped fades, the animation asset reader.
#include "ViewTestSupport.h"

#include "core/fibers/Fiber.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/views/UIFiberAnimations.h"
#include "ui/toolkit/views/UIViewLayerAnimation.h"

namespace toolkit_test {
namespace {

using engine::Vector3;
using OmbrelUI::ViewLayerSlideInAnimation;

// Plays tweens by hand so that a test can look at the view between two frames. Start puts a
// coroutine on a manual fiber and runs its first step at once, so start values can be checked
// before a frame has passed. FramesToEnd then alternates one engine frame with one fiber step
// until the coroutine reports its end. Both share `running`, so Start must come before
// FramesToEnd, and one test can play several tweens in a row on the same fiber.
class LayerAnimationTest : public ViewsTest {
protected:
    LayerAnimationTest() {
        engine::GameObject* go = Make("View");
        go->AddComponent<OmbrelUI::UIElement>()->SetSize({640, 960});
        view = go->AddComponent<ViewA>();
    }
    // Starts `coroutine` on a manual fiber that Advance steps once per engine frame.
    void Start(Fibers::Coroutine coroutine) {
        fiber.Start(std::move(coroutine));
        running = fiber.Step();
    }
    // Frames until the tween ended.
    int FramesToEnd() {
        int frames = 0;
        // The cap of 1000 frames turns a tween that never ends into a failed count instead of a
        // hung test run.
        while (running && frames < 1000) {
            // The engine steps first so that the fiber sees the time of the new frame when it
            // resumes.
            engine.Step();
            ++frames;
            running = fiber.Step();
        }
        return frames;
    }

    OmbrelUI::UIView* view = nullptr;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    bool running = false;
};

TEST_F(LayerAnimationTest, ScaleStartsAt110PercentAndEndsExactlyAtOne) {
    OmbrelUI::ViewLayerScaleAnimation scale;
    Start(scale.AnimateIn(*view));
    // No engine frame has run yet: these are the values set by the first fiber step inside Start.
    EXPECT_EQ(view->transform()->localScale(), Vector3(1.1f, 1.1f, 0.987f));
    const int frames = FramesToEnd();
    EXPECT_EQ(view->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(frames, 7);  // 0.1 s at 60 frames a second, and the step past it

    // The way out starts from exactly 1, where the way in ended, so the view does not jump between
    // the two.
    Start(scale.AnimateOut(*view));
    EXPECT_EQ(view->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
    FramesToEnd();
    EXPECT_EQ(view->transform()->localScale(), Vector3(0.9f, 0.9f, 0.987f));
}

TEST_F(LayerAnimationTest, SlideFromTheLeftLastsTheCurveAndReturnsToRest) {
    ViewLayerSlideInAnimation slide;
    slide.mode = ViewLayerSlideInAnimation::Mode::Left;
    slide.curveIn = engine::AnimationCurve::Linear(0, 0, 0.4f, 1);
    slide.curveOut = engine::AnimationCurve::Linear(0, 0, 0.2f, 1);
    Start(slide.AnimateIn(*view));
    EXPECT_EQ(view->transform()->localPosition(), Vector3(-1000, 0, 0));
    // The curve's last key sets the length: 0.4 s is 24 frames, and the tolerance of one frame
    // allows for the step past the end.
    EXPECT_NEAR(FramesToEnd() / 60.0, 0.4, 1.0 / 60.0);
    EXPECT_EQ(view->transform()->localPosition(), Vector3(0, 0, 0));
    Start(slide.AnimateOut(*view));
    FramesToEnd();
    // Out runs back to the side the view came from, so Left ends at x = -1000 and not at the
    // opposite edge.
    EXPECT_EQ(view->transform()->localPosition(), Vector3(-1000, 0, 0));

    struct Side {
        ViewLayerSlideInAnimation::Mode mode;
        Vector3 destination;
    };
    // The value 9 matches no named mode and must give a zero offset, so a bad mode leaves the view
    // in place.
    for (Side side : {Side{ViewLayerSlideInAnimation::Mode::Up, {0, 1000, 0}}, Side{ViewLayerSlideInAnimation::Mode::Down, {0, -1000, 0}},
                      Side{ViewLayerSlideInAnimation::Mode::Right, {1000, 0, 0}}, Side{static_cast<ViewLayerSlideInAnimation::Mode>(9), {0, 0, 0}}})
        EXPECT_EQ(ViewLayerSlideInAnimation::GetDestination(side.mode), side.destination);
}

TEST_F(LayerAnimationTest, BaseAnimationEndsAtOnceWithoutMovingTheView) {
    OmbrelUI::UIViewLayerAnimation none;
    view->transform()->SetLocalPosition({3, 4, 0});
    Start(none.AnimateIn(*view));
    // The base coroutine finishes within its first step, so `running` is already false without any
    // engine frame.
    EXPECT_FALSE(running);
    EXPECT_EQ(view->transform()->localPosition(), Vector3(3, 4, 0));
}

TEST_F(LayerAnimationTest, FadeAlphaClampsTheCurveAndDefaultsToAQuarterSecond) {
    engine::GameObject* go = Make("Quad");
    go->AddComponent<OmbrelUI::UIElement>()->SetSize({10, 10});
    auto* quad = go->AddComponent<OmbrelUI::UITextureQuad>();
    engine::Ref<OmbrelUI::UIWidget> widget(quad);

    // The curve peaks at 2 after 0.1 s. Unclamped, the alpha would reach 0.2 + 2 * 0.6 = 1.4, but
    // the clamp holds it at the end value of 0.8.
    engine::AnimationCurve overshoot({engine::Keyframe(0, 0), engine::Keyframe(0.1f, 2), engine::Keyframe(0.2f, 1)});
    Start(OmbrelUI::UIFiberAnimations::FadeAlpha(widget, 0.2f, 0.8f, 0.2f, overshoot));
    float highest = 0.0f;
    // The loop is written out instead of calling FramesToEnd because the alpha has to be sampled
    // after every step to catch the peak.
    while (running) {
        engine.Step();
        running = fiber.Step();
        highest = std::max(highest, quad->Alpha());
    }
    EXPECT_FLOAT_EQ(highest, 0.8f);

    // A duration of 0 selects the default length, not an instant change: 15 frames for the quarter
    // second and one step past it.
    Start(OmbrelUI::UIFiberAnimations::FadeAlpha(widget, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(FramesToEnd(), 16);  // 0.25 s
    EXPECT_FLOAT_EQ(quad->Alpha(), 0.0f);

    Start(OmbrelUI::UIFiberAnimations::AnimateColor(widget, engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 0.5f), 0.1f));
    FramesToEnd();
    EXPECT_EQ(quad->Color(), engine::Color(0, 0, 1, 0.5f));

    // A widget destroyed mid-fade ends the fade quietly.
    Start(OmbrelUI::UIFiberAnimations::FadeAlpha(widget, 0.0f, 1.0f, 1.0f));
    engine.DestroyImmediate(go);
    // The full second would take about 60 frames, so ending in under 3 shows that the loss of the
    // widget stopped the fade. `quad` must not be used after this point.
    EXPECT_LT(FramesToEnd(), 3);
}

TEST_F(LayerAnimationTest, AnimationAssetsReadTheirTypeModeAndCurves) {
    // FromJson returns the base type, so the cast is what proves that "type" picked the right
    // class.
    auto slide = std::dynamic_pointer_cast<ViewLayerSlideInAnimation>(OmbrelUI::UIViewLayerAnimation::FromJson(
        R"({"type": "ViewLayerSlideInAnimation", "mode": 3, "curveIn": [[0, 0, 0, 3], [0.35, 1]], "curveOut": [[0, 0], [0.25, 1]]})"));
    ASSERT_TRUE(slide);
    EXPECT_EQ(slide->mode, ViewLayerSlideInAnimation::Mode::Right);
    EXPECT_FLOAT_EQ(slide->curveIn.Duration(), 0.35f);
    // A key may have two numbers, time and value, or four, where the last is the outgoing tangent:
    // [0, 0, 0, 3] leaves with a slope of 3.
    EXPECT_FLOAT_EQ(slide->curveIn[0].outTangent, 3.0f);
    EXPECT_FLOAT_EQ(slide->curveOut.Duration(), 0.25f);
    EXPECT_TRUE(std::dynamic_pointer_cast<OmbrelUI::ViewLayerScaleAnimation>(
        OmbrelUI::UIViewLayerAnimation::FromJson(R"({"type": "ViewLayerScaleAnimation"})")));
    // A top-level array, an unknown type name and an object without a type all give null instead
    // of a default animation.
    for (const char* bad : {"", "[]", R"({"type": "Bounce"})", R"({"mode": 1})"})
        EXPECT_EQ(OmbrelUI::UIViewLayerAnimation::FromJson(bad), nullptr) << bad;
}

}  // namespace
}  // namespace toolkit_test
