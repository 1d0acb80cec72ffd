// The registration function of the services_device_bridges library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::DeviceUtils {

void RegisterDeviceBridgesTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::DeviceUtils
