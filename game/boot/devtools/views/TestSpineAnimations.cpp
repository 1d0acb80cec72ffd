/*
 * Each frame turns the ticks in the button list into playing animations and, while asked, puts the
 * skeleton back to its setup pose. Nothing happens until the spine reference holds a valid
 * animation.
 */
#include "game/boot/devtools/views/TestSpineAnimations.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/presentation/effects/SpineExtensions.h"

namespace devtools {

void TestSpineAnimations::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "forceUpdate", &TestSpineAnimations::forceUpdate);
    registry.RegisterField(className, "setToSetupPose", &TestSpineAnimations::setToSetupPose);
}

void TestSpineAnimations::Update() {
    effects::SkeletonAnimation* animation = spine.Get();
    if (!animation || !animation->valid()) return;
    // The names are read once, in the first frame with a valid skeleton; clearing isInitialized
    // makes the next Update build the list anew.
    if (!isInitialized) {
        animationButtons.clear();
        for (const engine::Animation& each : animation->skeleton()->data().animations) animationButtons.push_back({false, each.name});
        isInitialized = true;
    }
    for (AnimationButton& button : animationButtons) {
        if (!button.shouldPlay) continue;
        // Cleared before playing, so one tick starts the animation once instead of again every
        // frame.
        button.shouldPlay = false;
        effects::SpineExtensions::PlayAnimation(*animation, 0, button.name, true, forceUpdate);
    }
    ResetToSetupPoseIfAsked();
}

void TestSpineAnimations::LateUpdate() { ResetToSetupPoseIfAsked(); }

void TestSpineAnimations::ResetToSetupPoseIfAsked() {
    effects::SkeletonAnimation* animation = spine.Get();
    if (!setToSetupPose || !animation || !animation->valid()) return;
    animation->skeleton()->SetToSetupPose();
    // Zero seconds pass in this update.
    animation->Update(0.0f);
}

}  // namespace devtools
