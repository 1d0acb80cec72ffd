// The boot's wiring of the season pass into the views that show it: the end-of-level views read
// the points of the current and the next attempt through the season pass's play-level controller.
#pragma once

#include "core/bootstrap/BuildResultAccess.h"

namespace Fablewick::SeasonPass {

// Lends the end-of-level views the season pass over the composed play-level controller and
// activation; without a composed season pass they keep what they hold (none by default), and a
// season pass they were already lent stays.
void LendEndLevelSeasonPass(const VantrelModules::Bootstrapping::BuildResultTable& buildResults);

}  // namespace Fablewick::SeasonPass
