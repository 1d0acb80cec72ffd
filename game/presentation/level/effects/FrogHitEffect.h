// FrogHitEffect: the green power's frog leaping into a bubble of the board.
#pragma once

#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "engine/math/AnimationCurve.h"
#include "engine/rendering/ParticleSystem.h"

#include <string_view>
#include <vector>

namespace leveleffects {

// The frog's animation starts at its "Hit" event; `scaler` grows on the power visuals'
// frogHitEffectScaleCurve, shakes from 0.3 s to 0.9 s, and at 1.1333333 s the hit particles play,
// the bubbles hide and the trails fly while the scaler shrinks away; the routine ends 0.3 s later.
class FrogHitEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "FrogHitEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // A particle system flown from its parent's origin to the target.
    struct TrailEffect {
        PathRef<engine::ParticleSystem> particleSystem;
        PathRef<engine::Transform> target;
        float duration = 0.5f;
    };

    PathRef<effects::SkeletonAnimation> frogSpine;
    engine::AnimationCurve fallingCurve;  // kept for the template; not read
    PathRef<engine::Transform> scaler;
    std::vector<PathRef<engine::ParticleSystem>> hitParticleEffects;
    std::vector<PathRef<engine::GameObject>> bubblesToHide;
    std::vector<TrailEffect> trailEffects;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;

private:
    Fibers::Coroutine Burst();
    // `trail` is one of this effect's own, which outlives the routine that runs on its fiber.
    Fibers::Coroutine Trail(TrailEffect& trail);
};

}  // namespace leveleffects
