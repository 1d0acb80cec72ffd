// The boot's wiring of the season pass into the views that show it: the end-of-level views read
// the points of the current and the next attempt through the season pass's play-level controller;
// and the game's own rules of which levels count for the season.
#pragma once

#include "core/bootstrap/BuildResultAccess.h"

namespace Fablewick::SeasonPass {

// Lends the end-of-level views the season pass over the composed play-level controller and
// activation; without a composed season pass they keep what they hold (none by default), and a
// season pass they were already lent stays.
void LendEndLevelSeasonPass(const VantrelModules::Bootstrapping::BuildResultTable& buildResults);

// The game's part of the season pass: the play-level controller in the manager repository, and
// endless-challenge levels that neither count attempts nor earn points, as their map type is
// excluded from the level attempts. Nothing without a composed season pass.
void BuildSeasonPassClient(const VantrelModules::Bootstrapping::BuildResultTable& buildResults);

}  // namespace Fablewick::SeasonPass
