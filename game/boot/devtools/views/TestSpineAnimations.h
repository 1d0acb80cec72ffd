// A preview of a skeleton's animations for scenes made by developers: one button per animation,
// which a developer ticks in the editor to play that animation looping on track 0.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace effects {
class SkeletonAnimation;
}

namespace devtools {

class TestSpineAnimations : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "TestSpineAnimations";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    struct AnimationButton {
        bool shouldPlay = false;
        std::string name;
    };

    engine::Ref<effects::SkeletonAnimation> spine;
    bool forceUpdate = false;
    std::vector<AnimationButton> animationButtons;
    // While set, the skeleton is put back to its setup pose every frame, before and after the
    // frame's own updates.
    bool setToSetupPose = false;
    bool isInitialized = false;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void ResetToSetupPoseIfAsked();
};

}  // namespace devtools
