// ViewAnimatorScaleIn: scales a view up from nothing; ViewAnimatorToggleVisibility: only switches
// its object on and off.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Messages.h"
#include "game/screens/flows/ViewStackAnimationComponents.h"
#include "ui/toolkit/views/UIView.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace widgets {

// The view's own scale is put back only once the view has disappeared. The coroutines run on the
// view's animation fiber; the view's tree keeps the animator alive meanwhile.
class ViewAnimatorScaleIn : public OmbrelUI::UIViewAnimator, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "ViewAnimatorScaleIn";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    ViewAnimatorScaleIn();

    float delay = 0.0f;
    engine::Vector3 startScale{0.0f, 0.0f, 0.0f};
    engine::AnimationCurve curve;
    engine::Vector3 orgLocalScale{1.0f, 1.0f, 1.0f};

    Fibers::Coroutine AnimateIn() override;
    // Ends at once and changes nothing.
    Fibers::Coroutine AnimateOut() override;
};

using VantrelModules::GameCore::ViewStackAnimation::IViewAnimateAtStackChange;

class ViewAnimatorToggleVisibility : public OmbrelUI::UIViewAnimator, public IViewAnimateAtStackChange {
public:
    static constexpr std::string_view ClassName = "ViewAnimatorToggleVisibility";

    // Activates the object and ends at once.
    Fibers::Coroutine AnimateIn() override;
    // Deactivates the object and ends at once.
    Fibers::Coroutine AnimateOut() override;
    bool SupportsMultiplePerView() const override { return UIViewAnimator::SupportsMultiplePerView(); }
};

}  // namespace widgets
