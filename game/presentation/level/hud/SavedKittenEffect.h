// SavedKittenEffect: a freed kitten flying from its popped piece to the HUD's kitten counter on a
// sideways swing, growing as it goes; the HUD counts the kitten when it arrives.
#pragma once

#include "game/presentation/effects/SpawnedEffect.h"

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

#include <functional>
#include <string_view>

namespace hud {

// Parameter 0: a Parameters (required; without it the routine warns and ends, calling nothing).
class SavedKittenEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "SavedKittenEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    struct Parameters {
        engine::Vector3 worldStart;
        engine::Vector3 worldEnd;
        // Called when the kitten arrives.
        std::function<void()> onFinished;
    };

    // Empty curves run linear from 0 to 1.
    engine::AnimationCurve movementCurve;
    float sineHeight = 100.0f;
    engine::AnimationCurve scaleCurve;
    float WorldZ = -225.0f;
    // Seconds of the flight (the experience timing's kittenFlyToHudDuration).
    float kittenFlyToHudDuration = 1.0f;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

}  // namespace hud
