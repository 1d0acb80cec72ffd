// The registration function of the services_device_info library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::SystemInfoHelperModule {

void RegisterDeviceInfoTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::SystemInfoHelperModule
