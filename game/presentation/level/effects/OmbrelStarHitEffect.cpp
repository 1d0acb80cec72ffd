// The star ring's routine.
#include "game/presentation/level/effects/OmbrelStarHitEffect.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"

#include <cmath>

namespace leveleffects {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

namespace {

// The second leg starts from wherever the scale is after the first.
Coroutine StarOut(engine::Ref<engine::Transform> star, Vector3 near, Vector3 far) {
    co_yield FiberHelper::Wait(0.6f);
    engine::Transform* t = star.Get();
    if (!t) co_return;
    co_yield FiberHelper::RunParallel(
        FiberAnimation::ScaleTransform(star, t->localScale(), Vector3::zero(), engine::AnimationCurve::EaseInOut(0, 0, 1, 1), 0.2f),
        FiberAnimation::MoveLocalTransform(star, near, far, {}, 0.2f));
}

}  // namespace

void OmbrelStarHitEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "rotationPivot", &OmbrelStarHitEffect::rotationPivot);
    RegisterPath(registry, className, "flashEffect", &OmbrelStarHitEffect::flashEffect);
    RegisterPaths(registry, className, "ombrelStars", &OmbrelStarHitEffect::ombrelStars);
}

Coroutine OmbrelStarHitEffect::AnimationLogic(effects::EffectParameters) {
    engine::Transform* root = transform();
    if (engine::ParticleSystem* flash = flashEffect.Get(root)) flash->Play();
    std::vector<Coroutine> all;
    all.reserve(1 + 2 * ombrelStars.size());
    if (engine::Transform* pivot = rotationPivot.Get(root))
        all.push_back(FiberAnimation::RotateTransform(pivot, Vector3::zero(), Vector3(0, 0, -270), {}, 0.8f));
    starScales_.resize(ombrelStars.size());
    const float n = static_cast<float>(ombrelStars.size());
    for (std::size_t i = 0; i < ombrelStars.size(); ++i) {
        engine::Transform* star = ombrelStars[i].Get(root);
        if (!star) continue;
        starScales_[i].Restore(star);
        const float theta = 2.0f * engine::Mathf::PI * static_cast<float>(i) / n;
        const Vector3 direction(std::sin(theta), std::cos(theta), 0.0f);
        all.push_back(FiberAnimation::MoveLocalTransform(star, Vector3::zero(), direction * 100.0f, {}, 0.3f));
        all.push_back(StarOut(star, direction * 100.0f, direction * 200.0f));
    }
    co_yield FiberHelper::RunParallel(std::move(all));
}

}  // namespace leveleffects
