// The rising texts (drifting points, summary points, hot streak), the flying move counter and the
// power-ready label: effects whose routine animates a label.
#pragma once

#include "game/presentation/effects/SpawnedEffect.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "engine/math/AnimationCurve.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <string_view>

namespace leveleffects {

// Shows a text as it is: the effects' texts are numbers, counts and texts translated already, never
// keys for the label to translate.
void ShowText(OmbrelUI::UILabel& label, std::string text);

// Parameters: 0 the text (shown as it is), 1 the colour flag, whose font style of the level
// visuals the label takes. The label grows on `scale`, drifts up by a cosmetic 1..3.5 on `drift`
// and fades on `fade`; the effect ends one frame after the last of them.
class DriftingPointsEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "DriftingPointsEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::AnimationCurve scale, drift, fade;
    PathRef<OmbrelUI::UILabel> label;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

// Parameters: 0 the points text, 1 the colour flag (not read), 2 the caption. Both labels fade
// together; the points rise by one unit. Ends one frame after its tweens.
class SummaryPointsEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "SummaryPointsEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::AnimationCurve scale, drift, fade;
    PathRef<OmbrelUI::UILabel> label, text;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

// The template's own text rising as the drifting points do; ends with its tweens.
class HotStreakEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "HotStreakEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    PathRef<OmbrelUI::UILabel> label;
    engine::AnimationCurve scale, drift, fade;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

// Parameters: 0 the text, 1 the destination transform (read every frame, so a moving counter is
// followed), 2 a colour (not read). Flies from its spawn position by the unclamped curve value,
// keeping its depth, shrinking from scaleAmount to 1.
class FlyingMovesEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "FlyingMovesEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::AnimationCurve curve;
    PathRef<OmbrelUI::UILabel> label;
    float scaleAmount = 2.0f;
    engine::Ref<engine::Transform> destinationPivot;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

// Parameters: 0 the text, 1 the colour flag (the empty flag turns the label white), 2 the
// destination transform (required; without it the routine warns and ends). Blinks numBlinks
// times, then flies to the destination shrinking to 0.2.
class CatPowerReadyEffect : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "CatPowerReadyEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    PathRef<OmbrelUI::UILabel> label;
    engine::AnimationCurve blink;
    int numBlinks = 4;
    engine::AnimationCurve powercatReadyTravel;
    engine::Vector3 destinationPosition;

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;
};

}  // namespace leveleffects
