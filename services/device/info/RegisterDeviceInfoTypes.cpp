// The registration function of the services_device_info library.
#include "services/device/info/RegisterDeviceInfoTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "services/device/info/SystemInfoHelperCommands.h"
#include "services/device/info/SystemInfoHelperSystemBuilder.h"

namespace VantrelModules::SystemInfoHelperModule {

// Gathers the library's registrations in one call: the interface has no Describe of its own, so it
// is registered here, while each class adds its own description to the same registry.
void RegisterDeviceInfoTypes(core::reflection::Registry& registry) {
    registry.Interface<ISystemInfo>();
    SystemInfo::Describe(registry);
    SystemInfoHelperSystemBuilder::Describe(registry);
    SystemInfoHelperCommands::Describe(registry);
}

}  // namespace VantrelModules::SystemInfoHelperModule
