// The type-registry entries of the gameplay library: its configuration sections.
#pragma once

#include "core/reflection/fwd.h"

namespace board {

void RegisterGameplayTypes(core::reflection::Registry& registry);

}  // namespace board
