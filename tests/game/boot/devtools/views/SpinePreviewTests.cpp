// The skeletal-animation preview: its buttons come from the skeleton's data on the first frame, a
// ticked one plays looping on track 0, and the setup-pose switch holds the skeleton in its setup pose.
#include <gtest/gtest.h>

#include "game/boot/devtools/views/TestSpineAnimations.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/presentation/effects/SkeletonAnimation.h"

#include <string>
#include <vector>

namespace {

TEST(SpinePreviewTest, MakesAButtonPerAnimationAndPlaysTheTickedOneLooping) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    const auto data = engine::SkeletonData::Load("Skeletons/CannonCat");
    ASSERT_NE(data, nullptr);
    engine::GameObject* object = engine.CreateGameObject("Preview");
    auto* spine = effects::SkeletonAnimation::AddToGameObject(*object, data);
    auto* preview = object->AddComponent<devtools::TestSpineAnimations>();
    preview->spine = spine;

    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(preview->isInitialized);
    std::vector<std::string> names, expected;
    for (const auto& button : preview->animationButtons) names.push_back(button.name);
    for (const engine::Animation& animation : data->animations) expected.push_back(animation.name);
    EXPECT_EQ(names, expected);
    ASSERT_GE(preview->animationButtons.size(), 2u);

    preview->animationButtons[1].shouldPlay = true;
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(preview->animationButtons[1].shouldPlay);
    const auto entry = spine->AnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation->name, expected[1]);
    EXPECT_TRUE(entry->loop);
    EXPECT_EQ(preview->animationButtons.size(), expected.size()) << "made once";

    // The switch puts the skeleton back to its setup pose and poses it at the current time again:
    // what the animation does not key (no timeline turns a bone) returns to its setup value.
    engine::Bone& bone = spine->skeleton()->bones().front();
    bone.rotation = bone.data->rotation + 45.0f;
    engine.Step(1.0f / 30.0f);
    ASSERT_FLOAT_EQ(bone.rotation, bone.data->rotation + 45.0f) << "a frame alone keeps what the animation does not key";
    preview->setToSetupPose = true;
    engine.Step(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(bone.rotation, bone.data->rotation);
    EXPECT_EQ(spine->AnimationState()->GetCurrent(0), entry) << "the animation plays on";
}

}  // namespace
