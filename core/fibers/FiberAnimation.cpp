// FiberAnimation: the timing loop and the transform tweens built on it.
#include "core/fibers/FiberAnimation.h"

#include <cmath>
#include <stdexcept>

namespace Fibers {

using engine::AnimationCurve;
using engine::Vector3;

// Runs eased tweens as coroutines: a timer becomes a progress value, and a callback writes that
// value to a transform. The move, scale and rotate functions wrap their setter in a lambda and
// pass it through Tween to Animate, which steps one Easing per frame. The shakes yield Animate
// themselves, after registering a handler that restores the position. This flag is static state
// shared by the Easing objects, and whichever takes its first step next consumes it.
bool FiberAnimation::FastForwardNextAnimation = false;

namespace {

// Looks the handle up afresh on each call, so the reference is meant for immediate use and not for
// keeping across frames.
engine::Transform& Require(const FiberAnimation::TransformRef& transform) {
    engine::Transform* t = transform.Get();
    if (!t) throw std::runtime_error("The animated Transform has been destroyed");
    return *t;
}

} // namespace

FiberAnimation::Easing::Easing(float duration, AnimationCurve curve, bool shouldClampDeltaTime)
    : curve_(std::move(curve)), duration_(duration), clamp_(shouldClampDeltaTime) {
    // The last key's time becomes the span that progress is scaled to. With a last key at 2 and a
    // duration of 0.5, a timer of 0.25 gives progress 0.5 and reads the curve at 1.0.
    if (curve_.length() > 0) {
        curveDuration_ = curve_.keys().back().time;
        // The negated test also catches NaN, which a plain <= 0 would let through.
        if (!(duration_ > 0.0f)) duration_ = curveDuration_;
    } else if (!(duration_ > 0.0f)) {
        duration_ = kDefaultDuration;
    }
}

// Runs at the first step rather than at construction, so a flag set in between still applies. The
// exchange clears it, so one request speeds up one tween only.
void FiberAnimation::Easing::Begin() {
    started_ = true;
    fastForward_ = std::exchange(FastForwardNextAnimation, false);
}

Coroutine FiberAnimation::Animate(float duration, AnimationCurve curve, std::function<void(float)> lerpFunc,
                                  bool shouldClampDeltaTime) {
    // Lives in the coroutine frame, so the timer survives each yield. With duration 0.25 and
    // frames of 0.1, the callback sees progress 0, 0.4, 0.8 and 1; the last step ends without
    // yielding.
    Easing easing(duration, std::move(curve), shouldClampDeltaTime);
    while (easing.Step(lerpFunc)) co_yield nullptr;
}

namespace {

// Each tween yields one Animate, whose lerp function sets one property of the transform.
Coroutine Tween(float duration, AnimationCurve curve, std::function<void(float)> set) {
    co_yield FiberAnimation::Animate(duration, std::move(curve), std::move(set), false);
}

} // namespace

namespace {

// A straight, unclamped tween of one vector property, set through `set`.
Coroutine LinearTween(FiberAnimation::TransformRef transform, Vector3 source, Vector3 dest, AnimationCurve curve,
                      float duration, void (engine::Transform::*set)(Vector3)) {
    // The value may leave 0 to 1 if the curve overshoots: from 0 to 10, a value of 1.2 sets 12.
    return Tween(duration, std::move(curve), [transform, source, dest, set](float v) {
        (Require(transform).*set)(FiberAnimation::LerpNoClamp(source, dest, v));
    });
}

} // namespace

Coroutine FiberAnimation::ScaleTransform(TransformRef transform, Vector3 sourceScale, Vector3 destScale,
                                         AnimationCurve curve, float duration) {
    return LinearTween(transform, sourceScale, destScale, std::move(curve), duration, &engine::Transform::SetLocalScale);
}

Coroutine FiberAnimation::MoveTransform(TransformRef transform, Vector3 sourcePosition, Vector3 destPosition,
                                        AnimationCurve curve, float duration) {
    return LinearTween(transform, sourcePosition, destPosition, std::move(curve), duration, &engine::Transform::SetPosition);
}

Coroutine FiberAnimation::MoveLocalTransform(TransformRef transform, Vector3 sourcePosition, Vector3 destPosition,
                                             AnimationCurve curve, float duration) {
    return LinearTween(transform, sourcePosition, destPosition, std::move(curve), duration,
                       &engine::Transform::SetLocalPosition);
}

Coroutine FiberAnimation::RotateTransform(TransformRef transform, Vector3 sourceAngles, Vector3 destAngles,
                                          AnimationCurve curve, float duration) {
    // Blends the angles component by component, so going from 0 to 360 makes a full turn, which
    // two quaternions cannot express because both ends are the same orientation.
    return Tween(duration, std::move(curve), [transform, sourceAngles, destAngles](float v) {
        Require(transform).SetLocalRotation(engine::Quaternion::Euler(LerpNoClamp(sourceAngles, destAngles, v)));
    });
}

Coroutine FiberAnimation::RotateTransform(TransformRef transform, Quaternion source, Quaternion dest,
                                          AnimationCurve curve, float duration) {
    return Tween(duration, std::move(curve), [transform, source, dest](float v) {
        Require(transform).SetLocalRotation(engine::Quaternion::Slerp(source, dest, v));
    });
}

namespace {

OnExitHandler PutBack(FiberAnimation::TransformRef transform, Vector3 atPosition) {
    // Quietly nothing when the transform is gone: an exit handler must not fail a termination.
    return [transform, atPosition] {
        if (engine::Transform* t = transform.Get()) t->SetLocalPosition(atPosition);
    };
}

// The eased value is both the angle and the strength of the shake: with amount 2 and t 0.5,
// neither axis strays more than 1. At t 0 the offset vanishes. The 0.6 factor makes y swing slower
// than x, so the path does not simply retrace one loop.
std::function<void(float)> ShakeAround(FiberAnimation::TransformRef transform, Vector3 atPosition, float amount,
                                       float tremor, float phase) {
    return [transform, atPosition, amount, tremor, phase](float t) {
        const Vector3 offset{amount * std::sin(tremor * t + phase) * t,
                             amount * std::cos(phase + tremor * t * 0.6f) * t, 0.0f};
        Require(transform).SetLocalPosition(atPosition + offset);
    };
}

} // namespace

Coroutine FiberAnimation::ShakeLocalPosition(TransformRef transform, Vector3 atPosition, AnimationCurve curve,
                                             float duration, float amount, float tremor, float phase) {
    // Registered before the tween so that a cut-off midway is covered too. It also matters on a
    // normal end, since a curve finishing at 1 leaves the last offset at full strength.
    co_yield OnExit(PutBack(transform, atPosition));
    co_yield Animate(duration, std::move(curve), ShakeAround(transform, atPosition, amount, tremor, phase), false);
}

Coroutine FiberAnimation::ShakeDecreasingLocalPosition(TransformRef transform, float duration, float amount,
                                                       float tremor, float phase) {
    // Read once, before any offset is applied, so the shake stays centred on the starting position
    // instead of drifting.
    const Vector3 here = Require(transform).localPosition();
    // The curve falls from 1 to 0, so the shake starts at full strength and fades out. Its last
    // key is at 1, so a duration of zero or less runs for 1 second, not kDefaultDuration.
    co_yield ShakeLocalPosition(transform, here, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f), duration, amount,
                                tremor, phase);
}

} // namespace Fibers
