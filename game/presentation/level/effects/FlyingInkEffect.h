// FlyingInkEffect: a blob of ink flying to a point near a destination, facing its way and growing.
#pragma once

#include "game/presentation/effects/SpawnedEffect.h"

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <string_view>

namespace leveleffects {

// Parameter 0: the destination transform (required; without it the routine warns and ends). The
// ink aims at its world position moved by a cosmetic draw in −50..50 along x, scales from 0.5 to
// scaleAmount over the curve and turns to face its direction of travel every frame.
class FlyingInkEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "FlyingInkEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::AnimationCurve curve;
    float scaleAmount = 2.0f;
    engine::Ref<engine::Transform> destinationPivot;
    engine::Vector3 destination;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

}  // namespace leveleffects
