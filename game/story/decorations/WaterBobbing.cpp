// The bobbing.
#include "game/story/decorations/WaterBobbing.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/story/decorations/DecorationRandom.h"
#include "runtime/util/random/IRandom.h"

#include <cmath>

namespace story {

// Records the resting position and rotation once, then computes each frame's pose from them and
// the scene clock. Nothing accumulates from frame to frame, so the motion does not drift, but
// position or rotation set by others after the start is overwritten.
void WaterBobbing::Start() {
    phase = DecorationRandom::Current().GetNextFloat() * 2.0f * engine::Mathf::PI;
    orgPos = transform()->localPosition();
    orgRot = transform()->localRotation();
}

void WaterBobbing::LateUpdate() {
    const float t = engine::Time::timeSinceLevelLoad();
    engine::Transform* tr = transform();
    // With mag 0.1 the height stays within 0.1 either side of the start.
    tr->SetLocalPosition(orgPos + engine::Vector3(0.0f, std::sin(t * speed + phase) * mag, 0.0f));
    // Cosine against the sine above: when both speeds are equal, the tilt is greatest as the
    // object passes its middle height and zero at the top and bottom.
    tr->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, rotMag * std::cos(t * rotSpeed + phase)) * orgRot);
}

void WaterBobbing::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<WaterBobbing>(className, "speed", &WaterBobbing::speed);
    registry.RegisterField<WaterBobbing>(className, "mag", &WaterBobbing::mag);
    registry.RegisterField<WaterBobbing>(className, "rotSpeed", &WaterBobbing::rotSpeed);
    registry.RegisterField<WaterBobbing>(className, "rotMag", &WaterBobbing::rotMag);
    registry.RegisterField<WaterBobbing>(className, "phase", &WaterBobbing::phase);
}

}  // namespace story
