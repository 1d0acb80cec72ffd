// MovementAnimation: moves its object along a spline through a row of node objects.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/story/spline/Spline2.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace story {

// Each time it is enabled it builds a new spline from the x and y of the nodes' local positions,
// in order (nodes gone by then are left out). Each frame the local position becomes the spline's
// point at FullLength × curve(offset + progress), raised by yMovementOffset, keeping z; then
// progress grows by frame time × speed. The curve maps progress to the share of the path, so it
// sets the pace and, past its last key, where the object rests.
class MovementAnimation : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MovementAnimation";
    // "nodes" as paths from this object (see FindRelative: "../A" is a sibling), "curve" as keys.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::AnimationCurve curve;
    float speed = 1.0f;
    float offset = 0.0f;
    std::vector<engine::Ref<engine::Transform>> nodes;
    float yMovementOffset = 0.0f;

    Spline2 spline;
    float progress = 0.0f;

    // Template references, resolved into nodes at the first enable when nodes is empty.
    std::vector<std::string> nodePaths;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace story
