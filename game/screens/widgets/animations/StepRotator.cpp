/*
 * Turns an object about z at a steady speed but shows it only at whole steps. Update adds to the
 * unrounded angle and displays the rounded one, so frames too short for a step still add up.
 */
#include "game/screens/widgets/animations/StepRotator.h"

#include "engine/device/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace widgets {

void StepRotator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "speed", &StepRotator::speed);
    registry.RegisterField(className, "steps", &StepRotator::steps);
    registry.RegisterField(className, "zrotate", &StepRotator::zrotate);
}

float StepRotator::ShownAngle() const {
    if (steps <= 0) return zrotate;
    // With 12 steps each is 30 degrees: 44 shows as 30 and 46 as 60.
    const float step = 360.0f / static_cast<float>(steps);
    return step * std::nearbyint(zrotate / step);
}

void StepRotator::Update() {
    zrotate += speed * engine::Time::deltaTime();
    transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, ShownAngle()));
}

}  // namespace widgets
