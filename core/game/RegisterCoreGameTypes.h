// The registration function of the core_game library.
#pragma once

#include "core/reflection/fwd.h"

namespace game {

// Registers the game's configuration sections with their section names and JSON names, and the
// game session interfaces.
void RegisterCoreGameTypes(core::reflection::Registry& registry);

}  // namespace game
