// The system-info module for composition: one SystemInfo, offered as ISystemInfo to other builders.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::SystemInfoHelperModule {

// The pointer is null until Build fills it. Ownership is shared, so a module that copied it can go
// on using the object after this system is gone.
struct SystemInfoSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.SystemInfoHelperModule.SystemInfoSystem";
    std::shared_ptr<ISystemInfo> systemInfo;
};

// Needs nothing from other modules: Describe registers it with a constructor without arguments.
class SystemInfoHelperSystemBuilder : public Foundation::SystemBuilderFor<SystemInfoSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SystemInfoHelperModule.SystemInfoHelperSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<Foundation::ISystem> Build() override;
};

}  // namespace VantrelModules::SystemInfoHelperModule
