// Registers the match-3 logic's component classes, then the framework's own, and describes the
// values they hold (points, hit kinds, spawn types, levels) in the current type registry.
#pragma once

#include "core/ecs/fwd.h"

namespace Match3::Logic {

void RegisterMatch3Components(ECS::ComponentRegistry& registry);

} // namespace Match3::Logic
