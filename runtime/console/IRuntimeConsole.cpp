// The null console's registration.
#include "runtime/console/IRuntimeConsole.h"

namespace VantrelModules::RuntimeConsole {

// Registers the null console as an IRuntimeConsole implementation that can be constructed without
// arguments and is sealed.
void NullRuntimeConsole::Describe(core::reflection::Registry& registry) {
    registry.Class<NullRuntimeConsole>().Implements<IRuntimeConsole>().Sealed().Constructor<>();
}

}  // namespace VantrelModules::RuntimeConsole
