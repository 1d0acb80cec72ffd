// A rotation about z that shows in visible steps, like a clock hand or a loading wheel.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace widgets {

class StepRotator : public engine::Behaviour {
public:
    // Named apart from the story map's decoration of the same class name, which behaves otherwise,
    // so that one engine can hold both.
    static constexpr std::string_view ClassName = "Widgets.StepRotator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float speed = 180.0f;  // degrees per second
    int steps = 12;        // positions per full turn; 0 or less turns smoothly
    float zrotate = 0.0f;  // the running angle, never rounded

    // The angle shown for the running angle: the nearest step, halves to the even step.
    float ShownAngle() const;

protected:
    void Update() override;
};

}  // namespace widgets
