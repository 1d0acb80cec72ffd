// The bounce on fake time: its shape, its count, the rest at the end, the delay and its axis.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "game/story/decorations/BounceAnimation.h"

#include <vector>

namespace story::testing {
namespace {

class BounceAnimationTest : public DecorationTest {
protected:
    BounceAnimation* MakeBounce(engine::Vector3 at) {
        engine::GameObject* go = Make("ball", nullptr, at);
        return go->AddComponent<BounceAnimation>();
    }
};

// Two hops of one unit along y in two seconds, then at rest where it started.
TEST_F(BounceAnimationTest, WithItsDefaultsNotEndlessBouncesTwiceAndRests) {
    BounceAnimation* bounce = MakeBounce({2.0f, 3.0f, 0.5f});
    bounce->endless = false;
    // Frames of a quarter second: h = 0.5 - 0.5 cos(2 pi bouncesLeft) as bouncesLeft runs 2, 1.75, ...
    const std::vector<float> heights = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t frame = 0; frame < heights.size(); ++frame) {
        engine_.Step(0.25f);
        const engine::Vector3 p = bounce->transform()->localPosition();
        EXPECT_NEAR(p.y, 3.0f + heights[frame], 1e-4f) << "frame " << frame + 1;
        EXPECT_FLOAT_EQ(p.x, 2.0f);
        EXPECT_FLOAT_EQ(p.z, 0.5f);
    }
    EXPECT_EQ(bounce->bouncesLeft, 0.0f);
    EXPECT_EQ(bounce->orgPos, engine::Vector3(2.0f, 3.0f, 0.5f));
}

TEST_F(BounceAnimationTest, EndlessKeepsBouncing) {
    BounceAnimation* bounce = MakeBounce({0.0f, 0.0f, 0.0f});
    int tops = 0;
    for (int frame = 0; frame < 40; ++frame) {
        engine_.Step(0.25f);
        if (bounce->transform()->localPosition().y > 0.999f) ++tops;
    }
    EXPECT_EQ(tops, 10);  // one hop a second for ten seconds
}

TEST_F(BounceAnimationTest, WaitsOutItsDelayThenHopsAlongItsTurnedAxis) {
    BounceAnimation* bounce = MakeBounce({1.0f, 1.0f, 0.0f});
    bounce->delay = 0.5f;
    bounce->bias = 2.0f;
    bounce->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    engine_.Step(0.25f);
    engine_.Step(0.25f);
    EXPECT_EQ(bounce->bouncesLeft, 2.0f);  // still waiting
    engine_.Step(0.25f);                 // bouncesLeft 2: no height
    engine_.Step(0.25f);                 // bouncesLeft 1.75: 0.5 squared by the bias
    // The y axis turned a quarter about z points along -x.
    const engine::Vector3 p = bounce->transform()->localPosition();
    EXPECT_NEAR(p.x, 1.0f - 0.25f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
}

TEST_F(BounceAnimationTest, ARandomPhaseComesFromTheCosmeticStreamAndNoFrequencyStandsStill) {
    random_->floats = {0.25f};
    BounceAnimation* bounce = MakeBounce({0.0f, 0.0f, 0.0f});
    bounce->randomPhase = true;
    engine_.Step(0.0f);
    EXPECT_FLOAT_EQ(bounce->bouncesLeft, 2.25f);
    EXPECT_EQ(random_->floatDraws, 1);

    BounceAnimation* still = MakeBounce({4.0f, 4.0f, 0.0f});
    still->frequency = 0.0f;
    engine_.Step(0.3f);
    EXPECT_EQ(still->transform()->localPosition(), engine::Vector3(4.0f, 4.0f, 0.0f));
    EXPECT_EQ(still->bouncesLeft, 2.0f);
}

}  // namespace
}  // namespace story::testing
