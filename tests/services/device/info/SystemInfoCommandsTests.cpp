// Tests of the "SystemInfoHelper" console commands: declared on their static methods, each logs its
// value at debug level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/logging/ITransport.h"
#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "platform/android/ActivityPlugin.h"
#include "runtime/console/ConsoleCommand.h"
#include "services/device/info/RegisterDeviceInfoTypes.h"
#include "services/device/info/SystemInfoHelperCommands.h"

using namespace VantrelModules;
using SystemInfoHelperModule::SystemInfoHelperCommands;

namespace {

// Runs the console commands through reflection and compares what they log. The transport keeps
// each message as text, the plugin is primed with answers, and a table pairs each command name
// with its description and value. For each row the test finds the static method by name, checks
// its ConsoleCommand attribute and then invokes it. The logger is shared static state, so it is
// reset before the transport is added and again at the end.
class Recorder : public VantrelLogging::ITransport {
public:
    // Joins category, numeric level and message with bars, so one string comparison checks all
    // three. The views are copied into strings because they need not outlive the call.
    void Log(VantrelLogging::Level level, std::string_view category, std::string_view message, VantrelLogging::LogContext) override {
        lines.push_back(std::string(category) + "|" + std::to_string(static_cast<int>(level)) + "|" + std::string(message));
    }
    std::vector<std::string> lines;
};

TEST(SystemInfoHelperCommands, EachCommandIsDeclaredAndLogsItsValue) {
    core::reflection::ScopedRegistry scope;
    SystemInfoHelperModule::RegisterDeviceInfoTypes(scope.Get());
    engine::Engine engine;
    platform::android::ActivityPlugin& plugin = platform::android::ActivityPlugin::Current();
    plugin.Answer("getSignature", std::string("SIG"));
    plugin.Answer("getModel", std::string("Pixel 8"));
    plugin.Answer("getDevice", std::string("shiba"));
    plugin.Answer("getAdvertisingIdType", std::string("gaid"));
    plugin.Answer("getManufacturer", std::string("Google"));
    plugin.Answer("getAdvertisingId", std::string("ad-1"));
    plugin.Answer("uniqueGlobalDeviceIdentifier", std::string("dev-1"));
    plugin.Answer("getTypeAllocationCode", std::string("35847631"));

    VantrelLogging::Log::Reset();
    // The commands log at debug level, so the threshold is opened to Trace to let their lines
    // reach the recorder.
    VantrelLogging::Log::SetLogLevel(VantrelLogging::Level::Trace);
    auto recorder = std::make_shared<Recorder>();
    VantrelLogging::Log::AddTransport(recorder);

    struct Case {
        const char* name;
        const char* description;
        const char* value;
    };
    // Store is the one row without a plugin answer above, because its value is fixed in this
    // build. DeviceId gets its value from the answer to uniqueGlobalDeviceIdentifier.
    const Case cases[] = {
        {"Signature", "Gets the signature of this build.", "SIG"},
        {"Model", "Gets the model of this device.", "Pixel 8"},
        {"Device", "Gets the device identifier of this device.", "shiba"},
        {"Store", "Gets the store from where the app was downloaded.", "google"},
        {"AdvertisingIdType", "Gets the advertising id type for the current platform.", "gaid"},
        {"Manufacturer", "Gets the device manufacturer.", "Google"},
        {"AdvertisingId", "Gets the advertising id.", "ad-1"},
        {"DeviceId", "Gets the device id.", "dev-1"},
        {"TypeAllocationCode", "Gets the type allocation code.", "35847631"},
    };
    const auto* type = scope.Get().TypeOf<SystemInfoHelperCommands>();
    ASSERT_NE(type, nullptr);
    // The level is written as a number here exactly as the recorder writes it, so the expected
    // text doesn't depend on the enum's values.
    const std::string debug = std::to_string(static_cast<int>(VantrelLogging::Level::Debug));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* method = type->GetMethod(c.name);
        ASSERT_NE(method, nullptr);
        ASSERT_TRUE(method->isStatic);
        // Stops the test before front() is called on an empty list, and also rejects a second
        // attribute.
        ASSERT_EQ(method->attributes.size(), 1u);
        const RuntimeConsole::ConsoleCommand command = method->attributes.front().As<RuntimeConsole::ConsoleCommand>();
        EXPECT_EQ(command.commandContext, "SystemInfoHelper");
        EXPECT_EQ(command.commandName, c.name);
        EXPECT_EQ(command.commandDescription, c.description);
        EXPECT_EQ(command.options, RuntimeConsole::ConsoleCommandOptions::None);
        // Emptied for each row, so the comparison below also proves that one invocation logs
        // exactly one line.
        recorder->lines.clear();
        // A static method needs no target, so an empty Value takes the place of the instance.
        method->Invoke(core::reflection::Value(), {});
        EXPECT_EQ(recorder->lines, (std::vector<std::string>{"SystemInfo|" + debug + "|" + c.name + "=" + c.value}));
    }
    VantrelLogging::Log::Reset();
}

}  // namespace
