// Bobbing on water: after the frame's updates, by the time since the scene loaded, with its phase
// drawn at start.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "game/story/decorations/WaterBobbing.h"

#include <cmath>

namespace story::testing {
namespace {

// Moves its object somewhere else in every update, as another behaviour might.
class Pusher : public engine::Behaviour {
protected:
    void Update() override { transform()->SetLocalPosition({50.0f, 50.0f, 50.0f}); }
};

class WaterBobbingTest : public DecorationTest {};

TEST_F(WaterBobbingTest, RocksAboutWhereItStartedAfterTheUpdates) {
    engine_.Step(0.5f);  // the scene's clock starts at its load, not at the bobbing's start
    engine_.LoadScene("Harbour");
    random_->floats = {0.25f};
    engine::GameObject* boat = Make("boat", nullptr, {1.0f, 2.0f, 3.0f});
    boat->transform()->SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
    auto* bobbing = boat->AddComponent<WaterBobbing>();
    bobbing->speed = 2.0f;
    bobbing->mag = 0.5f;
    bobbing->rotSpeed = 1.0f;
    bobbing->rotMag = 10.0f;
    bobbing->phase = 7.0f;  // replaced by the draw
    engine_.Step(0.5f);
    EXPECT_FLOAT_EQ(bobbing->phase, 0.25f * 2.0f * engine::Mathf::PI);
    EXPECT_EQ(random_->floatDraws, 1);

    boat->AddComponent<Pusher>();
    const float phase = bobbing->phase;
    for (int frame = 2; frame <= 5; ++frame) {
        engine_.Step(0.5f);
        const float t = 0.5f * static_cast<float>(frame);
        const engine::Vector3 p = boat->transform()->localPosition();
        EXPECT_NEAR(p.x, 1.0f, 1e-4f) << frame;
        EXPECT_NEAR(p.y, 2.0f + std::sin(t * 2.0f + phase) * 0.5f, 1e-4f) << frame;
        EXPECT_NEAR(p.z, 3.0f, 1e-4f) << frame;
        const float z = 5.0f + 10.0f * std::cos(t * 1.0f + phase);
        EXPECT_EQ(boat->transform()->localRotation(), engine::Quaternion::Euler(0.0f, 0.0f, z)) << frame;
    }
}

}  // namespace
}  // namespace story::testing
