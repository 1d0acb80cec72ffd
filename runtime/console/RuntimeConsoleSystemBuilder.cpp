// The registration of the console's system builder and its empty system.
#include "runtime/console/RuntimeConsoleSystemBuilder.h"

namespace VantrelModules::RuntimeConsole {

void RuntimeConsoleSystemBuilder::Describe(core::reflection::Registry& registry) {
    auto system = registry.Class<EmptySystem>();
    system.Implements<Foundation::ISystem>().Sealed();
    auto builder = Foundation::RegisterSystemBuilder<RuntimeConsoleSystemBuilder>(registry);
    builder.Constructor<std::shared_ptr<IRuntimeConsole>>();
    system.NestedIn(builder.Entry());
}

}  // namespace VantrelModules::RuntimeConsole
