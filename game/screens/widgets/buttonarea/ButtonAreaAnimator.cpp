// The button area's slide between its remembered places.
#include "game/screens/widgets/buttonarea/ButtonAreaAnimator.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace VantrelModules::GameCore::ButtonArea {

// Moves a part of a view in a straight line between two remembered world positions, its visible
// place and a marker's place. Both are captured once, either in Awake or at the first animation,
// and both directions reuse them. The capture has to happen while the part still stands at its
// visible place.
void ButtonAreaAnimator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "SetPositionOnCreate", &ButtonAreaAnimator::SetPositionOnCreate);
}

void ButtonAreaAnimator::Awake() {
    positionSet = false;
    if (SetPositionOnCreate) RememberPositions();
}

void ButtonAreaAnimator::RememberPositions() {
    if (positionSet) return;
    positionSet = true;
    startPosition = transform()->position();
    engine::GameObject* marker = InvisiblePosition.Get();
    // Without a marker both positions are equal, so the slides cover no distance.
    invisiblePosition = marker ? marker->transform()->position() : startPosition;
}

Fibers::Coroutine ButtonAreaAnimator::AnimateIn() {
    // This method is no coroutine itself, so the capture happens during the call, before the
    // returned move takes its first step.
    RememberPositions();
    return Fibers::FiberAnimation::MoveTransform(transform(), invisiblePosition, startPosition,
                                                 engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), kDuration);
}

Fibers::Coroutine ButtonAreaAnimator::AnimateOut() {
    RememberPositions();
    return Fibers::FiberAnimation::MoveTransform(transform(), startPosition, invisiblePosition,
                                                 engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), kDuration);
}

}  // namespace VantrelModules::GameCore::ButtonArea
