// BonusPieceCollectedEffect: the bonus-drop pickup, with its fortune message and drop counter.
#pragma once

#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "engine/math/AnimationCurve.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <map>
#include <string>
#include <string_view>

namespace leveleffects {

// Parameters: 0 the colour flag (its skin), 1 (optional) the start position. One pickup shows at
// a time: a second one while it shows ends after one frame. The pickup flies from the start to
// its spawn position, its message taking the alpha of the skeleton's "fortune_txt" slot, while the
// counter "{collected}/{required}" pops in. A touch released meanwhile plays the rest out in that
// frame; should the rest not end within kMaxFastForwardSteps steps (frames of no time never do),
// it is cut there with a warning.
class BonusPieceCollectedEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "BonusPieceCollectedEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    static constexpr int kMaxFastForwardSteps = 10000;
    // The effect-overlay layer's depth.
    static constexpr float kOverlayZ = -6.0f;

    BonusPieceCollectedEffect();

    PathRef<effects::SkeletonAnimation> spine;
    PathRef<OmbrelUI::UILabel> label;
    engine::AnimationCurve counterScaleCurve;
    PathRef<engine::Transform> counterPivot;
    PathRef<OmbrelUI::UILabel> counter;
    // Shared by every instance; cleared by the routine's exit, also when it is cut short.
    static inline bool isShowing = false;
    const std::map<std::string, std::string, std::less<>> colorToSkin;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;

private:
    Fibers::Coroutine Pickup(std::string colour, engine::Vector3 start, engine::Vector3 spawn);
    static bool TouchReleasedThisFrame();
};

}  // namespace leveleffects
