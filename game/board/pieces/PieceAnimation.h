// Frame-time animation coroutines that the piece kinds and the hit engine play: value sweeps, scaling, delays.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

#include <functional>
#include <optional>

namespace engine {
class Transform;
}

namespace board {

// a + (b - a) * t with t unclamped (curves may overshoot).
engine::Vector3 LerpNoClamp(engine::Vector3 a, engine::Vector3 b, float t);

// Calls fn(0) on the first step, then once per frame with elapsed / duration clamped to 0..1 (through
// the curve, scaled to its length, when one with keys is given); ends after the call made once the
// elapsed time passed duration. A duration of 0 or less becomes the curve's length, or 0.25 s.
Fibers::Coroutine Animate(float duration, std::optional<engine::AnimationCurve> curve, std::function<void(float)> fn);

// Sets the transform's local scale from `from` towards `to` each frame through Animate. The
// transform is held by engine handle: a destroyed object stops being touched.
Fibers::Coroutine ScaleTransform(engine::Transform* transform, engine::Vector3 from, engine::Vector3 to,
                                 std::optional<engine::AnimationCurve> curve, float duration);

// Waits `delay` seconds of frame time, then runs `then` to its end (at once when delay <= 0).
Fibers::Coroutine RunAfter(float delay, Fibers::Coroutine then);

}  // namespace board
