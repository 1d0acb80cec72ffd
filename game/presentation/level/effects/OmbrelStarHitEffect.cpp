// The star ring's routine.
#include "game/presentation/level/effects/OmbrelStarHitEffect.h"

#include "engine/device/Time.h"

#include <cmath>

namespace leveleffects {

using Fibers::Coroutine;
using engine::Vector3;

void OmbrelStarHitEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "rotationPivot", &OmbrelStarHitEffect::rotationPivot);
    RegisterPath(registry, className, "flashEffect", &OmbrelStarHitEffect::flashEffect);
    RegisterPaths(registry, className, "ombrelStars", &OmbrelStarHitEffect::ombrelStars);
}

// One loop over the stars' timelines rather than a tween per star and leg: the routine then
// makes nothing while it runs (a frame of many star hits allocates nothing).
Coroutine OmbrelStarHitEffect::AnimationLogic(effects::EffectParameters) {
    static const engine::AnimationCurve shrink = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Transform* root = transform();
    if (engine::ParticleSystem* flash = flashEffect.Get(root)) flash->Play();
    engine::Ref<engine::Transform> pivot = rotationPivot.Get(root);
    starScales_.resize(ombrelStars.size());
    starDirections_.resize(ombrelStars.size());
    const float n = static_cast<float>(ombrelStars.size());
    for (std::size_t i = 0; i < ombrelStars.size(); ++i) {
        starScales_[i].Restore(ombrelStars[i].Get(root));
        const float theta = 2.0f * engine::Mathf::PI * static_cast<float>(i) / n;
        starDirections_[i] = Vector3(std::sin(theta), std::cos(theta), 0.0f);
    }
    // The tweens' own clock: each reaches its end value in the first step past its duration.
    for (float elapsed = 0.0f;; elapsed += engine::Time::deltaTime()) {
        if (engine::Transform* p = pivot.Get())
            p->SetLocalRotation(engine::Quaternion::Euler(Vector3(0, 0, -270.0f * engine::Mathf::Clamp01(elapsed / 0.8f))));
        for (std::size_t i = 0; i < ombrelStars.size(); ++i) {
            engine::Transform* star = ombrelStars[i].Peek();
            if (!star) continue;
            const Vector3 d = starDirections_[i];
            if (elapsed < 0.6f) {
                star->SetLocalPosition(d * (100.0f * engine::Mathf::Clamp01(elapsed / 0.3f)));
            } else {
                const float t = engine::Mathf::Clamp01((elapsed - 0.6f) / 0.2f);
                star->SetLocalPosition(d * (100.0f + 100.0f * t));
                star->SetLocalScale(starScales_[i].Scale() * (1.0f - shrink.Evaluate(t)));
            }
        }
        if (elapsed > 0.8f) break;
        co_yield nullptr;
    }
    co_yield nullptr;
}

}  // namespace leveleffects
