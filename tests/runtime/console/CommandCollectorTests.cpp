// Collecting console commands: which methods count, in what order, and how lazily the walk scans.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/console/CommandCollector.h"
#include "runtime/console/IRuntimeConsole.h"
#include "tests/runtime/console/ConsoleFakes.h"

namespace {

using namespace VantrelModules::RuntimeConsole;
using core::reflection::Visibility;

// Sample classes are registered with the reflection registry under several assembly names, and a
// collector then walks them through a scanner that counts its queries and live walkers. The
// samples mix static and instance, public and private, and marked and unmarked methods, so the
// list found shows which ones count. The counters show when scanning happens and when a walker is
// let go, which the results alone would not reveal.
struct ShopCommands {
    static inline int refills = 0;
    static void Refill() { ++refills; }
    static void Audit() {}
    static void Plain() {}
    // Carries a command declaration when registered, so its absence from the results is due to its
    // being an instance method.
    void Inspect() {}
};
struct EditorCommands {
    static void Bake() {}
};
struct TestCommands {
    static void Probe() {}
};

class CommandCollectorTest : public console_test::ConsoleRegistryTest {
protected:
    CommandCollectorTest() {
        core::reflection::Registry& r = scope.Get();
        // The game's main unit is listed first, so its commands come before the foundation's.
        r.UseAssembly("Bubbles");
        r.Class<ShopCommands>("Game.Shop.ShopCommands")
            .Constructor<>()
            .StaticMethod("Refill", &ShopCommands::Refill, ConsoleCommand("Shop", "Refill", "Refills the shop"))
            .Method("Inspect", &ShopCommands::Inspect, ConsoleCommand("Shop", "Inspect", "an instance method"))
            .StaticMethod("Plain", &ShopCommands::Plain)
            .StaticMethod("Audit", &ShopCommands::Audit, Visibility::Private,
                          ConsoleCommand("Shop", "Audit", "Checks the prices", ConsoleCommandOptions::CloseConsoleOnExecute));
        // This unit and the next each hold a static method with a declaration, so only the choice
        // of assemblies can keep them out.
        r.UseAssembly("Bubbles-Editor");
        r.Class<EditorCommands>("Game.Editor.EditorCommands").StaticMethod("Bake", &EditorCommands::Bake, ConsoleCommand("Editor", "Bake", ""));
        r.UseAssembly("com.vantrel.shop.tests");
        r.Class<TestCommands>("Game.Tests.TestCommands").StaticMethod("Probe", &TestCommands::Probe, ConsoleCommand("Tests", "Probe", ""));
        // The counter is static and shared by the tests of this process, so it is cleared for each
        // one.
        ShopCommands::refills = 0;
    }
    std::shared_ptr<console_test::CountingScanner> scanner = std::make_shared<console_test::CountingScanner>();
    // Must stay declared after the scanner, since members are initialised in declaration order and
    // this one takes the pointer.
    CommandCollector collector{scanner};
};

TEST_F(CommandCollectorTest, CollectsStaticMethodsOfTheRunTimeUnitsInTheScannersOrder) {
    std::vector<std::string> found;
    for (const ConsoleCommand& command : collector.Collect()) {
        ASSERT_TRUE(command.commandMethod.has_value());
        found.push_back(command.commandContext + "/" + command.commandName + " on " + command.commandMethod->Name() + ": " +
                        command.commandDescription + " (" + std::to_string(static_cast<int>(command.options)) + ")");
    }
    // Refill and Audit keep their order of registration, and Audit counts although it is private.
    // The number in brackets is the options value, 1 for closing the console on execution. The
    // third command is not registered by this fixture.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "Shop/Refill on Refill: Refills the shop (0)",
                         "Shop/Audit on Audit: Checks the prices (1)",
                         "Reflection/ExecuteMethod on ExecuteMethod: Executes the specified method. Enter \"null\" for "
                         "namespace if class has none (0)",
                     }));
    // 8 + 16 + 32; the flag for instance methods, 4, is not among them.
    EXPECT_EQ(scanner->lastQuery.BindingFlags, 56);  // static, public and non-public
    EXPECT_EQ(scanner->lastQuery.AssemblyFilter, VantrelModules::ReflectionUtilities::AssemblyFilter::Runtime);
}

TEST_F(CommandCollectorTest, TheCollectedMethodRunsAndTheRegisteredDeclarationStaysEmpty) {
    std::vector<ConsoleCommand> commands = collector.Collect().ToVector();
    ASSERT_FALSE(commands.empty());
    // A static method needs no target, so an empty value is passed along with no arguments.
    commands.front().commandMethod->Invoke(core::reflection::Value(), {});
    EXPECT_EQ(ShopCommands::refills, 1);
    // What the collector fills is a copy: the declaration on the registration stays as declared.
    const auto* refill = scope->TypeOf<ShopCommands>()->GetMethod("Refill");
    // Filling the method in on the shared declaration would let one collection change what later
    // ones start from.
    EXPECT_FALSE(refill->attributes.front().As<ConsoleCommand>().commandMethod.has_value());
}

TEST_F(CommandCollectorTest, NothingIsScannedUntilAWalkIsAdvanced) {
    CommandSequence commands = collector.Collect();
    CommandWalk walk = commands.GetEnumerator();
    EXPECT_EQ(scanner->methodQueries, 0);
    // A walk stands before its first command until MoveNext is called, so there is nothing to
    // return yet.
    EXPECT_THROW(walk.Current(), std::logic_error);
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_EQ(walk.Current().commandName, "Refill");
    EXPECT_EQ(scanner->methodQueries, 1);
    EXPECT_EQ(*scanner->liveWalkers, 1);

    // Each walk scans anew; a second pass sees the same commands.
    EXPECT_EQ(commands.ToVector().size(), 3u);
    // The second query comes from the new walk made by ToVector; the first walk keeps its own
    // place.
    EXPECT_EQ(scanner->methodQueries, 2);
}

TEST_F(CommandCollectorTest, TheWalkerIsReleasedAtTheEndAndWhenAbandoned) {
    // The sequence is a temporary that is gone after this line, so the walk must hold by itself
    // what it needs.
    CommandWalk walk = collector.Collect().GetEnumerator();
    while (walk.MoveNext()) EXPECT_EQ(*scanner->liveWalkers, 1);
    EXPECT_EQ(*scanner->liveWalkers, 0) << "released at the end, while the walk object still exists";
    EXPECT_FALSE(walk.MoveNext());
    // Past the end there is again no current command, just as before the first step.
    EXPECT_THROW(walk.Current(), std::logic_error);

    {
        CommandWalk abandoned = collector.Collect().GetEnumerator();
        // Leaves the walk in the middle, so the release checked after the block can only come from
        // its destruction.
        ASSERT_TRUE(abandoned.MoveNext());
        EXPECT_EQ(*scanner->liveWalkers, 1);
    }
    EXPECT_EQ(*scanner->liveWalkers, 0);
    {
        // begin() already moves to the first command, so the walker is live without any increment.
        auto it = collector.Collect().begin();
        EXPECT_EQ(*scanner->liveWalkers, 1);
    }
    EXPECT_EQ(*scanner->liveWalkers, 0);
}

TEST_F(CommandCollectorTest, RestartingAWalkRaisesAndLeavesItWhereItWas) {
    CommandWalk walk = collector.Collect().GetEnumerator();
    ASSERT_TRUE(walk.MoveNext());
    EXPECT_THROW(walk.Reset(), std::logic_error);
    ASSERT_TRUE(walk.MoveNext());
    // Had the restart taken effect, this step would have given Refill again instead of Audit.
    EXPECT_EQ(walk.Current().commandName, "Audit");
}

TEST_F(CommandCollectorTest, TheNullConsoleTakesTheCommandsWithoutScanning) {
    NullRuntimeConsole console;
    console.RegisterCommands(collector.Collect());
    // Handing over the sequence costs no scan, because this console does not advance it.
    EXPECT_EQ(scanner->methodQueries, 0);
}

}  // namespace
