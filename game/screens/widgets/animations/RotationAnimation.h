// A steady idle rotation about the object's own axes, locally or in world space.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace widgets {

class RotationAnimation : public engine::Behaviour {
public:
    // Named apart from the story map's decoration of the same class name, which behaves otherwise,
    // so that one engine can hold both.
    static constexpr std::string_view ClassName = "Widgets.RotationAnimation";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float xDegreesPerSecond = 0.0f;
    float yDegreesPerSecond = 0.0f;
    float zDegreesPerSecond = 30.0f;
    // Turn the local rotation; otherwise the world rotation. Either way about the object's own axes.
    bool localSpace = false;

protected:
    void Update() override;
};

}  // namespace widgets
