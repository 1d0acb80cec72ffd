/*
 * Drives one spawned object from a world start to a world end, setting its position and uniform
 * scale on each animation tick, then reports the arrival. The tunable fields registered here shape
 * the path, and the two end points and the callback come with each spawn.
 */
#include "game/presentation/level/hud/SavedKittenEffect.h"

#include "game/presentation/level/effects/EffectFields.h"
#include "game/presentation/level/effects/EffectParameters.h"
#include "game/presentation/level/hud/HudRules.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/console/Debug.h"
#include "engine/scene/Transform.h"

namespace hud {

void SavedKittenEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    leveleffects::RegisterCurve(registry, className, "movementCurve", &SavedKittenEffect::movementCurve);
    leveleffects::RegisterCurve(registry, className, "scaleCurve", &SavedKittenEffect::scaleCurve);
    registry.RegisterField(className, "sineHeight", &SavedKittenEffect::sineHeight);
    registry.RegisterField(className, "WorldZ", &SavedKittenEffect::WorldZ);
    registry.RegisterField(className, "kittenFlyToHudDuration", &SavedKittenEffect::kittenFlyToHudDuration);
}

Fibers::Coroutine SavedKittenEffect::AnimationLogic(effects::EffectParameters parameters) {
    const Parameters* p = leveleffects::ParameterAt<Parameters>(parameters, 0);
    if (!p) {
        engine::Debug::LogWarning("SavedKittenEffect: no Parameters in parameter 0");
        co_return;
    }
    // The endpoints, callback, curves and numbers are copied before the flight starts, so a later
    // change to the fields does not bend a flight already under way.
    const Parameters flight = *p;
    engine::Transform* self = transform();
    const engine::AnimationCurve movement = movementCurve, scale = scaleCurve;
    const float height = sineHeight, z = WorldZ;
    Fibers::Coroutine animation = Fibers::FiberAnimation::Animate(kittenFlyToHudDuration, [=](float f) {
        // Without curves both values follow f: a quarter of the way through, t is 0.25 and the
        // scale 0.25.
        const float t = movement.length() > 0 ? movement.Evaluate(f) : f;
        self->SetPosition(FlightPosition(flight.worldStart, flight.worldEnd, t, height, z));
        const float s = scale.length() > 0 ? scale.Evaluate(f) : f;
        self->SetLocalScale(engine::Vector3(s, s, s));
    });
    co_yield std::move(animation);
    // Reached only after the yielded animation has run to its end; a routine destroyed in
    // mid-flight never makes this call.
    if (flight.onFinished) flight.onFinished();
}

}  // namespace hud
