// The framework's own component classes, registered after those of the libraries built on it.
#pragma once

#include "core/ecs/fwd.h"

namespace ECS {

void RegisterEcsComponents(ComponentRegistry& registry);

} // namespace ECS
