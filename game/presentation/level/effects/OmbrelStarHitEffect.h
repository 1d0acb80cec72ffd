// OmbrelStarHitEffect: the yellow power's throwing stars bursting in a ring around the hit.
#pragma once

#include "game/presentation/effects/SpawnedEffect.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "engine/rendering/ParticleSystem.h"

#include <string_view>
#include <vector>

namespace leveleffects {

// Star i of n flies out at angle 2π·i/n clockwise from straight up, 100 units in 0.3 s, while the
// pivot turns by −270° over 0.8 s; after 0.6 s it flies on to 200 units and shrinks to nothing in
// 0.2 s. Every spawn starts from the stars' template scales.
class OmbrelStarHitEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "OmbrelStarHitEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    PathRef<engine::Transform> rotationPivot;
    PathRef<engine::ParticleSystem> flashEffect;
    std::vector<PathRef<engine::Transform>> ombrelStars;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;

private:
    std::vector<SpawnScale> starScales_;
    std::vector<engine::Vector3> starDirections_;
};

}  // namespace leveleffects
