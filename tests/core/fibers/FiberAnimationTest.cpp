// Animations, curves, Bezier paths and UI-safe timers.
#include "core/fibers/AnimationCurveExtension.h"
#include "core/fibers/Bezier.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/UISafeTimer.h"

#include "engine/scene/Engine.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>

namespace Fibers {
namespace {

using engine::AnimationCurve;
using engine::Vector3;
using Values = std::vector<float>;

// Runs `c` on a Manual fiber and returns how many steps it took.
int RunToEnd(Coroutine c, int limit = 100) {
    // On a Manual fiber, only the Step calls below move the coroutine forward, which makes the
    // steps countable.
    Fiber f(std::move(c), FiberBucket::Manual);
    // The step in which the coroutine finishes is counted too. The limit keeps one that does not
    // finish from hanging the test. It then returns 0, which cannot be a real count because
    // counting starts at 1.
    for (int step = 1; step <= limit; ++step)
        if (!f.Step()) return step;
    return 0;
}

void ExpectValues(const Values& actual, const Values& expected, const char* name) {
    // A failed ASSERT leaves only this helper, not the calling test, but that is enough to keep
    // the loop from indexing past the end of a shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << name << " #" << i;
}

TEST(FiberAnimationTest, TimingLoopCallsOncePerFrameAndOnceMoreAtTheEnd) {
    testing::FakeEnvironment env;
    struct Case {
        const char* name;
        float duration;
        AnimationCurve curve;
        bool clamp;
        float dt;
        int steps;
        Values values;
    };
    // In the first case 0.25 s at 0.125 s a frame gives 0, 0.5 and 1, and the closing call repeats
    // 1: four steps. In the clamped case a 0.2 s frame counts as only about 0.0333 s, a third of
    // the 0.1 s duration, so it takes five steps where an unclamped frame would overshoot at once.
    const Case cases[] = {
        {"no curve, no duration: 0.25 s", 0.0f, {}, false, 0.125f, 4, {0.0f, 0.5f, 1.0f, 1.0f}},
        {"duration from the curve", 0.0f, AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f), false, 0.5f, 6,
         {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
        {"short curve stretched", 1.0f, AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f), false, 0.25f, 6,
         {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
        {"clamped frame time", 0.1f, {}, true, 0.2f, 5, {0.0f, 0.333f, 0.666f, 0.999f, 1.0f}},
        {"key at zero ends at once", 0.0f, AnimationCurve::Linear(0.0f, 3.0f, 0.0f, 3.0f), false, 0.1f, 2, {}},
    };
    for (const Case& c : cases) {
        env.deltaTime = c.dt;
        Values seen;
        EXPECT_EQ(RunToEnd(FiberAnimation::Animate(c.duration, c.curve, [&](float v) { seen.push_back(v); }, c.clamp)),
                  c.steps)
            << c.name;
        // An empty list means the values are not compared, not that no calls are expected. The
        // last case checks its step count only.
        if (!c.values.empty()) ExpectValues(seen, c.values, c.name);
    }
}

TEST(FiberAnimationTest, FastForwardRunsOnlyTheNextAnimationThroughInOneStep) {
    testing::FakeEnvironment env;
    env.deltaTime = 0.125f;
    Values first, second;
    // The flag is shared by all animations and used up by the first one to run. The second
    // animation therefore takes its normal four steps, while the first delivers the same four
    // values within one.
    FiberAnimation::FastForwardNextAnimation = true;
    EXPECT_EQ(RunToEnd(FiberAnimation::Animate(0.25f, [&](float v) { first.push_back(v); })), 1);
    EXPECT_EQ(RunToEnd(FiberAnimation::Animate(0.25f, [&](float v) { second.push_back(v); })), 4);
    ExpectValues(first, {0.0f, 0.5f, 1.0f, 1.0f}, "fast");
    EXPECT_FALSE(FiberAnimation::FastForwardNextAnimation);
}

TEST(FiberAnimationTest, FastForwardOnAPausedFrameFinishesAtFullProgress) {
    testing::FakeEnvironment env;
    // With a frame time of zero the elapsed time does not grow, so fast-forwarding cannot simply
    // loop until the duration is reached. It makes the call at 0 and then goes directly to the
    // closing call at 1.
    env.deltaTime = 0.0f;
    Values seen;
    FiberAnimation::FastForwardNextAnimation = true;
    EXPECT_EQ(RunToEnd(FiberAnimation::Animate(1.0f, [&](float v) { seen.push_back(v); })), 1);
    ExpectValues(seen, {0.0f, 1.0f}, "paused");
}

// Easings stepped side by side by their owner give what their own Animates give; the first to
// step takes the fast-forward flag, and a finished one calls nothing more.
TEST(FiberAnimationTest, EasingsSteppedTogetherGiveWhatTheirAnimatesGive) {
    testing::FakeEnvironment env;
    env.deltaTime = 0.125f;
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 2.0f);
    for (const bool fastForward : {false, true}) {
        SCOPED_TRACE(fastForward ? "fast-forwarded" : "timed");
        Values shortAlone, longAlone;
        // The flag is set before the short animation runs, so the short one uses it up and the
        // long one is timed in both rounds. It is set again below for the easings, where the first
        // to step is the short one as well.
        FiberAnimation::FastForwardNextAnimation = fastForward;
        RunToEnd(FiberAnimation::Animate(0.25f, [&](float v) { shortAlone.push_back(v); }));
        RunToEnd(FiberAnimation::Animate(0.0f, curve, [&](float v) { longAlone.push_back(v); }, false));

        Values shortTogether, longTogether;
        FiberAnimation::FastForwardNextAnimation = fastForward;
        FiberAnimation::Easing first(0.25f, AnimationCurve(), false), second(0.0f, curve, false);
        int frames = 0;
        for (bool going = true; going && frames < 100; ++frames) {
            // Both results are stored before they are combined. Writing the two Step calls into a
            // single || would skip the second easing in every frame in which the first is still
            // going.
            const bool firstGoes = first.Step([&](float v) { shortTogether.push_back(v); });
            const bool secondGoes = second.Step([&](float v) { longTogether.push_back(v); });
            going = firstGoes || secondGoes;
        }
        ExpectValues(shortTogether, shortAlone, "the short one");
        ExpectValues(longTogether, longAlone, "the long one");
        EXPECT_TRUE(first.Done() && second.Done());
        // The curve lasts 0.5 s, so at 0.125 s a frame there are calls at 0, 0.125, 0.25, 0.375
        // and 0.5 s plus the closing one: six frames, with or without the flag.
        EXPECT_EQ(frames, 6) << "the second, which the flag never reaches, sets the frames";
        EXPECT_FALSE(first.Step([&](float) { ADD_FAILURE() << "a finished easing calls nothing"; }));
    }
}

class TransformTweenTest : public ::testing::Test {
protected:
    // The engine must be declared first, because the object and its transform are created from it
    // by the initialisers below. Both are plain pointers to things the engine owns.
    engine::Engine eng;
    testing::FakeEnvironment env;
    engine::GameObject* go = eng.CreateGameObject("tweened");
    engine::Transform* t = go->transform();
};

TEST_F(TransformTweenTest, TweensEndAtTheirDestinationsAndOvershootWithTheCurve) {
    env.deltaTime = 0.5f;
    RunToEnd(FiberAnimation::ScaleTransform(t, Vector3::one(), Vector3{2, 3, 4}, {}, 1.0f));
    // Exact equality works because the closing call is made at full progress. The rotations are
    // compared with a tolerance, since their angles are read back from a quaternion.
    EXPECT_EQ(t->localScale(), (Vector3{2, 3, 4}));
    RunToEnd(FiberAnimation::MoveTransform(t, Vector3::zero(), Vector3{5, 0, 0}, {}, 1.0f));
    EXPECT_EQ(t->position(), (Vector3{5, 0, 0}));
    RunToEnd(FiberAnimation::RotateTransform(t, Vector3::zero(), Vector3{0, 0, 90}, {}, 1.0f));
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-3f);
    RunToEnd(FiberAnimation::RotateTransform(t, engine::Quaternion::identity(), engine::Quaternion::Euler(0, 0, 30), {},
                                             1.0f));
    EXPECT_NEAR(t->localEulerAngles().z, 30.0f, 1e-3f);
    // Linear formulas are not clamped: a curve ending at 2 moves twice as far.
    RunToEnd(FiberAnimation::MoveLocalTransform(t, Vector3::zero(), Vector3{1, 1, 0},
                                                AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f), 1.0f));
    // The curve ends at 2, so the tween ends at twice the destination of (1, 1, 0).
    EXPECT_EQ(t->localPosition(), (Vector3{2, 2, 0}));
}

TEST_F(TransformTweenTest, ShakeCutOffByTerminationLeavesTheTransformWhereItStarted) {
    env.deltaTime = 0.1f;
    t->SetLocalPosition(Vector3{1, 2, 0});
    Fiber f(FiberAnimation::ShakeDecreasingLocalPosition(t, 1.0f, 0.5f, 10.0f, 0.3f), FiberBucket::Manual);
    // Two steps are taken so that the shake has visibly displaced the transform before it is cut
    // off.
    f.Step();
    f.Step();
    EXPECT_NE(t->localPosition(), (Vector3{1, 2, 0}));
    // The shake is stopped long before its end, so the starting position has to be put back on
    // termination too, not only after the last frame.
    f.Terminate();
    EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 0}));
}

TEST_F(TransformTweenTest, TweenOfADestroyedTransformFailsItsFiber) {
    Fiber f(FiberAnimation::MoveLocalTransform(t, Vector3::zero(), Vector3::one(), {}, 1.0f), FiberBucket::Manual);
    // The first step runs while the transform still exists, so the exception comes from a tween
    // that is already under way. It reaches whoever calls Step.
    f.Step();
    eng.DestroyImmediate(go);
    EXPECT_THROW(f.Step(), std::runtime_error);
}

TEST(CurveTest, CurveExtensionAndBezierPoints) {
    // The curve rises from 0 to 8 over 4 seconds, so the normalized time 0.5 means second 2, where
    // the value is 4.
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 8.0f);
    EXPECT_EQ(AnimationCurveExtension::Duration(curve), 4.0f);
    EXPECT_EQ(AnimationCurveExtension::Duration(AnimationCurve()), 0.0f);
    EXPECT_NEAR(AnimationCurveExtension::EvaluateNormalized(curve, 0.5f), 4.0f, 1e-4f);

    using Fablewick::Curves::Bezier;
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 1, 0}, p3{4, 0, 1};
    EXPECT_EQ(Bezier::BezierInterpolation(p0, p1, p2, 0.0f), p0);
    EXPECT_EQ(Bezier::BezierInterpolation(p0, p1, p2, 1.0f), p2);
    EXPECT_EQ(Bezier::BezierInterpolation(p0, p1, p2, p3, 0.0f), p0);
    EXPECT_EQ(Bezier::BezierInterpolation(p0, p1, p2, p3, 1.0f), p3);
    // This function takes the end point before the control point, the reverse of
    // BezierInterpolation. At 0.5 the weights are a quarter, a half and a quarter: x is 0.5 * 1 +
    // 0.25 * 3 = 1.25 and y is 0.5 * 2 + 0.25 * 1 = 1.25.
    EXPECT_EQ(Bezier::CalculateBezierPoint(p0, p2, p1, 0.5f), (Vector3{1.25f, 1.25f, 0}));

    // Travelling along +x, a positive direction bends to the right (towards -y).
    EXPECT_EQ(Bezier::GetPerpendicularControlPoint(p0, Vector3{2, 0, 0}, 1.0f, 1.0f), (Vector3{0, -1, 0}));
    // The negative value bends the path to the other side, so the middle of the way from x = 0 to
    // x = 2 lies at y = +1.5.
    EXPECT_EQ(Bezier::CalculateBezierPoint(p0, Vector3{2, 0, 0}, 1.0f, -2.0f, 0.5f), (Vector3{1, 1.5f, 0}));
    // With equal end points there is no direction to be perpendicular to. The result is zero, and
    // the path below stays on its one point.
    EXPECT_EQ(Bezier::GetPerpendicularControlPoint(p3, p3, 1.0f, 1.0f), Vector3::zero());
    EXPECT_EQ(Bezier::CalculateBezierPoint(p3, p3, 1.0f, 1.0f, 0.5f), p3);
}

// ---- UI-safe timers ----

class UISafeTimerTest : public ::testing::Test {
protected:
    engine::Engine eng;
    engine::GameObject* owner = eng.CreateGameObject("view");
    int calls = 0;
    std::vector<int> frames;
    // Records the frame number as well as the count, so a test can check when the calls came and
    // not just how many.
    std::function<void()> count = [this] {
        ++calls;
        frames.push_back(eng.time().frameCount);
    };
};

TEST_F(UISafeTimerTest, CallsEveryIntervalUntilItsOwnerIsGone) {
    VantrelModules::RuntimeTools::UISafeTimer timer(owner, count, 1.0f);
    timer.Run();
    for (int i = 0; i < 5; ++i) eng.Step(0.5f);
    // The first call comes with the first step, not after a full interval. After that, a 1 s
    // interval at 0.5 s a step means every second frame.
    EXPECT_EQ(frames, (std::vector<int>{1, 3, 5}));
    eng.DestroyImmediate(owner);
    // Two more seconds pass, enough for further calls if the timer were still going. The empty
    // pool then shows that its fiber has ended and is not merely silent.
    for (int i = 0; i < 4; ++i) eng.Step(0.5f);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(FiberCtrl::Pool().Running().empty());
}

TEST_F(UISafeTimerTest, OwnerGoneBeforeTheFirstStepMeansNoCall) {
    // Run makes no call itself. The callback has to wait for an engine step, and by then the owner
    // is gone.
    Fablewick::UI::UISafeTimer(owner, count, 1.0f).Run();
    eng.DestroyImmediate(owner);
    eng.Step(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(UISafeTimerTest, NonPositiveIntervalCallsAtMostOncePerFrame) {
    for (float interval : {0.0f, -1.0f}) {
        calls = 0;
        engine::GameObject* o = eng.CreateGameObject("o");
        VantrelModules::RuntimeTools::UISafeTimer timer(o, count, interval);
        // The timer replaces a zero or negative interval with a positive one, so three steps give
        // exactly three calls.
        EXPECT_GT(timer.interval(), 0.0f);
        timer.Run();
        for (int i = 0; i < 3; ++i) eng.Step(0.1f);
        EXPECT_EQ(calls, 3) << interval;
        // The owner is destroyed and one more step taken so that this timer's fiber ends here.
        // Otherwise it would go on adding to the shared count during the next interval's round.
        eng.DestroyImmediate(o);
        eng.Step(0.1f);
    }
}

} // namespace
} // namespace Fibers
