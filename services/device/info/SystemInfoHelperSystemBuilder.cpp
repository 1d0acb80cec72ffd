// The system-info module builder.
#include "services/device/info/SystemInfoHelperSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::SystemInfoHelperModule {

void SystemInfoHelperSystemBuilder::Describe(core::reflection::Registry& registry) {
    // Registers the built system type along with its builder. The text "systemInfo" does not
    // follow a rename of the member.
    registry.Class<SystemInfoSystem>().Implements<Foundation::ISystem>().Field("systemInfo", &SystemInfoSystem::systemInfo);
    Foundation::RegisterSystemBuilder<SystemInfoHelperSystemBuilder>(registry).Constructor<>();
}

// Each call makes a new system with its own SystemInfo, and sets the member before returning so
// that no receiver finds it null.
std::shared_ptr<Foundation::ISystem> SystemInfoHelperSystemBuilder::Build() {
    auto system = std::make_shared<SystemInfoSystem>();
    system->systemInfo = std::make_shared<SystemInfo>();
    return system;
}

}  // namespace VantrelModules::SystemInfoHelperModule
