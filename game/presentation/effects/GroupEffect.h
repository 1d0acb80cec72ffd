// GroupEffect and ParticleEffect: the two generic effects, a group of sub-effects and a particle burst.
#pragma once

#include "game/presentation/effects/SpawnedEffect.h"

#include "engine/rendering/ParticleSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace effects {

// Runs its sub-effects side by side (each with the group's parameters, none despawned on its own)
// and ends when the last one ends.
class GroupEffect : public SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "GroupEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // Effects of the group's own tree. A template names them by path below the group's root
    // (subEffectPaths, "" for the root itself); they are looked up when the routine starts.
    std::vector<engine::Ref<SpawnedEffect>> subEffects;
    std::vector<std::string> subEffectPaths;

    Fibers::Coroutine AnimationLogic(EffectParameters parameters) override;

private:
    void ResolvePaths();
};

// Plays its particles and ends when the longest of them, and of the systems below, has died out.
class ParticleEffect : public SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "ParticleEffect";
    engine::Ref<engine::ParticleSystem> particles;
    engine::ParticleSystem* Particles() const { return particles.Get(); }

    // Start delay + duration + start lifetime, the largest over particles and every system below it.
    float Duration() const;
    Fibers::Coroutine AnimationLogic(EffectParameters parameters) override;

protected:
    void Awake() override;
};

// An effect that only lasts: its routine waits `duration` seconds. Stands in for effects whose
// look is the template's business (smoke puffs, splashes) and for those not yet given a class.
class TimedEffect : public SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "TimedEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float duration = 1.0f;
    Fibers::Coroutine AnimationLogic(EffectParameters parameters) override;
};

}  // namespace effects
