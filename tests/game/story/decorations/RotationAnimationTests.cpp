// The steady spin, in its object's own space and in the world's.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "game/story/decorations/RotationAnimation.h"

namespace story::testing {
namespace {

// Spins objects by rates in degrees per second over whole-second frames, so that a rate of 30
// turns by 30 degrees a frame. The first test adds up turns on one object and then changes axis
// between frames to fix the order in which they combine. The second compares local and world spin
// under a turned parent.
class RotationAnimationTest : public DecorationTest {};

TEST_F(RotationAnimationTest, TurnsByItsRatesEachFrame) {
    engine::GameObject* wheel = Make("wheel");
    auto* spin = wheel->AddComponent<RotationAnimation>();
    EXPECT_EQ(spin->zDegreesPerSecond, 30.0f);
    // Three frames of one second at the default 30 degrees a second make 90.
    for (int frame = 0; frame < 3; ++frame) engine_.Step(1.0f);
    EXPECT_EQ(wheel->transform()->localRotation(), engine::Quaternion::Euler(0.0f, 0.0f, 90.0f));

    // Each frame's turn comes after the rotation so far: x then y are about the turned axes.
    spin->zDegreesPerSecond = 0.0f;
    // The order matters: 90 degrees about x and then 90 about y end elsewhere than the same turns
    // swapped, so the product below fails if a new turn is put on the wrong side.
    spin->xDegreesPerSecond = 90.0f;
    wheel->transform()->SetLocalRotation(engine::Quaternion::identity());
    engine_.Step(1.0f);
    spin->xDegreesPerSecond = 0.0f;
    spin->yDegreesPerSecond = 90.0f;
    engine_.Step(1.0f);
    EXPECT_EQ(wheel->transform()->localRotation(),
              engine::Quaternion::Euler(90.0f, 0.0f, 0.0f) * engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
}

TEST_F(RotationAnimationTest, LocallyOrInTheWorldUnderATurnedParent) {
    engine::GameObject* holder = Make("holder");
    holder->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    // Parent and child both turn about z, where order makes no difference, so both settings must
    // agree: 2 frames of 20 degrees give 40 locally, and with the parent's 45 that is 85 in the
    // world.
    for (bool local : {true, false}) {
        engine::GameObject* blade = Make(local ? "local" : "world", holder);
        auto* spin = blade->AddComponent<RotationAnimation>();
        spin->localSpace = local;
        spin->zDegreesPerSecond = 20.0f;
        engine_.Step(1.0f);
        engine_.Step(1.0f);
        EXPECT_EQ(blade->transform()->localRotation(), engine::Quaternion::Euler(0.0f, 0.0f, 40.0f)) << local;
        EXPECT_EQ(blade->transform()->rotation(), engine::Quaternion::Euler(0.0f, 0.0f, 85.0f)) << local;
        blade->SetActive(false);
    }
}

}  // namespace
}  // namespace story::testing
