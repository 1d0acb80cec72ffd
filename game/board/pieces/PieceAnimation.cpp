// Frame-time animation coroutines over the fiber environment's clock.
#include "game/board/pieces/PieceAnimation.h"

#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace board {

// Runs timed animations as coroutines that advance once per resume by the fiber clock. Animate
// turns elapsed time into a value and passes it to a callback; ScaleTransform supplies one that
// blends two scales. The blend is not clamped, so a curve may overshoot its end.
engine::Vector3 LerpNoClamp(engine::Vector3 a, engine::Vector3 b, float t) {
    return engine::Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

Fibers::Coroutine Animate(float duration, std::optional<engine::AnimationCurve> curve, std::function<void(float)> fn) {
    const bool useCurve = curve && curve->length() > 0;
    // Written as a negation so that NaN is replaced as well as zero and negative durations.
    if (!(duration > 0.0f)) duration = useCurve ? curve->Duration() : 0.25f;
    const auto valueAt = [&](float elapsed) {
        float fraction = duration > 0.0f ? elapsed / duration : 1.0f;
        fraction = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
        // The curve is stretched over the duration: 0.05 s into 0.2 s is a quarter, which reads a
        // 2 s curve at 0.5.
        return useCurve ? curve->Evaluate(fraction * curve->Duration()) : fraction;
    };
    float elapsed = 0.0f;
    fn(valueAt(0.0f));
    for (;;) {
        co_yield nullptr;
        elapsed += Fibers::Environment().DeltaTime();
        fn(valueAt(elapsed));
        // Checked after the callback, so the last call has already received the clamped end value.
        if (elapsed > duration || !(duration > 0.0f)) break;
    }
}

Fibers::Coroutine ScaleTransform(engine::Transform* transform, engine::Vector3 from, engine::Vector3 to,
                                 std::optional<engine::AnimationCurve> curve, float duration) {
    // The Ref lets the callback skip a transform destroyed during the animation.
    engine::Ref<engine::Transform> target(transform);
    std::function<void(float)> apply = [target, from, to](float v) {
        if (engine::Transform* t = target.Get()) t->SetLocalScale(LerpNoClamp(from, to, v));
    };
    co_yield Animate(duration, std::move(curve), std::move(apply));
}

Fibers::Coroutine RunAfter(float delay, Fibers::Coroutine then) {
    co_yield Fibers::FiberHelper::Wait(delay);
    if (then) co_yield std::move(then);
}

}  // namespace board
