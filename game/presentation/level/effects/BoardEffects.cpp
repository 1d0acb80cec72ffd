// The vignette, stamp, fire and particle routines.
#include "game/presentation/level/effects/BoardEffects.h"

#include "game/presentation/effects/SpineExtensions.h"

#include "game/presentation/level/effects/EffectParameters.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "runtime/util/random/IRandom.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "ui/toolkit/elements/animators/CameraShaker.h"
#include "ui/toolkit/views/UIFiberAnimations.h"

#include <algorithm>

namespace leveleffects {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

// Starts from the system's own time and raises it to the largest found among its object's
// children, so that a routine can outlast its slowest system. Null gives 0.
float LongestParticleTime(const engine::ParticleSystem* particles) {
    if (!particles) return 0.0f;
    float longest = particles->TotalTime();
    for (const engine::ParticleSystem* system : particles->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        longest = std::max(longest, system->TotalTime());
    return longest;
}

void VignetteEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "vignette", &VignetteEffect::vignette);
    RegisterCurve(registry, className, "alphaCurve", &VignetteEffect::alphaCurve);
}

// The fade's length comes from parameter 0 and falls back to 0 seconds when that yields none.
// Without a widget the routine ends before its first yield.
Coroutine VignetteEffect::AnimationLogic(effects::EffectParameters parameters) {
    const std::optional<float> duration = SecondsAt(parameters, 0);
    OmbrelUI::UIWidget* widget = vignette.Get(transform());
    if (!widget) co_return;
    co_yield OmbrelUI::UIFiberAnimations::FadeAlpha(widget, 0.0f, kTargetAlpha, duration ? *duration : 0.0f, alphaCurve);
}

void OneTurnBoosterStampEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "stamp", &OneTurnBoosterStampEffect::stamp);
}

// The stamp appears after 0.1 s and takes 0.2 s to shrink from eight times its size while it turns
// upright, so the camera shake begins at about 0.3 s, as it lands. Without a stamp object the
// shake still runs, right after the first wait.
Coroutine OneTurnBoosterStampEffect::AnimationLogic(effects::EffectParameters) {
    engine::GameObject* shown = stamp.Get(transform());
    // The routine leaves the stamp active at its end, so a further run on the same object has to
    // hide it again before waiting.
    if (shown) shown->SetActive(false);
    co_yield FiberHelper::Wait(0.1f);
    if (shown) {
        shown->SetActive(true);
        engine::Transform* t = shown->transform();
        co_yield FiberHelper::RunParallel(FiberAnimation::RotateTransform(t, Vector3(0, 0, -20), Vector3::zero(), {}, 0.2f),
                                          FiberAnimation::ScaleTransform(t, Vector3::one() * 8.0f, Vector3::one(), {}, 0.2f));
    }
    co_yield OmbrelUI::CameraShaker::ShakeDecreasing(0.3f, 5.0f, 20.0f, 0.0f, false);
    co_yield FiberHelper::Wait(0.5f);
}

void BurningParticleEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "particles", &BurningParticleEffect::particles);
    RegisterCurve(registry, className, "alphaCurve", &BurningParticleEffect::alphaCurve);
    RegisterPath(registry, className, "fire", &BurningParticleEffect::fire);
}

// Starts the particles and fades the fire over their longest time, so the two end together.
// Without a particle system the fade gets a length of 0.
Coroutine BurningParticleEffect::AnimationLogic(effects::EffectParameters) {
    engine::Transform* self = transform();
    effects::SkeletonAnimation* skeleton = fire.Get(self);
    // The random number is drawn before the skeleton is tested, so the cosmetic sequence advances
    // by one draw whether or not there is a fire.
    if (LevelEffectsContext::Cosmetic().RangeFloat(0.0f, 1.0f) < 0.5f && skeleton) {
        engine::Transform* t = skeleton->transform();
        Vector3 s = t->localScale();
        // Negates the current scale, so on an object used again the flip turns the fire from its
        // last facing, not from the template's.
        s.x = -s.x;
        t->SetLocalScale(s);
    }
    engine::ParticleSystem* system = particles.Get(self);
    if (system) system->Play();
    // The fade runs over many frames, so the callback holds a Ref and looks the fire up at each
    // step; one that has gone is skipped.
    engine::Ref<effects::SkeletonAnimation> fireRef = skeleton;
    Coroutine fade = FiberAnimation::Animate(LongestParticleTime(system), alphaCurve, [fireRef](float value) {
        effects::SkeletonAnimation* f = fireRef.Get();
        // The curve drives alpha alone; red, green and blue are set to 1 each time, which replaces
        // any tint on the skeleton.
        if (f && f->skeleton()) effects::SkeletonExtensions::SetColor(*f->skeleton(), engine::Color(1, 1, 1, value));
    }, false);
    co_yield std::move(fade);
}

void AnimatingParticleEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "particles", &AnimatingParticleEffect::particles);
}

// Plays the particles and then only waits, which keeps the routine running until the longest
// system is done. Without a system the wait is 0 seconds.
Coroutine AnimatingParticleEffect::AnimationLogic(effects::EffectParameters) {
    engine::ParticleSystem* system = particles.Get(transform());
    if (system) system->Play();
    co_yield FiberHelper::Wait(LongestParticleTime(system));
}

}  // namespace leveleffects
