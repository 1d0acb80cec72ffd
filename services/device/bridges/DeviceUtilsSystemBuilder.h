// The device-utils module for composition: an empty system, and the module's log category.
#pragma once

#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/logging/ILogCategory.h"

namespace VantrelModules::DeviceUtils {

// "DeviceUtils".
const VantrelLogging::ILogCategory& LogCategory();

struct DeviceUtilsSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.DeviceUtils.DeviceUtilsSystem";
};

class DeviceUtilsSystemBuilder : public Foundation::SystemBuilderFor<DeviceUtilsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeviceUtils.DeviceUtilsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<Foundation::ISystem> Build() override { return std::make_shared<DeviceUtilsSystem>(); }
};

}  // namespace VantrelModules::DeviceUtils
