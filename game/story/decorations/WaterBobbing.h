// WaterBobbing: rocks its object up and down and side to side, as if afloat.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace story {

// After every frame's updates, with t the time since the scene loaded: the local position is the
// one at start raised by sin(t × speed + phase) × mag, and the local rotation is the one at start
// turned about z by rotMag × cos(t × rotSpeed + phase) degrees. The phase is a cosmetic draw in
// [0, 1] × 2π at start, so floating things side by side do not bob in step (the template's value
// is replaced).
class WaterBobbing : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "WaterBobbing";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float speed = 0.0f;
    float mag = 0.0f;
    float rotSpeed = 0.0f;
    float rotMag = 0.0f;  // degrees
    float phase = 0.0f;

    engine::Vector3 orgPos;
    engine::Quaternion orgRot;

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace story
