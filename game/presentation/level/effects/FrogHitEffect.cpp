// The frog's routine and its trails.
#include "game/presentation/level/effects/FrogHitEffect.h"

#include "game/presentation/effects/SpineExtensions.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"

namespace leveleffects {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

// Plays the frog's hit as nested coroutines. AnimationLogic starts the spine animation, gathers
// the tracks that run side by side and waits for them all; one of them is Burst behind a delay,
// which in turn runs a Trail per entry and the closing shrink. Paths are resolved against this
// effect's own transform when needed, and one that finds nothing leaves out its own step while the
// rest still plays.
void FrogHitEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "frogSpine", &FrogHitEffect::frogSpine);
    RegisterCurve(registry, className, "fallingCurve", &FrogHitEffect::fallingCurve);
    RegisterPath(registry, className, "scaler", &FrogHitEffect::scaler);
    RegisterPaths(registry, className, "hitParticleEffects", &FrogHitEffect::hitParticleEffects);
    RegisterPaths(registry, className, "bubblesToHide", &FrogHitEffect::bubblesToHide);
    // [{"particleSystem": path, "target": path, "duration": seconds}, ...]
    registry.RegisterField(className, "trailEffects", [](engine::Component& target, const engine::AssetValue& value) {
        auto* effect = dynamic_cast<FrogHitEffect*>(&target);
        const engine::AssetValue::Array* list = value.AsArray();
        if (!effect || !list) return false;
        // Filled aside and moved into the effect only after the whole list has been read, so a
        // failure halfway leaves the previous trails untouched.
        std::vector<TrailEffect> trails;
        for (const engine::AssetValue& item : *list) {
            TrailEffect& trail = trails.emplace_back();
            const engine::AssetValue* system = item.Find("particleSystem");
            const engine::AssetValue* to = item.Find("target");
            const engine::AssetValue* duration = item.Find("duration");
            if (system && system->AsString()) trail.particleSystem.SetPath(*system->AsString());
            if (to && to->AsString()) trail.target.SetPath(*to->AsString());
            // An absent duration keeps the default 0.5, but one that is present and can't be read
            // as a float rejects the whole field.
            if (duration) {
                auto seconds = engine::FieldValueAs<float>(*duration);
                if (!seconds) return false;
                trail.duration = *seconds;
            }
        }
        effect->trailEffects = std::move(trails);
        return true;
    });
}

Coroutine FrogHitEffect::AnimationLogic(effects::EffectParameters) {
    engine::Transform* root = transform();
    // Burst switches these off, so an instance that is played again has to show them first.
    for (auto& bubble : bubblesToHide)
        if (engine::GameObject* o = bubble.Get(root)) o->SetActive(true);
    if (effects::SkeletonAnimation* spine = frogSpine.Get(root))
        effects::SpineExtensions::PlayStartingFromEvent(*spine, "FrogIntoBubble", "Hit");
    engine::Transform* scale = scaler.Get(root);
    std::vector<Coroutine> all;
    if (scale) {
        all.push_back(FiberAnimation::ScaleTransform(scale, Vector3::zero(), Vector3::one(),
                                                     LevelEffectsContext::Current().PowerVisuals().frogHitEffectScaleCurve, 0.0f));
        // Runs beside the scaling on the same transform; one track changes its local position and
        // the other its scale.
        all.push_back(FiberHelper::RunSerial(FiberHelper::Wait(0.3f),
                                             FiberAnimation::ShakeDecreasingLocalPosition(scale, 0.6f, 2.0f, 120.0f, 0.0f)));
    }
    // The delay counts from the start of the routine, not from the end of the shake, because the
    // tracks run in parallel. The shrink in Burst waits another 0.6 s and takes 0.3 s, so it ends
    // at about 2.03 s.
    all.push_back(FiberHelper::RunSerial(FiberHelper::Wait(1.1333333f), Burst()));
    co_yield FiberHelper::RunParallel(std::move(all));
    co_yield FiberHelper::Wait(0.3f);
}

Coroutine FrogHitEffect::Burst() {
    engine::Transform* root = transform();
    for (auto& particles : hitParticleEffects)
        if (engine::ParticleSystem* p = particles.Get(root)) p->Play();
    for (auto& bubble : bubblesToHide)
        if (engine::GameObject* o = bubble.Get(root)) o->SetActive(false);
    std::vector<Coroutine> all;
    // Each Trail keeps a reference into trailEffects, so the vector must not be resized or
    // replaced while the burst runs.
    for (TrailEffect& trail : trailEffects) all.push_back(Trail(trail));
    engine::Ref<engine::Transform> scale = scaler.Get(root);
    // The reference is passed as a parameter, not captured: parameters live in the coroutine's
    // frame, while captures would die with this temporary lambda at the end of the statement.
    all.push_back([](engine::Ref<engine::Transform> s) -> Coroutine {
        co_yield FiberHelper::Wait(0.6f);
        // Looked up again after the wait, as the transform may be gone by then. Starting from its
        // present scale avoids a jump if the growth left it at something other than one.
        if (engine::Transform* t = s.Get())
            co_yield FiberAnimation::ScaleTransform(s, t->localScale(), Vector3::zero(), engine::AnimationCurve::EaseInOut(0, 0, 1, 1), 0.3f);
    }(scale));
    co_yield FiberHelper::RunParallel(std::move(all));
}

Coroutine FrogHitEffect::Trail(TrailEffect& trail) {
    engine::Transform* root = transform();
    engine::ParticleSystem* system = trail.particleSystem.Get(root);
    engine::Transform* to = trail.target.Get(root);
    if (!system) co_return;
    system->Play();
    engine::Transform* moved = system->transform();
    const engine::Transform* parent = moved->parent();
    // The flight starts at the parent's position, not where the system stands, so a replay doesn't
    // begin at the last target. Without a parent it starts at the world origin.
    const Vector3 from = parent ? parent->position() : Vector3::zero();
    // Without a target the system stays at the start point, and the move still takes its full
    // duration.
    const Vector3 dest = to ? to->position() : from;
    co_yield FiberAnimation::MoveTransform(moved, from, dest, {}, trail.duration);
}

}  // namespace leveleffects
