// The rising texts, the flying move counter and the power-ready label.
#include "game/presentation/level/effects/TextEffects.h"

#include "game/board/pieces/MatchFlag.h"
#include "game/presentation/level/effects/EffectParameters.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "runtime/util/random/IRandom.h"
#include "ui/toolkit/text/labels/UIFontStyle.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/console/Debug.h"

#include <algorithm>

namespace leveleffects {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

namespace {

// A colour flag passed as a MatchFlag or as its text; none when absent.
std::optional<board::MatchFlag> FlagAt(const effects::EffectParameters& parameters, std::size_t index) {
    // The typed value is tried before the text. None is kept apart from an empty flag, because
    // CatPowerReadyEffect recolours its label only for a flag that is present and empty.
    if (auto* flag = ParameterAt<board::MatchFlag>(parameters, index)) return *flag;
    if (auto text = TextAt(parameters, index)) return board::MatchFlag(*text);
    return std::nullopt;
}

// Grows, rises to `height` along the local y axis and fades the labels, side by side; the
// labels are held by handle.
Coroutine Rise(engine::Ref<OmbrelUI::UILabel> main, engine::Ref<OmbrelUI::UILabel> second, float height,
               const engine::AnimationCurve& scale, const engine::AnimationCurve& drift, const engine::AnimationCurve& fade) {
    // Only the main label is scaled and moved; the second one shares the fade alone.
    engine::Ref<engine::Transform> t = main.Get() ? main.Get()->transform() : nullptr;
    // Without a main label nothing is animated, so the second label keeps its alpha, and the
    // caller still gets a coroutine to yield on.
    if (!t.Get()) return FiberHelper::WaitForFrames(0);
    // Each tween lasts as long as its own curve, and the whole lasts as long as the longest:
    // curves of 0.3, 1.2 and 1.0 s take 1.2 s.
    return FiberHelper::RunParallel(
        FiberAnimation::ScaleTransform(t, Vector3::zero(), Vector3::one(), scale, CurveLength(scale)),
        FiberAnimation::MoveLocalTransform(t, Vector3::zero(), Vector3::up() * height, drift, CurveLength(drift)),
        FiberAnimation::Animate(CurveLength(fade), fade, [main, second](float alpha) {
            // Both handles are looked up at every step, as a label may go away before the fade is
            // over.
            if (OmbrelUI::UILabel* l = main.Get()) l->SetAlpha(alpha);
            if (OmbrelUI::UILabel* l = second.Get()) l->SetAlpha(alpha);
        }, false));
}

}  // namespace

void ShowText(OmbrelUI::UILabel& label, std::string text) {
    // Switched off before the text is set, so the label is never asked to translate it.
    label.SetDontLocalize(true);
    label.SetText(std::move(text));
}

// The three curves carry the timing as well as the shape: Rise takes each duration from the
// curve's length, so there is no duration field to keep in step with them.
void DriftingPointsEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using E = DriftingPointsEffect;
    SpawnedEffect::DescribeFields(registry, className);
    RegisterCurve(registry, className, "scale", &E::scale);
    RegisterCurve(registry, className, "drift", &E::drift);
    RegisterCurve(registry, className, "fade", &E::fade);
    RegisterPath(registry, className, "label", &E::label);
}

Coroutine DriftingPointsEffect::AnimationLogic(effects::EffectParameters parameters) {
    OmbrelUI::UILabel* shown = label.Get(transform());
    // Drawn before the label is checked, so each run takes one number from the cosmetic stream
    // whether or not there is a label.
    const float height = LevelEffectsContext::Cosmetic().RangeFloat(1.0f, 3.5f);
    if (shown) {
        // A missing text empties the label, which would otherwise still show what it held before.
        ShowText(*shown, TextAt(parameters, 0).value_or(""));
        // Without a flag the style is that of a default MatchFlag. If the style does not load, the
        // label keeps the font style it has.
        const std::string& style = LevelEffectsContext::Visuals().GetFontStyleFromMatchColor(FlagAt(parameters, 1).value_or(board::MatchFlag()));
        if (auto fontStyle = OmbrelUI::UIFontStyle::Load(style)) shown->SetFontStyle(std::move(fontStyle));
    }
    co_yield Rise(shown, nullptr, height, scale, drift, fade);
    co_yield nullptr;
}

void SummaryPointsEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using E = SummaryPointsEffect;
    SpawnedEffect::DescribeFields(registry, className);
    RegisterCurve(registry, className, "scale", &E::scale);
    RegisterCurve(registry, className, "drift", &E::drift);
    RegisterCurve(registry, className, "fade", &E::fade);
    RegisterPath(registry, className, "label", &E::label);
    RegisterPath(registry, className, "text", &E::text);
}

Coroutine SummaryPointsEffect::AnimationLogic(effects::EffectParameters parameters) {
    OmbrelUI::UILabel* points = label.Get(transform());
    OmbrelUI::UILabel* caption = text.Get(transform());
    if (points) ShowText(*points, TextAt(parameters, 0).value_or(""));
    if (caption) ShowText(*caption, TextAt(parameters, 2).value_or(""));
    // The points are the main label, so they alone grow and rise, by a fixed unit and not a random
    // height. If they are missing, the caption gets its text but does not fade.
    co_yield Rise(points, caption, 1.0f, scale, drift, fade);
    co_yield nullptr;
}

void HotStreakEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using E = HotStreakEffect;
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "label", &E::label);
    RegisterCurve(registry, className, "scale", &E::scale);
    RegisterCurve(registry, className, "drift", &E::drift);
    RegisterCurve(registry, className, "fade", &E::fade);
}

Coroutine HotStreakEffect::AnimationLogic(effects::EffectParameters) {
    const float height = LevelEffectsContext::Cosmetic().RangeFloat(1.0f, 3.5f);
    // The label's text is left untouched. Without a label Rise has nothing to animate and the
    // effect ends at once.
    co_yield Rise(label.Get(transform()), nullptr, height, scale, drift, fade);
}

void FlyingMovesEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using E = FlyingMovesEffect;
    SpawnedEffect::DescribeFields(registry, className);
    RegisterCurve(registry, className, "curve", &E::curve);
    RegisterPath(registry, className, "label", &E::label);
    registry.RegisterField(className, "scaleAmount", &E::scaleAmount);
}

Coroutine FlyingMovesEffect::AnimationLogic(effects::EffectParameters parameters) {
    if (OmbrelUI::UILabel* shown = label.Get(transform())) ShowText(*shown, TextAt(parameters, 0).value_or(""));
    destinationPivot = TransformAt(parameters, 1);
    engine::Transform* self = transform();
    // Read once before the flight. Each step is computed from this fixed start, since the object's
    // own position changes with every step and would compound the movement.
    const Vector3 origin = self->position();
    // The lambda works on copies of the handle and the scale amount, so changing the fields during
    // a flight does not affect it.
    const engine::Ref<engine::Transform> pivot = destinationPivot;
    const float amount = scaleAmount;
    Coroutine flight = FiberAnimation::Animate(CurveLength(curve), curve, [self, origin, pivot, amount](float f) {
        const engine::Transform* to = pivot.Get();
        // If the destination goes away in flight, the origin takes its place and the counter jumps
        // back to where it started.
        const Vector3 dest = to ? to->position() : origin;
        // A curve value above 1 overshoots: from x 0 to x 10, a value of 1.1 gives 11. Only x and
        // y are used, so the counter stays at its starting z.
        const Vector3 p = FiberAnimation::LerpNoClamp(origin, dest, f);
        self->SetPosition(Vector3(p.x, p.y, origin.z));
        // With an amount of 2 the scale is 2 at f = 0, 1.5 at 0.5 and 1 at 1. The clamp keeps an
        // overshoot of the path from taking the size below 1.
        const float s = amount + engine::Mathf::Clamp01(f) * (1.0f - amount);
        self->SetLocalScale(Vector3(s, s, s));
    }, false);
    co_yield std::move(flight);
}

void CatPowerReadyEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using E = CatPowerReadyEffect;
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "label", &E::label);
    RegisterCurve(registry, className, "blink", &E::blink);
    registry.RegisterField(className, "numBlinks", &E::numBlinks);
    RegisterCurve(registry, className, "powercatReadyTravel", &E::powercatReadyTravel);
}

Coroutine CatPowerReadyEffect::AnimationLogic(effects::EffectParameters parameters) {
    // Checked first, so a run without a destination ends with the label and the scale untouched.
    engine::Transform* destination = TransformAt(parameters, 2);
    if (!destination) {
        engine::Debug::LogWarning("CatPowerReadyEffect: no destination transform in parameter 2");
        co_return;
    }
    engine::Ref<OmbrelUI::UILabel> shown = label.Get(transform());
    if (shown.Get()) ShowText(*shown.Get(), TextAt(parameters, 0).value_or(""));
    // Taken once, before the blinks. Unlike in FlyingMovesEffect, a destination that moves
    // afterwards is not followed.
    destinationPosition = destination->position();
    engine::Transform* self = transform();
    // The flight shrinks this object towards 0.2, so a reused one has to be brought back to full
    // size before it blinks.
    self->SetLocalScale(Vector3::one());
    const std::optional<board::MatchFlag> flag = FlagAt(parameters, 1);
    // An absent flag leaves the label's colour as it is.
    if (shown.Get() && flag && flag->IsEmpty()) shown.Get()->SetColor(engine::Color(1, 1, 1, 1));
    // The blinks run one after another, each a full pass of the curve: 4 blinks of 0.25 s delay
    // the flight by about 1 s. A count of 0 or less goes straight to the flight.
    for (int i = 0; i < numBlinks; ++i) {
        Coroutine once = FiberAnimation::Animate(CurveLength(blink), blink, [shown](float alpha) {
            if (OmbrelUI::UILabel* l = shown.Get()) l->SetAlpha(alpha);
        }, false);
        co_yield std::move(once);
    }
    // The blink curve may end at any alpha, and the label has to be fully visible while it flies.
    if (shown.Get()) shown.Get()->SetAlpha(1.0f);
    // Movement and shrinking share one curve and one length, so they stay in step and end
    // together. The start position is read here, after the blinks.
    co_yield FiberHelper::RunParallel(
        FiberAnimation::MoveTransform(self, self->position(), destinationPosition, powercatReadyTravel, CurveLength(powercatReadyTravel)),
        FiberAnimation::ScaleTransform(self, Vector3::one(), Vector3::one() * 0.2f, powercatReadyTravel, CurveLength(powercatReadyTravel)));
}

}  // namespace leveleffects
