// The device libraries' registrations: builders the bootstrapper can make, with the systems they offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "core/reflection/Registry.h"
#include "services/device/bridges/RegisterDeviceBridgesTypes.h"
#include "services/device/info/RegisterDeviceInfoTypes.h"
#include "services/device/info/SystemInfo.h"

namespace {

namespace reflection = core::reflection;
namespace Foundation = VantrelModules::Foundation;

// Registers the core, bootstrap, device bridges and device info types into one scoped registry,
// then walks the registry's types to find the system builders. Each builder is turned into a line
// of text from its SystemTypeAttribute and the fields of the system it names, and the lines are
// compared with a fixed list. The same registry then has to show SystemInfo as an implementation
// of ISystemInfo.
TEST(RegisterDeviceTypes, BuildersNameTheirSystemsAndTheInterfaceHasItsImplementation) {
    reflection::ScopedRegistry scope;
    reflection::Registry& r = scope.Get();
    reflection::RegisterCoreReflectionTypes(r);
    VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
    VantrelModules::DeviceUtils::RegisterDeviceBridgesTypes(r);
    VantrelModules::SystemInfoHelperModule::RegisterDeviceInfoTypes(r);

    const auto* builderInterface = r.TypeOf<Foundation::ISystemBuilder>();
    std::vector<std::string> builders;
    for (const auto* entry : r.Types()) {
        // The interface is left out by pointer, so the attribute assertions below apply to
        // implementations only.
        if (!entry->registered || entry == builderInterface || !builderInterface->IsAssignableFrom(entry)) continue;
        const auto* attribute = entry->GetAttribute<Foundation::SystemTypeAttribute>();
        ASSERT_NE(attribute, nullptr) << entry->name;
        ASSERT_NE(attribute->systemType, nullptr);
        std::string line = entry->name + " -> " + attribute->systemType->name;
        // A system without reflected fields ends after its own name, as DeviceUtilsSystem does.
        for (const auto& field : attribute->systemType->fields) line += " " + field.name + ":" + field.fieldType->name;
        builders.push_back(line);
    }
    // The comparison covers order and count, so an additional builder in these registrations fails
    // here too.
    EXPECT_EQ(builders, (std::vector<std::string>{"DeviceUtilsSystemBuilder -> DeviceUtilsSystem",
                                                  "SystemInfoHelperSystemBuilder -> SystemInfoSystem systemInfo:ISystemInfo"}));
    const auto* systemInfo = r.TypeOf<VantrelModules::SystemInfoHelperModule::SystemInfo>();
    ASSERT_NE(systemInfo, nullptr);
    EXPECT_TRUE(r.TypeOf<VantrelModules::SystemInfoHelperModule::ISystemInfo>()->IsAssignableFrom(systemInfo));
}

}  // namespace
