// The live profiler's classes in the type registry: its configuration section and its two events.
// The events name the analytics events' base classes: register those first.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::LiveProfiling {

void RegisterLiveProfilerTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::LiveProfiling
