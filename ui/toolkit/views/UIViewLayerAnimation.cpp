// The layer animations' tweens and their asset reader.
#include "ui/toolkit/views/UIViewLayerAnimation.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "engine/storage/Resources.h"
#include "ui/toolkit/views/IUIView.h"

#include <vector>

namespace OmbrelUI {

using engine::Vector3;
using Fibers::Coroutine;
using TransformRef = engine::Ref<engine::Transform>;

namespace {

// A coroutine that finishes on its first step, so the base animations can hand callers a real
// coroutine to run instead of a special empty case.
Coroutine Nothing() { co_return; }

// Sets the local scale or position each step from the tween's value; quiet once the view is gone.
std::function<void(float)> ScaleLerp(TransformRef t, Vector3 from, Vector3 to) {
    // The handle and both end values are captured by value, since the tween calls this long after
    // ScaleLerp has returned.
    return [t, from, to](float v) {
        if (engine::Transform* tr = t.Get()) tr->SetLocalScale(Fibers::FiberAnimation::LerpNoClamp(from, to, v));
    };
}
std::function<void(float)> PositionLerp(TransformRef t, Vector3 from, Vector3 to) {
    // The lerp is unclamped, so curve values above 1 carry on past the target: from x -1000 to 0,
    // a value of 1.2 gives x 200.
    return [t, from, to](float v) {
        if (engine::Transform* tr = t.Get()) tr->SetLocalPosition(Fibers::FiberAnimation::LerpNoClamp(from, to, v));
    };
}

// The parameters are taken by value because the coroutine frame has to own them; references could
// dangle once the caller returns.
Coroutine Scale(TransformRef t, Vector3 from, Vector3 to) {
    if (engine::Transform* tr = t.Get()) tr->SetLocalScale(Vector3::zero());
    Coroutine tween = Fibers::FiberAnimation::Animate(ViewLayerScaleAnimation::kDuration,
                                                      engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), ScaleLerp(t, from, to), false);
    co_yield std::move(tween);
}

// The slide in starts off screen; the slide out starts wherever the view is.
Coroutine SlideIn(TransformRef t, Vector3 out, Vector3 rest, engine::AnimationCurve curve) {
    // Moves the view off screen before the tween is built, so it does not show at its rest
    // position first.
    if (engine::Transform* tr = t.Get()) tr->SetLocalPosition(out);
    // The 0 duration leaves the timing to the curve, whose last key time sets the length.
    Coroutine tween = Fibers::FiberAnimation::Animate(0.0f, std::move(curve), PositionLerp(t, out, rest), false);
    co_yield std::move(tween);
}

// A missing or non-array value gives a curve without keys rather than an error.
engine::AnimationCurve ReadCurve(const engine::AssetValue* list) {
    std::vector<engine::Keyframe> keys;
    if (list && list->AsArray())
        for (auto& key : *list->AsArray()) {
            auto* parts = key.AsArray();
            // A key needs at least a time and a value; shorter entries and non-arrays are dropped
            // and the rest still load.
            if (!parts || parts->size() < 2) continue;
            float f[4] = {0, 0, 0, 0};
            // Absent or non-numeric parts become 0 and parts past the fourth are ignored: [0.3, 1]
            // gives time 0.3, value 1 and two flat tangents.
            for (std::size_t i = 0; i < parts->size() && i < 4; ++i) f[i] = static_cast<float>((*parts)[i].AsNumber().value_or(0.0));
            keys.emplace_back(f[0], f[1], f[2], f[3]);
        }
    return engine::AnimationCurve(std::move(keys));
}

}  // namespace

Coroutine UIViewLayerAnimation::AnimateIn(IUIView&) { return Nothing(); }
Coroutine UIViewLayerAnimation::AnimateOut(IUIView&) { return Nothing(); }

Coroutine ViewLayerScaleAnimation::AnimateIn(IUIView& view) {
    // Halfway through the eased tween the x and y scale is 1.05.
    return Scale(TransformRef(view.transform()), {1.1f, 1.1f, 0.987f}, {1.0f, 1.0f, 1.0f});
}

Coroutine ViewLayerScaleAnimation::AnimateOut(IUIView& view) {
    return Scale(TransformRef(view.transform()), {1.0f, 1.0f, 1.0f}, {0.9f, 0.9f, 0.987f});
}

Vector3 ViewLayerSlideInAnimation::GetDestination(Mode mode) {
    switch (mode) {
        case Mode::Up: return {0.0f, 1000.0f, 0.0f};
        case Mode::Down: return {0.0f, -1000.0f, 0.0f};
        case Mode::Left: return {-1000.0f, 0.0f, 0.0f};
        case Mode::Right: return {1000.0f, 0.0f, 0.0f};
    }
    // Reached when the mode is none of the four sides, which FromJson's unchecked cast can
    // produce; the slide then uses the origin as its far end.
    return Vector3::zero();
}

Coroutine ViewLayerSlideInAnimation::AnimateIn(IUIView& view) {
    // The mode, rest position and curve are copied at this call, so later edits to the settings do
    // not alter a slide already made.
    return SlideIn(TransformRef(view.transform()), GetDestination(mode), orgLocalPos, curveIn);
}

Coroutine ViewLayerSlideInAnimation::AnimateOut(IUIView& view) {
    // Uses the same side as the way in: with Left, x runs from 0 to -1000 when the rest position
    // is the origin.
    return Fibers::FiberAnimation::Animate(0.0f, curveOut, PositionLerp(TransformRef(view.transform()), orgLocalPos, GetDestination(mode)),
                                           false);
}

// Text that does not parse, a root that is no object, and a missing or unknown type all return
// null. A slide without a mode keeps Up.
std::shared_ptr<UIViewLayerAnimation> UIViewLayerAnimation::FromJson(std::string_view text) {
    auto root = engine::AssetValue::Parse(text);
    if (!root || !root->isObject()) return nullptr;
    const engine::AssetValue* typeValue = root->Find("type");
    const std::string* type = typeValue ? typeValue->AsString() : nullptr;
    if (!type) return nullptr;
    if (*type == "UIViewLayerAnimation") return std::make_shared<UIViewLayerAnimation>();
    if (*type == "ViewLayerScaleAnimation") return std::make_shared<ViewLayerScaleAnimation>();
    if (*type != "ViewLayerSlideInAnimation") return nullptr;
    auto slide = std::make_shared<ViewLayerSlideInAnimation>();
    if (const engine::AssetValue* m = root->Find("mode"))
        if (auto n = m->AsNumber()) slide->mode = static_cast<ViewLayerSlideInAnimation::Mode>(static_cast<int>(*n));
    slide->curveIn = ReadCurve(root->Find("curveIn"));
    slide->curveOut = ReadCurve(root->Find("curveOut"));
    return slide;
}

std::shared_ptr<UIViewLayerAnimation> UIViewLayerAnimation::Load(std::string_view path) {
    auto asset = engine::Resources::LoadText(path);
    return asset ? FromJson(asset->text) : nullptr;
}

}  // namespace OmbrelUI
