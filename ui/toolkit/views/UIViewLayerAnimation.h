// UIViewLayerAnimation: the settings assets that animate a whole view as it is shown and closed (none, scale, slide in).
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace OmbrelUI {

class IUIView;

// Stateless between runs: each run keeps its values in its coroutine, which holds the view's
// transform by handle (a transform gone mid-run ends the tween quietly); `view` is read only in
// the call, not by the returned coroutine. Terminating the fiber leaves the view at the last
// value set.
class UIViewLayerAnimation {
public:
    virtual ~UIViewLayerAnimation() = default;
    // Both end at once in the base: the view appears and goes without moving.
    virtual Fibers::Coroutine AnimateIn(IUIView& view);
    virtual Fibers::Coroutine AnimateOut(IUIView& view);

    // A layer-animation asset under the resource `path`; none when it is missing or unreadable.
    // {"type": "UIViewLayerAnimation" | "ViewLayerScaleAnimation" | "ViewLayerSlideInAnimation",
    //  "mode": 0..3, "curveIn": [[time, value(, inTangent, outTangent)], ...], "curveOut": [...]}
    static std::shared_ptr<UIViewLayerAnimation> Load(std::string_view path);
    static std::shared_ptr<UIViewLayerAnimation> FromJson(std::string_view text);
};

// Pops in from 110 % and shrinks out to 90 % over 0.1 seconds.
class ViewLayerScaleAnimation : public UIViewLayerAnimation {
public:
    static constexpr float kDuration = 0.1f;
    Fibers::Coroutine AnimateIn(IUIView& view) override;
    Fibers::Coroutine AnimateOut(IUIView& view) override;
};

// Slides in from one side of the screen and out to the same side, each curve's last key time
// being its duration; curve values are not clamped, so a curve above 1 overshoots.
class ViewLayerSlideInAnimation : public UIViewLayerAnimation {
public:
    enum class Mode { Up = 0, Down = 1, Left = 2, Right = 3 };

    engine::AnimationCurve curveIn;
    engine::AnimationCurve curveOut;
    Mode mode = Mode::Up;
    engine::Vector3 orgLocalPos{0.0f, 0.0f, 0.0f};

    Fibers::Coroutine AnimateIn(IUIView& view) override;
    Fibers::Coroutine AnimateOut(IUIView& view) override;
    // The off-screen local position for a side, in view units.
    static engine::Vector3 GetDestination(Mode mode);
};

}  // namespace OmbrelUI
