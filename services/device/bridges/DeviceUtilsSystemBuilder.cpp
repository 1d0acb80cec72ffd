// The device-utils module builder.
#include "services/device/bridges/DeviceUtilsSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"

namespace VantrelModules::DeviceUtils {

const VantrelLogging::ILogCategory& LogCategory() {
    static const VantrelLogging::NamedLogCategory category("DeviceUtils");
    return category;
}

void DeviceUtilsSystemBuilder::Describe(core::reflection::Registry& registry) {
    auto system = registry.Class<DeviceUtilsSystem>();
    system.Implements<Foundation::ISystem>().Constructor<>();
    Foundation::RegisterSystemBuilder<DeviceUtilsSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::DeviceUtils
