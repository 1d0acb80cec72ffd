// Registers the season pass model's configuration, metadata and record classes and its handler.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::SeasonPass {

void RegisterSeasonPassModelTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::SeasonPass
