// The steady spin.
#include "game/story/decorations/RotationAnimation.h"

#include "engine/device/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace story {

// Multiplies a small turn onto the object's current rotation each frame, so the spin starts from
// whatever pose the object has and follows changes made by others. No running angle is kept.
void RotationAnimation::Update() {
    const float dt = engine::Time::deltaTime();
    // At 30 degrees per second and a frame of 0.02 seconds, the turn about z is 0.6 degrees.
    const engine::Quaternion r =
        engine::Quaternion::Euler(xDegreesPerSecond * dt, yDegreesPerSecond * dt, zDegreesPerSecond * dt);
    engine::Transform* t = transform();
    // The turn is the right-hand factor in both branches; quaternion products depend on order, so
    // swapping the factors would change the axes it turns about.
    if (localSpace) t->SetLocalRotation(t->localRotation() * r);
    else t->SetRotation(t->rotation() * r);
}

void RotationAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<RotationAnimation>(className, "xDegreesPerSecond", &RotationAnimation::xDegreesPerSecond);
    registry.RegisterField<RotationAnimation>(className, "yDegreesPerSecond", &RotationAnimation::yDegreesPerSecond);
    registry.RegisterField<RotationAnimation>(className, "zDegreesPerSecond", &RotationAnimation::zDegreesPerSecond);
    registry.RegisterField<RotationAnimation>(className, "localSpace", &RotationAnimation::localSpace);
}

}  // namespace story
