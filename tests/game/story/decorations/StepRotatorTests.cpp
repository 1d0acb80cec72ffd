// The stepping rotation: whole steps, halves to the even step, and the step counts that have none.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "game/story/decorations/StepRotator.h"

namespace story::testing {
namespace {

TEST(StepRotatorAngle, RoundsToWholeStepsWithHalvesToEven) {
    struct Case {
        float zrotate;
        int steps;
        float shown;
    };
    const Case cases[] = {
        {44.0f, 12, 30.0f}, {45.0f, 12, 60.0f},   {15.0f, 12, 0.0f},  {75.0f, 12, 60.0f},  // 2.5 rounds to 2
        {-44.0f, 12, -30.0f}, {400.0f, 12, 390.0f}, {100.0f, 4, 90.0f}, {10.0f, 7, 0.0f},  // 360 / 7 is 51
        {37.5f, 0, 37.5f},  {37.5f, -3, 37.5f},
        {37.5f, 361, 37.5f},  // a step of 360 / 361 = 0 degrees would divide by zero
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(StepRotator::ShownAngle(c.zrotate, c.steps), c.shown) << c.zrotate << " in " << c.steps << " steps";
}

class StepRotatorTest : public DecorationTest {};

TEST_F(StepRotatorTest, AdvancesAndShowsTheStepEachFrame) {
    engine::GameObject* hand = Make("hand");
    auto* rotator = hand->AddComponent<StepRotator>();
    EXPECT_EQ(rotator->speed, 180.0f);
    EXPECT_EQ(rotator->steps, 12);
    // 150 degrees a second in frames of 0.1 s: 15, 30, 45, 60 shown as 0, 30, 60, 60.
    rotator->speed = 150.0f;
    for (float shown : {0.0f, 30.0f, 60.0f, 60.0f}) {
        engine_.Step(0.1f);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(hand->transform()->localEulerAngles().z, shown), 0.0f, 1e-3f) << rotator->zrotate;
    }
    EXPECT_FLOAT_EQ(rotator->zrotate, 60.0f);
}

}  // namespace
}  // namespace story::testing
