// The developer console's "SystemInfoHelper" commands: each logs "<name>=<value>" at debug level in
// the log category "SystemInfo".
#pragma once

#include "core/logging/ILogCategory.h"
#include "core/reflection/fwd.h"

namespace VantrelModules::SystemInfoHelperModule {

class SystemInfoHelperCommands {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SystemInfoHelperModule.SystemInfoHelperCommands";
    static void Describe(core::reflection::Registry& registry);
    static const VantrelLogging::ILogCategory& LogCategory();

    static void Signature();
    static void Model();
    static void Device();
    static void Store();
    static void AdvertisingIdType();
    static void Manufacturer();
    static void AdvertisingId();
    static void DeviceId();
    static void TypeAllocationCode();
};

}  // namespace VantrelModules::SystemInfoHelperModule
