// SpineTimelineAnimation: plays only a frame range of a skeleton's animation, looping it for the
// skeleton's life. SkeletonAnimationDelay: starts its skeleton's animation part-way through.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
class TrackEntry;
}  // namespace engine
namespace effects {
class SkeletonAnimation;
}

namespace story {

class SpineTimelineAnimation : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SpineTimelineAnimation";
    static constexpr float kFramesPerSecond = 30.0f;
    // "spine" (a path; none: this object's), "animationName", "startFrame", "endFrame".
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::string spinePath;
    engine::Ref<effects::SkeletonAnimation> spine;
    std::string animationName;
    float startFrame = 0.0f;
    float endFrame = 0.0f;

    // start + ((time − start) mod (end − start)), the remainder by floor division, clamped.
    static float WrapTime(float time, float start, float end);

protected:
    void Start() override;

private:
    std::shared_ptr<engine::TrackEntry> entry;
    engine::Subscription localUpdate;
};

class SkeletonAnimationDelay : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SkeletonAnimationDelay";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float delay = 0.0f;

protected:
    void Start() override;
};

}  // namespace story
