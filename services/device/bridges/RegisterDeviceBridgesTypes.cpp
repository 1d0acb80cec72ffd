// The registration function of the services_device_bridges library.
#include "services/device/bridges/RegisterDeviceBridgesTypes.h"

#include "services/device/bridges/DeviceUtilsSystemBuilder.h"

namespace VantrelModules::DeviceUtils {

void RegisterDeviceBridgesTypes(core::reflection::Registry& registry) { DeviceUtilsSystemBuilder::Describe(registry); }

}  // namespace VantrelModules::DeviceUtils
