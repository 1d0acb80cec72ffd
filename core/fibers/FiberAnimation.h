// FiberAnimation: the eased timing loop that tweens are built on, and tweens and shakes of a transform.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/FiberEnvironment.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <functional>
#include <limits>

namespace Fibers {

// A curve without keys counts as no curve. Each returned coroutine is single-use and keeps copies
// of its arguments; a transform is held by handle, and a tween whose transform is gone fails with
// std::runtime_error on its next frame, like any fault of its lerp function.
struct FiberAnimation {
    using Vector3 = engine::Vector3;
    using Quaternion = engine::Quaternion;
    using TransformRef = engine::Ref<engine::Transform>;

    static constexpr float kDefaultDuration = 0.25f;
    static constexpr float kClampedFrameTime = 0.0333f;

    // Taken (and cleared) by the next Animate that starts, which then runs to its end in one step.
    static bool FastForwardNextAnimation;

    static float Interpolate(float value, const engine::AnimationCurve& curve) {
        return curve.length() > 0 ? curve.Evaluate(value) : value;
    }
    static Vector3 LerpNoClamp(Vector3 s, Vector3 d, float t) { return s + (d - s) * t; }

    // Animate's eased timing, stepped by its owner: one routine can run several tweens at once,
    // where each Animate would be a fiber of its own under a combinator.
    class Easing {
    public:
        Easing(float duration, engine::AnimationCurve curve, bool shouldClampDeltaTime);
        // One frame of Animate's loop: calls lerp as Animate does (taking the fast-forward flag at
        // the first step); true while the tween goes on into the next frame, false once it has
        // given its end value, and on every call after.
        template <class Lerp>
        bool Step(Lerp&& lerp) {
            if (done_) return false;
            if (!started_) Begin();
            for (;;) {
                lerp(Value());
                switch (Advance()) {
                    case Next::Frame: return true;
                    case Next::Again: continue;
                    case Next::End: done_ = true; return false;
                }
            }
        }
        bool Done() const noexcept { return done_; }

    private:
        enum class Next : unsigned char { Frame, Again, End };
        void Begin();
        // Inline, as Step is: routines that step their tweens themselves call these every frame.
        float Value() const {
            // A curve whose last key sits at 0 leaves no duration: it is over at once, at its end value.
            const float progress = duration_ > 0.0f ? engine::Mathf::Clamp01(timer_ / duration_) : 1.0f;
            return Interpolate(curveDuration_ * progress, curve_);
        }
        Next Advance() {
            if (timer_ > duration_) return Next::End;
            float dt = Environment().DeltaTime();
            if (clamp_) dt = engine::Mathf::Clamp(dt, 0.0f, kClampedFrameTime);
            if (fastForward_ && !(dt > 0.0f)) {
                // A paused frame would never advance the timer: finish at full progress instead.
                timer_ = std::nextafter(duration_, std::numeric_limits<float>::infinity());
                return Next::Again;
            }
            timer_ += dt;
            return fastForward_ ? Next::Again : Next::Frame;
        }

        engine::AnimationCurve curve_;
        float duration_;
        float curveDuration_ = 1.0f;
        float timer_ = 0.0f;
        bool clamp_;
        bool fastForward_ = false;
        bool started_ = false;
        bool done_ = false;
    };

    // Calls lerpFunc with the eased progress in the entering step, once per frame after that and a
    // last time with the end value once the timer has passed `duration`.
    static Coroutine Animate(float duration, engine::AnimationCurve curve, std::function<void(float)> lerpFunc,
                             bool shouldClampDeltaTime);
    static Coroutine Animate(float duration, std::function<void(float)> lerpFunc) {
        return Animate(duration, engine::AnimationCurve(), std::move(lerpFunc), false);
    }

    static Coroutine ScaleTransform(TransformRef transform, Vector3 sourceScale, Vector3 destScale,
                                    engine::AnimationCurve curve, float duration);
    static Coroutine MoveTransform(TransformRef transform, Vector3 sourcePosition, Vector3 destPosition,
                                   engine::AnimationCurve curve, float duration);
    static Coroutine MoveLocalTransform(TransformRef transform, Vector3 sourcePosition, Vector3 destPosition,
                                        engine::AnimationCurve curve, float duration);
    static Coroutine RotateTransform(TransformRef transform, Vector3 sourceAngles, Vector3 destAngles,
                                     engine::AnimationCurve curve, float duration);
    static Coroutine RotateTransform(TransformRef transform, Quaternion source, Quaternion dest,
                                     engine::AnimationCurve curve, float duration);
    // Ends, or is cut off, with the transform back at `atPosition`.
    static Coroutine ShakeLocalPosition(TransformRef transform, Vector3 atPosition, engine::AnimationCurve curve,
                                        float duration, float amount, float tremor, float phase);
    static Coroutine ShakeDecreasingLocalPosition(TransformRef transform, float duration, float amount, float tremor,
                                                  float phase);
};

} // namespace Fibers
