// The view presentation service as the placement mediators use it: shows and closes made views.
#pragma once

#include "core/fibers/Coroutine.h"

namespace OmbrelUI {
class IUIView;
}

namespace placements {

// Port: filled by ui/viewframework's presentation over the view manager (not built yet); stand-in:
// tests/game/screens/placements/PlacementFakes.h.
class IViewPresentation {
public:
    virtual ~IViewPresentation() = default;
    // Presents an already made view, without parameters. The view must be alive for the call.
    virtual void ShowView(OmbrelUI::IUIView& view) = 0;
    virtual void CloseAndDestroyView(OmbrelUI::IUIView& view, bool animate) = 0;
    // Ends when no view is animating; the service outlives the coroutine.
    virtual Fibers::Coroutine WaitForAnimatingViews() = 0;
};

}  // namespace placements
