// The registration function of the runtime_console library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::RuntimeConsole {

// Registers the command declaration, the console interface and the null console, the collector,
// the console's two system builders with their systems, the reflection command, the base of the
// command-handler classes and the touch console package's markings. Before any library that
// declares commands, so their declarations name the registered attribute class.
void RegisterRuntimeConsoleTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::RuntimeConsole
