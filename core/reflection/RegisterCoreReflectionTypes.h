// The registration function of the core_reflection library.
#pragma once

#include "core/reflection/fwd.h"

namespace core::reflection {

// Adds the game's main code unit first (so it leads the unit order), then the
// foundation package, and registers the foundation's attributes, the constants
// provider and the build constants. Start-up calls it before any other library's.
void RegisterCoreReflectionTypes(Registry& registry);

} // namespace core::reflection
