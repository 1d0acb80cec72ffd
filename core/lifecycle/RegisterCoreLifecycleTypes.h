// The registration function of the core_lifecycle library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::ApplicationLifeCycle {

// Registers the life-cycle interfaces, the events classes, the builder and its system, so the
// bootstrapper can build the builder and offer the events under both interface names.
void RegisterCoreLifecycleTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::ApplicationLifeCycle
