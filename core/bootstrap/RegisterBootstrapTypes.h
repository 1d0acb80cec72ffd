// Registration of the composition contracts in the type registry.
#pragma once

#include "core/reflection/Registry.h"

namespace VantrelModules::Bootstrapping {

// Registers ISystem, ISystemBuilder, ISystemComposer and IManager. Call it before any
// builder or composer is registered.
void RegisterCoreBootstrapTypes(core::reflection::Registry& registry);

} // namespace VantrelModules::Bootstrapping
