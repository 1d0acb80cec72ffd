#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::Tournament {

// The ranked tournament's data classes and its set-up asset; its configuration section is
// described with the game's sections (DescribeTournamentConfig).
void RegisterRankedTournamentTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Tournament
