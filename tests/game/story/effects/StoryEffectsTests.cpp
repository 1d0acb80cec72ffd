// The story's scene effects: the static that jumps on a timer and the clouds that part.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "core/fibers/Fiber.h"
#include "engine/rendering/Mesh.h"
#include "game/story/effects/StoryClouds.h"
#include "game/story/effects/StoryStaticEffect.h"

namespace story::testing {
namespace {

// Drives two effects by hand on fake time. The static is stepped by the engine alone and takes its
// offsets from scripted random numbers. The clouds come from a template and move in a coroutine,
// which the test runs in a fiber of its own, one step after each engine frame.
class StoryEffectsTest : public DecorationTest {
protected:
    void SetUp() override {
        // Must come before a template is instantiated, since the clouds' template names its
        // component by class.
        engine_.registry().Describe<StoryStaticEffect>();
        engine_.registry().Describe<StoryClouds>();
    }
};

TEST_F(StoryEffectsTest, StaticJumpsToAFreshDrawEveryPeriodAndHoldsBetween) {
    // Made asleep so that the period, the range and the random numbers are in place before the
    // effect wakes.
    engine::GameObject* screen = MakeAsleep("screen");
    auto* renderer = screen->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture")));
    auto* effect = screen->AddComponent<StoryStaticEffect>();
    effect->randomEvery = 0.25f;
    effect->randomScrollOffset = {2.0f, 4.0f};
    // Each jump takes two draws, x and then y, as shares of the range: 0.5 * 2 and 0.25 * 4 give
    // (1, 1), then 1 * 2 and 0 * 4 give (2, 0).
    random_->floats = {0.5f, 0.25f, 1.0f, 0.0f};
    screen->SetActive(true);

    // The timer starts at 0, so the first frame already jumps.
    struct Frame {
        float delta;
        engine::Vector2 offset;
        int draws;
    };
    // After a jump the timer starts again at the full 0.25. If the 0.1 overshoot of the first
    // frame were carried over, the third frame would already jump.
    const Frame frames[] = {
        {0.1f, {1.0f, 1.0f}, 2},  // below 0 at once
        {0.1f, {1.0f, 1.0f}, 2},  // 0.15 left
        {0.1f, {1.0f, 1.0f}, 2},  // 0.05 left
        {0.1f, {2.0f, 0.0f}, 4},  // below 0 again
    };
    for (const Frame& frame : frames) {
        engine_.Step(frame.delta);
        EXPECT_EQ(effect->material()->GetTextureOffset("_MainTex"), frame.offset);
        EXPECT_EQ(random_->floatDraws, frame.draws);
    }
    // The renderer draws with the material the effect moves.
    EXPECT_EQ(renderer->sharedMaterial(), effect->material());
}

TEST_F(StoryEffectsTest, CloudsPartByTheirDistanceAlongTheCurveFromTemplatePaths) {
    RegisterTemplate("Clouds", R"({"name": "clouds", "components": [{"class": "StoryClouds", "fields": {"leftClouds": "Left",
        "rightClouds": "Right", "apartMovementCurve": [[0, 0], [1, 1]]}}],
        "children": [{"name": "Left", "position": [-100, 5, 0]}, {"name": "Right", "position": [100, 5, 0]}]})");
    engine::GameObject* clouds = engine_.Instantiate("Clouds");
    ASSERT_NE(clouds, nullptr);
    auto* story = clouds->GetComponent<StoryClouds>();
    ASSERT_NE(story, nullptr);

    // A manual fiber moves on only when stepped, so the loop below decides when the coroutine
    // runs.
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(story->AnimateCloudsApart(2.0f));
    int steps = 0;
    // The cap turns an animation that never ends into a failed check instead of a hang.
    while (!fiber.IsTerminated() && steps < 1000) {
        engine_.Step(0.1f);
        fiber.Step();
        ++steps;
    }
    // Two seconds in frames of 0.1 s are 20 steps and one more to finish; the tolerance allows for
    // rounding in the summed time.
    EXPECT_NEAR(steps, 21, 1);
    // Each cloud moves 800 outwards from its place in the template, -100 to -900 and 100 to 900,
    // with y and z kept.
    EXPECT_EQ(story->leftClouds->localPosition(), engine::Vector3(-900.0f, 5.0f, 0.0f));
    EXPECT_EQ(story->rightClouds->localPosition(), engine::Vector3(900.0f, 5.0f, 0.0f));
}

}  // namespace
}  // namespace story::testing
