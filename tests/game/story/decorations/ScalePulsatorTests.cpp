// The pulsing scale on fake time.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "game/story/decorations/ScalePulsator.h"

#include <vector>

namespace story::testing {
namespace {

// Steps a pulsating object on fake time and compares its scale with values worked out by hand. The
// scale an object has when the pulsator is added is the base that the pulse multiplies, so
// MakePulsator sets it first. Phases come from the scripted random_ of the base fixture.
class ScalePulsatorTest : public DecorationTest {
protected:
    ScalePulsator* MakePulsator(engine::Vector3 scale) {
        engine::GameObject* go = Make("star");
        go->transform()->SetLocalScale(scale);
        return go->AddComponent<ScalePulsator>();
    }
    static void ExpectScale(const ScalePulsator* p, engine::Vector3 expected, int frame) {
        const engine::Vector3 s = p->transform()->localScale();
        EXPECT_NEAR(s.x, expected.x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(s.y, expected.y, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(s.z, expected.z, 1e-4f) << "frame " << frame;
    }
};

// One cycle a second in quarter-second frames: c runs 0.5, 1, 0.5, 0 (raised to the power).
TEST_F(ScalePulsatorTest, ScalesByTheInfluenceOfTheSineRaisedToItsPower) {
    struct Case {
        float power;
        std::vector<float> c;
    };
    // The second row is the first one squared. Both begin at 0.5 before the power, the sine at 0,
    // so the first frame shows the starting phase and its quarter second counts from the second
    // frame on.
    const std::vector<Case> cases = {{1.0f, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}}, {2.0f, {0.25f, 1.0f, 0.25f, 0.0f, 0.25f}}};
    for (const Case& c : cases) {
        ScalePulsator* pulsator = MakePulsator({2.0f, 4.0f, 1.0f});
        pulsator->speed = 1.0f;
        pulsator->power = c.power;
        pulsator->scaleInfluence = {0.5f, 0.25f, 0.0f};
        for (std::size_t frame = 0; frame < c.c.size(); ++frame) {
            engine_.Step(0.25f);
            const float k = c.c[frame];
            // At the peak, k = 1, the scale is 2 * 1.5 = 3 by 4 * 1.25 = 5; at k = 0 it is back at
            // 2 by 4. An influence of 0 leaves z at 1 throughout.
            ExpectScale(pulsator, {2.0f * (0.5f * k + 1.0f), 4.0f * (0.25f * k + 1.0f), 1.0f}, static_cast<int>(frame));
        }
        pulsator->gameObject()->SetActive(false);
    }
}

TEST_F(ScalePulsatorTest, AtRestItKeepsItsScaleAndARandomPhaseIsDrawnOnce) {
    ScalePulsator* pulsator = MakePulsator({3.0f, 3.0f, 3.0f});
    EXPECT_EQ(pulsator->speed, 10.0f);
    EXPECT_EQ(pulsator->scaleInfluence, engine::Vector3(0.2f, 0.2f, 0.0f));
    pulsator->pulsate = false;
    engine_.Step(0.1f);
    // A scale set from outside doesn't last: while at rest the pulsator writes its base scale of 3
    // again in the next frame.
    pulsator->transform()->SetLocalScale({9.0f, 9.0f, 9.0f});
    engine_.Step(0.1f);
    ExpectScale(pulsator, {3.0f, 3.0f, 3.0f}, 2);

    random_->floats = {0.25f};
    ScalePulsator* phased = MakePulsator({1.0f, 1.0f, 1.0f});
    phased->randomPhase = true;
    phased->speed = 1.0f;
    // A frame of no length, so that elapsed holds nothing but the drawn phase: 0.25 of a turn,
    // about 1.571.
    engine_.Step(0.0f);
    EXPECT_FLOAT_EQ(phased->elapsed, 0.25f * 2.0f * engine::Mathf::PI);
    EXPECT_EQ(random_->floatDraws, 1);
}

}  // namespace
}  // namespace story::testing
