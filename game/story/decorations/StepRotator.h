// StepRotator: turns its object about z like a clock hand, in whole steps.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace story {

// Each frame zrotate grows by speed × frame time and the object's local rotation shows it rounded
// to whole steps of 360 / steps degrees.
class StepRotator : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "StepRotator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float speed = 180.0f;  // degrees per second
    int steps = 12;
    float zrotate = 0.0f;

    // zrotate rounded to the nearest multiple of q = 360 / steps (integer division), halves to the
    // even multiple; zrotate itself when steps is 0 or less, or above 360 (q would be 0).
    static float ShownAngle(float zrotate, int steps);

protected:
    void Update() override;
};

}  // namespace story
