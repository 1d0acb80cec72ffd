// Widget alpha and colour tweens.
#include "ui/toolkit/views/UIFiberAnimations.h"

#include "core/fibers/FiberAnimation.h"
#include "ui/toolkit/elements/UIWidget.h"

namespace OmbrelUI {

namespace {
// Runs the tween while the widget lives; `apply` gets the widget and the clamped value.
template <class Apply>
Fibers::Coroutine Tween(engine::Ref<UIWidget> widget, float duration, engine::AnimationCurve curve, Apply apply) {
    // Written by the lerp callback and read by the loop below. The callback holds it by reference,
    // which stays valid across yields because both live in this coroutine's frame.
    bool gone = false;
    std::function<void(float)> lerp = [widget, apply, &gone](float v) {
        if (UIWidget* w = widget.Get()) apply(*w, engine::Mathf::Clamp01(v));
        else gone = true;
    };
    Fibers::Coroutine tween = Fibers::FiberAnimation::Animate(duration, std::move(curve), std::move(lerp), false);
    // Each step may find the widget destroyed, so the flag is tested after MoveNext and before
    // yielding; the tween then ends without waiting out the rest of its duration.
    while (tween.MoveNext()) {
        if (gone) co_return;
        co_yield nullptr;
    }
}
}  // namespace

Fibers::Coroutine UIFiberAnimations::FadeAlpha(engine::Ref<UIWidget> widget, float a, float b, float duration, engine::AnimationCurve curve) {
    // Linear blend by curve value: from a = 1 to b = 0, v = 0.25 sets alpha 0.75. The ends are
    // captured by value because the steps run after this call has returned.
    return Tween(std::move(widget), duration, std::move(curve), [a, b](UIWidget& w, float v) { w.SetAlpha(a + (b - a) * v); });
}

Fibers::Coroutine UIFiberAnimations::AnimateColor(engine::Ref<UIWidget> widget, engine::Color a, engine::Color b, float duration,
                                                  engine::AnimationCurve curve) {
    // The four channels, alpha included, blend separately with the same v.
    return Tween(std::move(widget), duration, std::move(curve), [a, b](UIWidget& w, float v) {
        w.SetColor(engine::Color(a.r + (b.r - a.r) * v, a.g + (b.g - a.g) * v, a.b + (b.b - a.b) * v, a.a + (b.a - a.a) * v));
    });
}

}  // namespace OmbrelUI
