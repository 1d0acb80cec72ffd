// RotationAnimation: spins its object at steady rates about the three axes.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace story {

// Each frame the rotation by the Euler angles (degrees per second × frame time) is applied after
// the object's rotation: the local one with localSpace, the world one otherwise.
class RotationAnimation : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "RotationAnimation";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float xDegreesPerSecond = 0.0f;
    float yDegreesPerSecond = 0.0f;
    float zDegreesPerSecond = 30.0f;
    bool localSpace = false;

protected:
    void Update() override;
};

}  // namespace story
