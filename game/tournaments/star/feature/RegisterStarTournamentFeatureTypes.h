#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::StarTournament {

// The section, the instance record, the metadata and the handler, elements first.
void RegisterStarTournamentFeatureTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::StarTournament
