// The small board effects without text: the vignette, the one-turn booster stamp, the burning fire
// and the particle-only effect.
#pragma once

#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "engine/math/AnimationCurve.h"
#include "engine/rendering/ParticleSystem.h"
#include "ui/toolkit/elements/UIWidget.h"

#include <string_view>

namespace leveleffects {

// Start delay + duration + start lifetime, the largest over the system and every system below it;
// 0 without one.
float LongestParticleTime(const engine::ParticleSystem* particles);

// Fades `vignette` from 0 to 149/255 (never to full opacity) on alphaCurve, over parameter 0's
// seconds (a float) or, without it, the curve's own length.
class VignetteEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "VignetteEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    static constexpr float kTargetAlpha = 149.0f / 255.0f;

    PathRef<OmbrelUI::UIWidget> vignette;
    engine::AnimationCurve alphaCurve;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

// The stamp appears after 0.1 s, turning from −20° and shrinking from 8 times its size in 0.2 s,
// then shakes the UI cameras (0.3 s, amount 5, tremor 20) and stays 0.5 s more.
class OneTurnBoosterStampEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "OneTurnBoosterStampEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    PathRef<engine::GameObject> stamp;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

// Fire mirrored half of the time (cosmetic stream), fading on alphaCurve while its particles play.
class BurningParticleEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "BurningParticleEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    PathRef<engine::ParticleSystem> particles;
    engine::AnimationCurve alphaCurve;
    PathRef<effects::SkeletonAnimation> fire;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

// Plays its particles and ends when the longest of them has died out.
class AnimatingParticleEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "AnimatingParticleEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    PathRef<engine::ParticleSystem> particles;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

}  // namespace leveleffects
