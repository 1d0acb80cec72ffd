// The stepping rotation.
#include "game/story/decorations/StepRotator.h"

#include "engine/device/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace story {

// Keeps a smooth running angle and shows a rounded version of it, so the object jumps from step to
// step. With 12 steps q is 30, and an angle of 50 gives 1.67, rounded to 2 and shown as 60.
float StepRotator::ShownAngle(float zrotate, int steps) {
    const int q = steps > 0 ? 360 / steps : 0;
    if (q <= 0) return zrotate;
    return engine::Mathf::Round(zrotate / static_cast<float>(q)) * static_cast<float>(q);
}

void StepRotator::Update() {
    // The sum stays unrounded: a frame's 3.6 degrees would otherwise be rounded back to 0 each
    // time.
    zrotate += speed * engine::Time::deltaTime();
    transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, ShownAngle(zrotate, steps)));
}

void StepRotator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<StepRotator>(className, "speed", &StepRotator::speed);
    registry.RegisterField<StepRotator>(className, "steps", &StepRotator::steps);
    registry.RegisterField<StepRotator>(className, "zrotate", &StepRotator::zrotate);
}

}  // namespace story
