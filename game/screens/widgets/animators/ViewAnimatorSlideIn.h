// ViewAnimatorSlideIn: slides a view in from a screen edge with a squash-and-stretch and pops its
// buttons in one after the other; slides it out to the same edge.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Messages.h"
#include "game/screens/widgets/setup/ViewAnimatorCurveSets.h"
#include "ui/toolkit/views/UIView.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace widgets {

// The coroutines run on the view's animation fiber; the animator is a component of that view's
// tree, which keeps it alive while the view animates.
class ViewAnimatorSlideIn : public OmbrelUI::UIViewAnimator, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "ViewAnimatorSlideIn";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    enum class Mode { Up = 0, Down = 1, Left = 2, Right = 3 };
    static constexpr engine::Vector3 kSquashedScale{1.2f, 0.85f, 1.0f};

    ViewAnimatorSlideIn();

    Mode mode = Mode::Up;
    float delay = 0.0f;
    // A tap ends the wait before sliding in.
    bool skipOnTap = false;
    // The curve set's name in the shared view-animator curves.
    std::string curveId;
    // Moves the parent of this object, when it has one.
    bool animateParent = false;

    engine::Vector3 orgLocalPos{};
    // Looked up when the view will appear; none when no set has that name.
    std::optional<ViewAnimatorCurveSet> curve;

    Fibers::Coroutine AnimateIn() override;
    Fibers::Coroutine AnimateOut() override;

    engine::Transform* MovedObject() const;
    // Out of view: the moved object's local position plus the camera's viewport size (+100 each
    // way) towards the mode's edge; the zero position when no UI camera renders this layer.
    engine::Vector3 DestinationFor(Mode direction) const;
};

}  // namespace widgets
