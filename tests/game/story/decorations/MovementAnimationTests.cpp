// Movement along a path of nodes on fake time: the pace of its curve, its offsets, and a new path
// each time it is enabled.
#include "tests/game/story/decorations/DecorationFixture.h"

#include "game/story/decorations/MovementAnimation.h"

#include <vector>

namespace story::testing {
namespace {

class MovementAnimationTest : public DecorationTest {
protected:
    MovementAnimationTest() {
        root_ = Make("map");
        a_ = Make("A", root_, {0.0f, 0.0f, 0.0f});
        b_ = Make("B", root_, {3.0f, 0.0f, 0.0f});
        bird_ = MakeAsleep("bird", root_);
        bird_->transform()->SetLocalPosition({9.0f, 9.0f, 5.0f});
        movement_ = bird_->AddComponent<MovementAnimation>();
        movement_->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    engine::Vector3 Where() const { return bird_->transform()->localPosition(); }

    engine::GameObject* root_ = nullptr;
    engine::GameObject* a_ = nullptr;
    engine::GameObject* b_ = nullptr;
    engine::GameObject* bird_ = nullptr;
    MovementAnimation* movement_ = nullptr;
};

TEST_F(MovementAnimationTest, FollowsItsCurveAlongTheNodesKeepingZ) {
    movement_->nodes = {a_->transform(), b_->transform()};
    movement_->speed = 0.5f;
    movement_->yMovementOffset = 1.0f;
    bird_->SetActive(true);
    // progress 0, 0.25, ..., 1 and past it: the curve holds its last key.
    const std::vector<float> xs = {0.0f, 0.75f, 1.5f, 2.25f, 3.0f, 3.0f};
    for (std::size_t frame = 0; frame < xs.size(); ++frame) {
        engine_.Step(0.5f);
        EXPECT_NEAR(Where().x, xs[frame], 1e-4f) << frame;
        EXPECT_NEAR(Where().y, 1.0f, 1e-4f) << frame;
        EXPECT_FLOAT_EQ(Where().z, 5.0f);
    }
    EXPECT_FLOAT_EQ(movement_->progress, 1.5f);
}

TEST_F(MovementAnimationTest, TheOffsetShiftsWhereOnTheCurveItStarts) {
    movement_->nodes = {a_->transform(), b_->transform()};
    movement_->offset = 0.5f;
    bird_->SetActive(true);
    engine_.Step(0.25f);
    EXPECT_NEAR(Where().x, 1.5f, 1e-4f);
    engine_.Step(0.25f);
    EXPECT_NEAR(Where().x, 2.25f, 1e-4f);
}

TEST_F(MovementAnimationTest, BuildsANewPathFromTheNodesEachTimeItIsEnabled) {
    movement_->nodePaths = {"../A", "../B", "../Gone"};  // a name that matches nothing is left out
    movement_->speed = 0.0f;
    movement_->offset = 1.0f;
    bird_->SetActive(true);
    engine_.Step(0.1f);
    EXPECT_NEAR(Where().x, 3.0f, 1e-4f);
    ASSERT_EQ(movement_->nodes.size(), 2u);

    // Moving a node changes nothing until the next enable.
    b_->transform()->SetLocalPosition({0.0f, 6.0f, 0.0f});
    engine_.Step(0.1f);
    EXPECT_NEAR(Where().x, 3.0f, 1e-4f);
    movement_->SetEnabled(false);
    movement_->SetEnabled(true);
    engine_.Step(0.1f);
    EXPECT_NEAR(Where().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Where().y, 6.0f, 1e-4f);
    EXPECT_FLOAT_EQ(movement_->spline.FullLength(), 6.0f);
}

TEST_F(MovementAnimationTest, WithoutNodesItSitsAtTheOriginOfItsParent) {
    bird_->SetActive(true);
    engine_.Step(0.1f);
    EXPECT_EQ(Where(), engine::Vector3(0.0f, 0.0f, 5.0f));
}

}  // namespace
}  // namespace story::testing
