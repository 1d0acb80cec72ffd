// The bridge that hands the command-handler classes' commands to the touch console's dispatcher.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "platform/TouchConsole.h"
#include "runtime/console/BaseCommandHandler.h"
#include "runtime/console/CommandHandlerBridge.h"
#include "tests/runtime/console/ConsoleFakes.h"

namespace {

using namespace VantrelModules::RuntimeConsole;
using core::reflection::Visibility;
using platform::CommandHandlerAttribute;
using platform::CommandSuggestionsAttribute;

// Registers small handler classes in a scoped reflection registry, lets the bridge turn their
// marked static methods into console commands, and checks the result through command lines,
// suggestions and logs. The shop handlers write each call as text into one static list, so a test
// can compare exactly what ran, with which arguments and in which order. All tests start from the
// same four usable commands. The failure tests then add one more class, or take a name in the
// dispatcher, before they ask the bridge for its commands.
struct Inventory {
    static inline std::vector<std::string> calls;
};

struct ShopHandlers : BaseCommandHandler {
    static void SetItem(std::string item, int amount) { Inventory::calls.push_back("SetItem " + item + " " + std::to_string(amount)); }
    static void Deplete(std::string item) { Inventory::calls.push_back("Deplete " + item); }
    static void Reset() { Inventory::calls.push_back("Reset"); }
    static std::vector<std::string> ItemNames() { return {"Coin", "Life"}; }
    static std::vector<std::string> Amounts() { return {"1", "10", "100", "1000"}; }
};
struct ProfilerHandlers : BaseCommandHandler {
    static void LogSamples() { BaseCommandHandler::Log("samples: 0"); }
};
// Marked, but no command handler: the package does not look at it.
struct Stranger {
    static void Wave() { Inventory::calls.push_back("Wave"); }
};
struct FloatHandlers : BaseCommandHandler {
    static void Scale(float) {}
};
struct LostHandlers : BaseCommandHandler {
    static void Pick(std::string) {}
};

// The base fixture's constructor runs first and registers the library's own types,
// BaseCommandHandler among them, before this constructor names it as the base of the handlers.
class CommandHandlerBridgeTest : public console_test::ConsoleRegistryTest {
protected:
    CommandHandlerBridgeTest() {
        core::reflection::Registry& r = scope.Get();
        r.UseAssembly("Bubbles");
        // The attributes refer to suggestion methods by name and to parameters by position from
        // zero: for SetItem, 0 is the item and 1 the amount. ItemNames, Amounts and Deplete are
        // registered as private, and the tests still expect them to be found, so visibility must
        // not filter commands or suggestions.
        r.Class<ShopHandlers>("Game.ShopHandlers")
            .Base<BaseCommandHandler>()
            .Constructor<>()
            .StaticMethod("ItemNames", &ShopHandlers::ItemNames, Visibility::Private)
            .StaticMethod("Amounts", &ShopHandlers::Amounts, Visibility::Private)
            .StaticMethod("SetItem", &ShopHandlers::SetItem, CommandHandlerAttribute{"SetItem", "Set inventory item to value"},
                          CommandSuggestionsAttribute{0, "ItemNames"}, CommandSuggestionsAttribute{1, "Amounts"})
            .StaticMethod("Deplete", &ShopHandlers::Deplete, Visibility::Private,
                          CommandHandlerAttribute{"Deplete", "removes all of specified inventory item"},
                          CommandSuggestionsAttribute{0, "ItemNames"})
            .StaticMethod("Reset", &ShopHandlers::Reset, CommandHandlerAttribute{"Inventory.Reset", std::nullopt});
        // Has the command attribute but no registered base, which separates the two conditions: if
        // the attribute alone were enough, Fill would return 5 instead of 4.
        r.Class<Stranger>("Game.Stranger").StaticMethod("Wave", &Stranger::Wave, CommandHandlerAttribute{"Wave", std::nullopt});
        r.UseAssembly("com.vantrel.profiler");
        r.Class<ProfilerHandlers>("VantrelModules.Profiler.ProfilerHandlers")
            .Base<BaseCommandHandler>()
            .Constructor<>()
            .StaticMethod("LogSamples", &ProfilerHandlers::LogSamples,
                          CommandHandlerAttribute{"VantrelProfiler.LogSamples", "Logs the current samples"});
        // The list is static and outlives the fixture, so calls from an earlier test in the same
        // process would otherwise spoil the exact comparison.
        Inventory::calls.clear();
    }
    engine::Engine engine;
    std::shared_ptr<console_test::CountingScanner> scanner = std::make_shared<console_test::CountingScanner>();
    // Members are initialised in declaration order, so the scanner has to stand above the bridge
    // that receives it. Both exist before the constructor body registers the handlers, so the
    // handlers must be looked up when commands are requested, not when the bridge is built.
    CommandHandlerBridge bridge{scanner};
    platform::TouchConsoleDispatcher dispatcher;
};

TEST_F(CommandHandlerBridgeTest, TheHandlersCommandsRunFromCommandLines) {
    // Three shop commands and one profiler command, from two assembly names. ItemNames and Amounts
    // carry no command attribute and do not count.
    EXPECT_EQ(bridge.Fill(dispatcher), 4u);
    std::vector<std::string> names;
    for (const auto& command : dispatcher.commands()) names.push_back(command.name + " " + command.description.value_or("(none)"));
    EXPECT_EQ(names, (std::vector<std::string>{
                         "SetItem Set inventory item to value",
                         "Deplete removes all of specified inventory item",
                         "Inventory.Reset (none)",
                         "VantrelProfiler.LogSamples Logs the current samples",
                     }));

    EXPECT_TRUE(dispatcher.Execute("SetItem Life 4"));
    // Command names match in any letter case, while arguments keep theirs: "setitem Coin 0" is
    // recorded as "SetItem Coin 0".
    EXPECT_TRUE(dispatcher.Execute("setitem Coin 0"));
    EXPECT_TRUE(dispatcher.Execute("DEPLETE Coin"));
    EXPECT_TRUE(dispatcher.Execute("inventory.reset"));
    // An unknown command returns false and leaves one warning; it does not throw.
    EXPECT_FALSE(dispatcher.Execute("Wave"));
    EXPECT_EQ(Inventory::calls, (std::vector<std::string>{"SetItem Life 4", "SetItem Coin 0", "Deplete Coin", "Reset"}));
    EXPECT_EQ(dispatcher.warnings(), (std::vector<std::string>{"The command Wave could not be found."}));

    EXPECT_TRUE(dispatcher.Execute("VantrelProfiler.LogSamples"));
    EXPECT_TRUE(engine.console().Contains("samples: 0"));
}

TEST_F(CommandHandlerBridgeTest, SuggestionsComeFromTheNamedMethods) {
    bridge.Fill(dispatcher);
    EXPECT_EQ(dispatcher.Suggestions("SetItem", 0), (std::vector<std::string>{"Coin", "Life"}));
    EXPECT_EQ(dispatcher.Suggestions("SetItem", 1), (std::vector<std::string>{"1", "10", "100", "1000"}));
    EXPECT_EQ(dispatcher.Suggestions("Deplete", 0), (std::vector<std::string>{"Coin", "Life"}));
    // A command without suggestion attributes yields an empty list, even for a parameter position
    // it does not have.
    EXPECT_TRUE(dispatcher.Suggestions("Inventory.Reset", 0).empty());
}

// A command the console cannot offer fails the whole fill, naming the command, and registers nothing.
TEST_F(CommandHandlerBridgeTest, AnUnusableCommandRegistersNothing) {
    core::reflection::Registry& r = scope.Get();
    r.UseAssembly("Bubbles");
    r.Class<FloatHandlers>("Game.FloatHandlers").Base<BaseCommandHandler>().StaticMethod("Scale", &FloatHandlers::Scale,
                                                                                         CommandHandlerAttribute{"Scale", std::nullopt});
    try {
        bridge.Fill(dispatcher);
        FAIL() << "expected the float parameter to be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Scale"), std::string::npos) << e.what();
    }
    // Scale is registered after the four usable commands, so filling one by one would have left
    // those four behind when the exception came.
    EXPECT_TRUE(dispatcher.commands().empty());
}

TEST_F(CommandHandlerBridgeTest, AMissingSuggestionMethodIsRefused) {
    core::reflection::Registry& r = scope.Get();
    r.UseAssembly("Bubbles");
    r.Class<LostHandlers>("Game.LostHandlers")
        .Base<BaseCommandHandler>()
        .StaticMethod("Pick", &LostHandlers::Pick, CommandHandlerAttribute{"Pick", std::nullopt}, CommandSuggestionsAttribute{0, "Choices"});
    // No method called Choices is registered on the class. The error already comes from
    // Commands(), so no dispatcher is needed to detect it.
    EXPECT_THROW(bridge.Commands(), std::invalid_argument);
}

TEST_F(CommandHandlerBridgeTest, ANameTakenAlreadyRegistersNothing) {
    // Differs from the handler's "SetItem" only in letter case, which is enough to count as taken.
    dispatcher.Register({"setitem", std::nullopt, {}, [](const std::vector<platform::ConsoleArgument>&) {}});
    EXPECT_THROW(bridge.Fill(dispatcher), std::invalid_argument);
    EXPECT_EQ(dispatcher.commands().size(), 1u);
}

TEST_F(CommandHandlerBridgeTest, BaseCommandHandlerLogsToTheEnginesLogOnly) {
    auto log = RecordLog();
    BaseCommandHandler::Log("handled");
    const auto entries = engine.console().entries();
    // Stops the test here if nothing was logged, because calling back() on an empty container is
    // undefined.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().text, "handled");
    EXPECT_EQ(entries.back().type, engine::LogType::Log);
    // The recorder listens to the game's own log, which must receive nothing from a handler's Log
    // call.
    EXPECT_TRUE(log->lines.empty());
}

}  // namespace
