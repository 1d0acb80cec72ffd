// The flying ink's routine.
#include "game/presentation/level/effects/FlyingInkEffect.h"

#include "game/presentation/level/effects/EffectFields.h"
#include "game/presentation/level/effects/EffectParameters.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "runtime/util/random/IRandom.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/console/Debug.h"

#include <cmath>

namespace leveleffects {

using engine::Vector3;

// Registers the ink's tunable fields and runs its flight. The routine fixes the start and end
// points as it begins, then yields one animation that moves, turns and scales the object on each
// step. The destination transform is read once, so the ink doesn't follow it if it moves later.
void FlyingInkEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    RegisterCurve(registry, className, "curve", &FlyingInkEffect::curve);
    registry.RegisterField(className, "scaleAmount", &FlyingInkEffect::scaleAmount);
}

Fibers::Coroutine FlyingInkEffect::AnimationLogic(effects::EffectParameters parameters) {
    engine::Transform* pivot = TransformAt(parameters, 0);
    destinationPivot = pivot;
    if (!pivot) {
        engine::Debug::LogWarning("FlyingInkEffect: no destination transform in parameter 0");
        co_return;
    }
    destination = pivot->position();
    destination.x += LevelEffectsContext::Cosmetic().RangeFloat(-50.0f, 50.0f);
    engine::Transform* self = transform();
    const Vector3 origin = self->position();
    const Vector3 to = destination;
    const float amount = scaleAmount;
    Fibers::Coroutine flight = Fibers::FiberAnimation::Animate(CurveLength(curve), curve, [self, origin, to, amount](float f) {
        const Vector3 p = Fibers::FiberAnimation::LerpNoClamp(origin, to, f);
        // Read before SetPosition, so that d is the step about to be made and gives the heading.
        const Vector3 current = self->position();
        const Vector3 d = p - current;
        // A step of zero length has no direction; skipping it keeps the last angle instead of
        // snapping to 0.
        if (d.x != 0.0f || d.y != 0.0f)
            self->SetLocalEulerAngles(Vector3(0, 0, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg));
        self->SetPosition(Vector3(p.x, p.y, origin.z));
        // With amount 2, f = 0 gives 0.5, f = 0.5 gives 1.25 and f = 1 gives 2. The clamp holds
        // the size within these ends even where the curve overshoots and carries the position past
        // them.
        const float s = engine::Mathf::Clamp01(f) * (amount - 0.5f) + 0.5f;
        self->SetLocalScale(Vector3(s, s, s));
    }, false);
    co_yield std::move(flight);
}

}  // namespace leveleffects
