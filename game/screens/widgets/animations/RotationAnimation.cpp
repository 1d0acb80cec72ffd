/*
 * Turns an object a little further each frame, by the rates per second times the frame time. No
 * angle is kept: the transform's own rotation is the only state, so a rotation set elsewhere is
 * built upon and not overwritten.
 */
#include "game/screens/widgets/animations/RotationAnimation.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace widgets {

void RotationAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "xDegreesPerSecond", &RotationAnimation::xDegreesPerSecond);
    registry.RegisterField(className, "yDegreesPerSecond", &RotationAnimation::yDegreesPerSecond);
    registry.RegisterField(className, "zDegreesPerSecond", &RotationAnimation::zDegreesPerSecond);
    registry.RegisterField(className, "localSpace", &RotationAnimation::localSpace);
}

void RotationAnimation::Update() {
    const float dt = engine::Time::deltaTime();
    // At 30 degrees per second, a frame of 0.5 seconds turns z by 15 degrees.
    const engine::Quaternion turn =
        engine::Quaternion::Euler(xDegreesPerSecond * dt, yDegreesPerSecond * dt, zDegreesPerSecond * dt);
    engine::Transform* t = transform();
    // On the right: the turn is about the object's own axes, not its parent's or the world's.
    if (localSpace) t->SetLocalRotation(t->localRotation() * turn);
    else t->SetRotation(t->rotation() * turn);
}

}  // namespace widgets
