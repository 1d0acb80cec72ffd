// The console module of this build.
#include "runtime/console/BrindleSystemBuilder.h"

namespace VantrelModules::Brindle {

// Builds a system whose console is a fresh NullRuntimeConsole on each call, and registers the
// system and its builder. The registered constructor takes a camera fade, a dependency that Build
// itself does not use.
std::shared_ptr<Foundation::ISystem> BrindleSystemBuilder::Build() {
    auto system = std::make_shared<BrindleSystem>();
    system->runtimeConsole = std::make_shared<RuntimeConsole::NullRuntimeConsole>();
    return system;
}

void BrindleSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<BrindleSystem>().Implements<Foundation::ISystem>().Field("runtimeConsole", &BrindleSystem::runtimeConsole);
    Foundation::RegisterSystemBuilder<BrindleSystemBuilder>(registry).Constructor<std::shared_ptr<ICameraFade>>();
}

}  // namespace VantrelModules::Brindle
