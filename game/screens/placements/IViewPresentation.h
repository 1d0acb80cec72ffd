// The view presentation service as the placement mediators use it: the view framework's, so that
// the composition hands the module the presentation the view framework's wrapper offers.
#pragma once

#include "ui/viewframework/IViewPresentation.h"

namespace placements {

// Stand-in for tests: tests/game/screens/placements/PlacementFakes.h.
using IViewPresentation = VantrelModules::ViewFramework::IViewPresentation;

}  // namespace placements
