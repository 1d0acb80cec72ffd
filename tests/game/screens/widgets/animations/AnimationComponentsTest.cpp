// The idle animations over frames of fake time (steps of binary fractions of a second, so that
// the running counters stay exact).
#include "game/screens/widgets/animations/BounceAnimation.h"
#include "game/screens/widgets/animations/RotationAnimation.h"
#include "game/screens/widgets/animations/ScalePulsator.h"
#include "game/screens/widgets/animations/StepRotator.h"

#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/story/decorations/RegisterDecorationTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using engine::Quaternion;
using engine::Vector3;
using widgets::BounceAnimation;
using widgets::RotationAnimation;
using widgets::ScalePulsator;
using widgets::StepRotator;

constexpr float kPi = engine::Mathf::PI;
// Eight frames make one second, and 1/8 has an exact float form, so sums of it can be compared
// with EXPECT_EQ.
constexpr float kDt = 0.125f;

// Compares without tolerance, for places where the animation has to put back the very value it
// started from, not one computed to be close to it.
void ExpectExactly(Vector3 actual, Vector3 expected) {
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

// The rest position is away from the origin, so an animation that wrote a bare offset instead of
// rest plus offset would show up here.
TEST(BounceAnimation, WithFrequencyZeroNeverMovesWhateverItsDelay) {
    for (float delay : {0.0f, 0.5f, -1.0f}) {
        SCOPED_TRACE(delay);
        engine::Engine engine;
        engine::GameObject* go = engine.CreateGameObject("bouncer");
        go->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
        auto* bounce = go->AddComponent<BounceAnimation>();
        bounce->frequency = 0.0f;
        bounce->delay = delay;
        // 24 frames are 3 s, well past the longest delay of 0.5 s, so both the waiting and the
        // running state are covered. A negative delay has to behave like none.
        for (int frame = 0; frame < 24; ++frame) {
            engine.Step(kDt);
            ExpectExactly(go->transform()->localPosition(), {1.0f, 2.0f, 0.0f});
        }
    }
}

TEST(BounceAnimation, ANonEndlessBounceMovesForItsBouncesAfterTheDelayThenRestsExactlyAtItsRestPosition) {
    engine::Engine engine;
    engine::GameObject* go = engine.CreateGameObject("bouncer");
    const Vector3 rest{1.0f, 2.0f, 0.0f};
    go->transform()->SetLocalPosition(rest);
    auto* bounce = go->AddComponent<BounceAnimation>();
    bounce->endless = false;
    bounce->delay = 0.5f;

    // Frames 1-4 wait out the delay; frames 5-20 are the 2 s of two bounces; then it rests.
    std::vector<int> movedFrames;
    // Frames count from 1 here: 0.5 s of delay is 4 frames and 2 s of bouncing is 16, which gives
    // frames 5 to 20. The remaining 20 frames check that the object stays at rest.
    for (int frame = 1; frame <= 40; ++frame) {
        engine.Step(kDt);
        // The list may have a gap. One bounce lasts 8 frames, so around frame 13 the counter
        // passes 1 and the object touches the bottom between its two bounces. The checks below
        // therefore read just the first and last entries.
        if (!(go->transform()->localPosition() == rest)) movedFrames.push_back(frame);
        if (frame >= 20) ExpectExactly(go->transform()->localPosition(), rest);
    }
    ASSERT_FALSE(movedFrames.empty());
    EXPECT_EQ(movedFrames.front(), 6);  // frame 5 is at the bottom of the curve
    EXPECT_EQ(movedFrames.back(), 19);
    // Sixteen subtractions of 1/8 from 2 leave exactly zero, with no rounding remainder that could
    // start another bounce.
    EXPECT_EQ(bounce->bouncesLeft, 0.0f);
}

TEST(BounceAnimation, HeightFollowsARaisedCosineShapedByBiasAlongTheRotatedAxis) {
    // Frame n shows bouncesLeft 2 - n/8: height (0.5 - 0.5 cos(2 pi b))^bias.
    struct Case {
        float bias;
        float zDegrees;
        int frame;
        Vector3 expected;
    };
    // Frame 1 has 1.875 bounces left: cos(2 pi 1.875) is about 0.707, so the height is (1 - 0.707)
    // / 2, about 0.146. With bias 2 it is squared to about 0.021, which flattens the foot of the
    // bounce while the top stays at 1.
    const float low = 0.5f - 0.5f * std::cos(2.0f * kPi * 1.875f);  // about 0.146
    const Case cases[] = {
        {1.0f, 0.0f, 0, {0.0f, 0.0f, 0.0f}},
        {1.0f, 0.0f, 1, {0.0f, low, 0.0f}},
        {1.0f, 0.0f, 2, {0.0f, 0.5f, 0.0f}},
        {1.0f, 0.0f, 4, {0.0f, 1.0f, 0.0f}},
        {2.0f, 0.0f, 1, {0.0f, low * low, 0.0f}},
        {2.0f, 0.0f, 2, {0.0f, 0.25f, 0.0f}},
        {2.0f, 0.0f, 4, {0.0f, 1.0f, 0.0f}},
        // The axis turns with the object: up becomes left.
        {1.0f, 90.0f, 4, {-1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bias " << c.bias << " z " << c.zDegrees << " frame " << c.frame);
        engine::Engine engine;
        engine::GameObject* go = engine.CreateGameObject("bouncer");
        // The rotation is set before the first step. At 90 degrees about z the object's up (0, 1,
        // 0) points to (-1, 0, 0), so a full-height bounce ends at x = -1.
        go->transform()->SetLocalEulerAngles({0.0f, 0.0f, c.zDegrees});
        auto* bounce = go->AddComponent<BounceAnimation>();
        bounce->bias = c.bias;
        bounce->frequency = 1.0f;
        // The loop runs one step more than the frame number, because the first step shows frame 0
        // with the counter still at 2. A case for frame 4 takes five steps and reads 1.5 bounces
        // left, the top of the curve.
        for (int frame = 0; frame <= c.frame; ++frame) engine.Step(kDt);
        const Vector3 p = go->transform()->localPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

TEST(BounceAnimation, RandomPhaseComesFromTheEnginesSeededGenerator) {
    engine::RandomState reference(7);
    // A second generator with the same seed predicts the draw: the two bounces the counter starts
    // with plus the first value. Another draw from the engine's generator ahead of this one would
    // shift the sequence and fail the test.
    const float expected = 2.0f + reference.value();
    engine::Engine engine;
    engine.random().InitState(7);
    auto* bounce = engine.CreateGameObject("bouncer")->AddComponent<BounceAnimation>();
    // The flag is set after the component is added but before the first step, so the phase has to
    // be drawn no earlier than that step.
    bounce->randomPhase = true;
    bounce->frequency = 0.0f;  // holds the counter still after the first frame
    engine.Step(kDt);
    EXPECT_EQ(bounce->bouncesLeft, expected);
}

TEST(ScalePulsator, PulsesAboutItsRestScaleAndRestoresItWhenDisabledMidPulse) {
    engine::Engine engine;
    engine::GameObject* go = engine.CreateGameObject("pulse");
    go->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* pulse = go->AddComponent<ScalePulsator>();

    // Frame n reads t = n/8: sin(2 pi t) is 0, 1, 0, -1 at frames 0, 2, 4, 6.
    const std::vector<std::pair<int, float>> expectedX = {{0, 2.2f}, {2, 2.4f}, {4, 2.2f}, {6, 2.0f}};
    // Index of the next expected entry. It moves on when its frame is reached, and the odd frames
    // in between run unchecked.
    std::size_t next = 0;
    for (int frame = 0; frame <= 6; ++frame) {
        engine.Step(kDt);
        if (next < expectedX.size() && expectedX[next].first == frame) {
            EXPECT_NEAR(go->transform()->localScale().x, expectedX[next].second, 1e-5f) << frame;
            EXPECT_EQ(go->transform()->localScale().z, 1.0f);  // no influence on z
            ++next;
        }
    }
    // Frame 7 reads t = 7/8, where the sine is about -0.707 and x is about 2.2 - 0.14 = 2.06.
    // Frame 6 would not do for the disabling check, since the pulse is at its lowest there and
    // equals the rest scale.
    engine.Step(kDt);
    ASSERT_FALSE(go->transform()->localScale() == Vector3(2.0f, 2.0f, 1.0f));
    pulse->SetEnabled(false);
    ExpectExactly(go->transform()->localScale(), {2.0f, 2.0f, 1.0f});

    // Its running time is kept across re-enabling: 8 frames ran, so it goes on at t = 1.
    pulse->SetEnabled(true);
    engine.Step(kDt);
    // Nine steps ran in all, so the counter stands at 1.125 s although the scale just shown
    // belongs to t = 1: the scale is taken from the counter before the frame's time is added.
    EXPECT_EQ(pulse->elapsed, 9 * kDt);
    EXPECT_NEAR(go->transform()->localScale().x, 2.2f, 1e-5f);
}

TEST(ScalePulsator, RandomPhaseComesFromTheEnginesSeededGeneratorWhenEnabled) {
    engine::RandomState reference(11);
    // The multiplication follows the order value, 2, pi in float, as the result is compared
    // exactly and another grouping could round differently. The field holds this phase as an
    // angle.
    const float expected = reference.value() * 2.0f * kPi;
    engine::Engine engine;
    engine.random().InitState(11);
    engine::GameObject* go = engine.CreateGameObject("pulse");
    // The phase is drawn on enabling, and adding a component to an active object would enable it
    // at once. Keeping the object inactive leaves time to set the flag first.
    go->SetActive(false);
    auto* pulse = go->AddComponent<ScalePulsator>();
    pulse->randomPhase = true;
    go->SetActive(true);
    EXPECT_EQ(pulse->randomPhaseInSeconds, expected);
}

TEST(ScalePulsator, TimeSinceLevelLoadedFollowsTheScenesClock) {
    engine::Engine engine;
    // Three frames before the load move the engine's total time ahead of the scene's. A pulse that
    // read the total time would then miss the top of the curve.
    engine.StepFrames(3);
    engine.LoadScene("level");
    auto* pulse = engine.CreateGameObject("pulse")->AddComponent<ScalePulsator>();
    pulse->timeDomain = widgets::TimeDomain::TimeSinceLevelLoaded;
    pulse->speed = 1.0f;
    engine.Step(0.25f);  // a quarter of a pulse since the load: the top
    EXPECT_NEAR(pulse->transform()->localScale().x, 1.2f, 1e-4f);
    // In this time domain the component's own counter is left alone, so it stays at zero while the
    // scale follows the scene's clock.
    EXPECT_EQ(pulse->elapsed, 0.0f);
}

TEST(StepRotator, WithTheDefaultsShowsTwelvePositionsThirtyDegreesApartMovingEverySixthOfASecond) {
    engine::Engine engine;
    engine::GameObject* go = engine.CreateGameObject("wheel");
    go->AddComponent<StepRotator>();
    const float dt = 1.0f / 64.0f;  // 2.8125 degrees a frame, exact
    std::set<int> shown;
    std::vector<float> changeTimes;
    float last = 0.0f;
    for (int frame = 1; frame <= 128; ++frame) {  // two seconds: one full turn
        engine.Step(dt);
        const float z = go->transform()->localEulerAngles().z;
        // Rounding takes away the noise of the conversion from quaternion to angles, and the
        // remainder folds 360 into 0, so the full turn does not count as a thirteenth position.
        const int rounded = static_cast<int>(std::lround(z)) % 360;
        EXPECT_EQ(rounded % 30, 0) << frame;
        shown.insert(rounded);
        // A threshold of one degree separates a real 30-degree move from conversion noise. The
        // wrap from 330 back to 0 is a large difference too and is recorded as a move.
        if (std::fabs(z - last) > 1.0f) changeTimes.push_back(static_cast<float>(frame) * dt);
        last = z;
    }
    EXPECT_EQ(shown.size(), 12u);
    ASSERT_GE(changeTimes.size(), 12u);
    // The k-th move happens within one frame of the running angle reaching 15 + 30 k degrees; on
    // the frame it lands exactly there (135 degrees, 4.5 steps) it waits when the even step is below.
    for (std::size_t k = 0; k < 12; ++k) {
        // The default speed is 180 degrees a second, so half a step (15 degrees) takes 1/12 s. For
        // k = 0 that is 0.0833 s, or 5.33 frames: the move shows on frame 6, at 0.0938 s, inside
        // the window of one frame.
        const float halfway = (static_cast<float>(k) + 0.5f) / 6.0f;
        EXPECT_GE(changeTimes[k], halfway) << k;
        EXPECT_LE(changeTimes[k], halfway + dt) << k;
    }
}

TEST(StepRotator, RoundsHalfStepsToTheEvenStepAndTurnsSmoothlyWithoutSteps) {
    struct Case {
        int steps;
        std::vector<float> shownAfterEachSecond;  // speed 15 degrees a second
    };
    const Case cases[] = {
        {12, {0.0f, 30.0f, 60.0f, 60.0f, 60.0f, 90.0f, 120.0f}},  // 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 3.5 -> 4
        {0, {15.0f, 30.0f, 45.0f, 60.0f, 75.0f, 90.0f, 105.0f}},
        {-3, {15.0f, 30.0f, 45.0f, 60.0f, 75.0f, 90.0f, 105.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        engine::Engine engine;
        auto* rotator = engine.CreateGameObject("hand")->AddComponent<StepRotator>();
        rotator->speed = 15.0f;
        rotator->steps = c.steps;
        for (std::size_t i = 0; i < c.shownAfterEachSecond.size(); ++i) {
            engine.Step(1.0f);
            // The running angle stays unrounded and the snapping touches just the shown rotation.
            // After 3 s it is 45 degrees, 1.5 steps, shown as 60. Adding to the shown angle
            // instead would pile up the rounding.
            EXPECT_EQ(rotator->zrotate, 15.0f * static_cast<float>(i + 1));
            EXPECT_NEAR(rotator->transform()->localEulerAngles().z, c.shownAfterEachSecond[i], 1e-3f) << i;
        }
    }
}

TEST(RotationAnimation, TurnsAboutTheObjectsOwnAxesLocallyOrInWorldSpace) {
    for (bool localSpace : {true, false}) {
        SCOPED_TRACE(localSpace);
        engine::Engine engine;
        engine::GameObject* parent = engine.CreateGameObject("parent");
        parent->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        engine::GameObject* go = engine.CreateGameObject("spinner");
        go->transform()->SetParent(parent->transform(), false);
        // The tilt about x makes the object's own z axis differ from its parent's, so a turn
        // applied in the wrong order gives a visibly different rotation.
        go->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        auto* rotation = go->AddComponent<RotationAnimation>();
        rotation->localSpace = localSpace;
        rotation->xDegreesPerSecond = 10.0f;
        const Quaternion localBefore = go->transform()->localRotation();
        const Quaternion worldBefore = go->transform()->rotation();

        engine.Step(1.0f);

        // The 30 degrees about z are the component's default speed; the test sets just x. One step
        // of a whole second makes the speeds equal to the angles.
        const Quaternion turn = Quaternion::Euler(10.0f, 0.0f, 30.0f);
        // Multiplying the turn on the right applies it about the object's own axes. The flag
        // decides whether the local or the world rotation is the one turned.
        const Quaternion expected = localSpace ? localBefore * turn : worldBefore * turn;
        const Quaternion actual = localSpace ? go->transform()->localRotation() : go->transform()->rotation();
        EXPECT_LT(Quaternion::Angle(actual, expected), 0.01f);
        // Not about the parent's or the world's axes.
        const Quaternion outside = localSpace ? turn * localBefore : turn * worldBefore;
        EXPECT_GT(Quaternion::Angle(actual, outside), 1.0f);
    }
}

}  // namespace

// The story map's decorations carry behaviours of the same class names; one engine holds both.
TEST(IdleAnimationNames, LiveBesideTheStoryMapsDecorationsInOneEngine) {
    engine::ComponentRegistry registry;
    story::RegisterDecorationTypes(registry);
    // The story types are in the registry first, so the widgets have to register under names that
    // do not clash with them. They do so with the prefix "Widgets.".
    EXPECT_NO_THROW(widgets::RegisterGameWidgetsComponents(registry));
    for (const char* name : {"BounceAnimation", "RotationAnimation", "ScalePulsator", "StepRotator"}) {
        EXPECT_TRUE(registry.Has(name)) << name;
        EXPECT_TRUE(registry.Has(std::string("Widgets.") + name)) << name;
    }
    // A field of each class shows which one stands behind which name: the plain name belongs to
    // the story map, the prefixed one to the widgets.
    EXPECT_TRUE(registry.HasField("ScalePulsator", "pulsate"));
    EXPECT_TRUE(registry.HasField("Widgets.ScalePulsator", "timeDomain"));
}
