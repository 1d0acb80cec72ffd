// UIFiberAnimations: tweens of a widget's alpha and colour, run on fibers.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace OmbrelUI {

class UIWidget;

// The widget is held by handle: a widget destroyed mid-tween ends the tween quietly. The curve
// value is clamped to 0..1, so the tween never passes `b`. A duration of 0 or less means the
// curve's own length (0.25 seconds without a curve).
struct UIFiberAnimations {
    static Fibers::Coroutine FadeAlpha(engine::Ref<UIWidget> widget, float a, float b, float duration, engine::AnimationCurve curve = {});
    static Fibers::Coroutine AnimateColor(engine::Ref<UIWidget> widget, engine::Color a, engine::Color b, float duration,
                                          engine::AnimationCurve curve = {});
};

}  // namespace OmbrelUI
