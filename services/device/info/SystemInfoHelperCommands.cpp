// The "SystemInfoHelper" console commands.
#include "services/device/info/SystemInfoHelperCommands.h"

#include <string>

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "runtime/console/ConsoleCommand.h"
#include "services/device/info/SystemInfoHelper.h"

namespace VantrelModules::SystemInfoHelperModule {

namespace {

// The value has already been read when this runs; the lambda only joins the text, giving for
// example "Store=google". It captures both parameters by reference, so it is valid only until
// LogValue returns and must not be kept for later.
void LogValue(const char* name, const std::string& value) {
    VantrelLogging::Log::Debug(SystemInfoHelperCommands::LogCategory(), [&] { return std::string(name) + "=" + value; });
}

}  // namespace

// The category is a function-local static: it is built on the first call, once even if several
// threads arrive together, and the returned reference stays valid until the program ends.
const VantrelLogging::ILogCategory& SystemInfoHelperCommands::LogCategory() {
    static const VantrelLogging::NamedLogCategory category("SystemInfo");
    return category;
}

// The commands take no arguments and return nothing, so their result is seen only in the log. They
// read through the same helper as the rest of the program, which means that running Store,
// Manufacturer or DeviceId also fills an empty cache slot.
void SystemInfoHelperCommands::Signature() { LogValue("Signature", SystemInfoHelper::Signature()); }
void SystemInfoHelperCommands::Model() { LogValue("Model", SystemInfoHelper::Model()); }
void SystemInfoHelperCommands::Device() { LogValue("Device", SystemInfoHelper::Device()); }
void SystemInfoHelperCommands::Store() { LogValue("Store", SystemInfoHelper::GetStore()); }
void SystemInfoHelperCommands::AdvertisingIdType() { LogValue("AdvertisingIdType", SystemInfoHelper::AdvertisingIdType()); }
void SystemInfoHelperCommands::Manufacturer() { LogValue("Manufacturer", SystemInfoHelper::Manufacturer()); }
// Logs "AdvertisingId=" with nothing after it when the plug-in has no advertising info.
void SystemInfoHelperCommands::AdvertisingId() { LogValue("AdvertisingId", SystemInfoHelper::AID()); }
void SystemInfoHelperCommands::DeviceId() { LogValue("DeviceId", SystemInfoHelper::DeviceID()); }
void SystemInfoHelperCommands::TypeAllocationCode() { LogValue("TypeAllocationCode", SystemInfoHelper::TypeAllocationCode()); }

// Ties each static method to its console command. A new command needs a declaration in the header,
// a body above and an entry here; the body alone does not register it. The command names are
// separate strings, so renaming a method leaves its command name as it was.
void SystemInfoHelperCommands::Describe(core::reflection::Registry& registry) {
    using RuntimeConsole::ConsoleCommand;
    // Shared by all the entries below, so that the commands stay together under one context.
    constexpr const char* kContext = "SystemInfoHelper";
    registry.Class<SystemInfoHelperCommands>()
        .Static()
        .StaticMethod("Signature", &Signature, ConsoleCommand(kContext, "Signature", "Gets the signature of this build."))
        .StaticMethod("Model", &Model, ConsoleCommand(kContext, "Model", "Gets the model of this device."))
        .StaticMethod("Device", &Device, ConsoleCommand(kContext, "Device", "Gets the device identifier of this device."))
        .StaticMethod("Store", &Store, ConsoleCommand(kContext, "Store", "Gets the store from where the app was downloaded."))
        .StaticMethod("AdvertisingIdType", &AdvertisingIdType,
                      ConsoleCommand(kContext, "AdvertisingIdType", "Gets the advertising id type for the current platform."))
        .StaticMethod("Manufacturer", &Manufacturer, ConsoleCommand(kContext, "Manufacturer", "Gets the device manufacturer."))
        .StaticMethod("AdvertisingId", &AdvertisingId, ConsoleCommand(kContext, "AdvertisingId", "Gets the advertising id."))
        .StaticMethod("DeviceId", &DeviceId, ConsoleCommand(kContext, "DeviceId", "Gets the device id."))
        .StaticMethod("TypeAllocationCode", &TypeAllocationCode,
                      ConsoleCommand(kContext, "TypeAllocationCode", "Gets the type allocation code."));
}

}  // namespace VantrelModules::SystemInfoHelperModule
