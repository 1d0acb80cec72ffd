// The view framework's faces that modules written against it use to present views, ask for the
// top view and watch views come and go, whatever view manager sits below.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "ui/viewframework/IView.h"

#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::ViewFramework {

// Port: filled by game/boot/dialogs (OmbrelUIWrapper over the toolkit's view manager); stand-in: tests/ui/viewframework/RecordingViewPresentation.h.
class IViewPresentation {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewFramework.IViewPresentation";
    virtual ~IViewPresentation() = default;
    // Presents an already made view, without parameters.
    virtual void ShowView(IView& view) = 0;
    virtual void CloseAndDestroyView(IView& view, bool animate) = 0;
    // Ends on the first step at which no view is animating.
    virtual Fibers::Coroutine WaitForAnimatingViews() = 0;
};

class IViewLayerQuery {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewFramework.IViewLayerQuery";
    virtual ~IViewLayerQuery() = default;
    // The view of the top layer; none when no view is shown.
    virtual IView* TopView() const = 0;
};

// Handlers get views that may be destroyed at the end of the frame: keep no pointer to them.
class IViewPresentationEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewFramework.IViewPresentationEvents";
    virtual ~IViewPresentationEvents() = default;
    virtual engine::EventView<IView*> ViewWillShow() = 0;
    virtual engine::EventView<IView*> ViewDidShow() = 0;
    virtual engine::EventView<IView*> ViewWillHide() = 0;
    virtual engine::EventView<IView*> ViewDidHide() = 0;
};

// The type-registry entries of the view framework: its three service interfaces.
void RegisterViewFrameworkTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::ViewFramework
