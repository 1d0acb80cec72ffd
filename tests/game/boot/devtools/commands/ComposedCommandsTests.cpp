// The developer commands in the composed game: the boot hands the inventory's commands what it has,
// the start-up registry describes every command so a developer build's console can take them, and
// the automated-test hook stays out of the composition.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services/economy/ports/IInventoryManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/AssembliesScanner.h"
#include "game/boot/ComposerList.h"
#include "game/boot/economy/InventoryAdapters.h"
#include "game/boot/devtools/commands/AirTest.h"
#include "game/boot/devtools/commands/DefaultCommandHandlers.h"
#include "platform/NativeAlert.h"
#include "platform/TouchConsole.h"
#include "runtime/config/timers/TimeTracker.h"
#include "runtime/console/CommandHandlerBridge.h"
#include "services/economy/ports/IInventoryManager.h"
#include "tests/game/boot/BootGameRun.h"

namespace {

using Fablewick::DevTools::DefaultCommandHandlers;

TEST(ComposedCommandsTest, TheBootGivesTheInventoryCommandsTheComposedTimeTracker) {
    boot_test::TempFolder prefs{"devcmd"};
    DefaultCommandHandlers::Reset();
    {
        boot_test::GameRun run(prefs.path);
        Fablewick::Boot* boot = run.Open();
        ASSERT_NE(boot, nullptr);
        run.Frames(3);
        EXPECT_EQ(run.FirstException(), "");
        const auto* tracker = boot->BuildResults()->Find(core::reflection::TypeOf<VantrelModules::TimeTracking::ITimeTracker>());
        ASSERT_NE(tracker, nullptr);
        EXPECT_EQ(DefaultCommandHandlers::TimeTracker(), tracker->As<std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>>());
        // The inventory's commands act on the composed inventory, through its editable face in the repository.
        const auto* inventory = boot->BuildResults()->Find(core::reflection::TypeOf<economy::IInventoryManager>());
        ASSERT_NE(inventory, nullptr);
        const auto editable = std::dynamic_pointer_cast<Fablewick::Economy::EditableInventory>(DefaultCommandHandlers::InventoryManager());
        ASSERT_NE(editable, nullptr);
        EXPECT_EQ(editable->Manager(), inventory->As<std::shared_ptr<economy::IInventoryManager>>());
        EXPECT_EQ(editable, VantrelModules::Foundation::ManagerRepository::TryGet<economy::IInventoryManager>());
        EXPECT_THAT(boot->Report(), ::testing::Contains("registration step 2: the inventory's console commands"));

        // A developer build would fill its console from the run's registry: every command is offered.
        platform::TouchConsoleDispatcher dispatcher;
        VantrelModules::RuntimeConsole::CommandHandlerBridge(VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create())
            .Fill(dispatcher);
        for (const char* command : {"SetItem", "Give", "Deplete", "SetLevel", "Crash", "DeleteCloudUser", "SycncUserSettings",
                                    "AdTest.ShowRewardedVideo", "Inventory.Give", "Inventory.Deplete", "Inventory.ClearUnlimitedLives"})
            EXPECT_NE(dispatcher.Find(command), nullptr) << command;
    }
    // The run's end lets the tracker go with the rest of the run.
    EXPECT_EQ(DefaultCommandHandlers::TimeTracker(), nullptr);
}

// The composed crash reporter takes the fiber's fault as every unhandled one: an alert, then quitting.
TEST(ComposedCommandsTest, CrashTakesTheUnhandledFiberPathOfTheComposedGame) {
    boot_test::TempFolder prefs{"devcmd-crash"};
    boot_test::GameRun run(prefs.path);
    ASSERT_NE(run.Open(), nullptr);
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    platform::TouchConsoleDispatcher dispatcher;
    VantrelModules::RuntimeConsole::CommandHandlerBridge(VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create())
        .Fill(dispatcher);
    platform::FakeNativeAlert& alert = platform::FakeNativeAlert::Current();
    const std::size_t alertsBefore = alert.shown().size();

    ASSERT_TRUE(dispatcher.Execute("Crash"));
    run.Frames(1);
    EXPECT_EQ(alert.shown().size(), alertsBefore) << "the object is still there in the frame the move starts";
    run.Frames(1);
    EXPECT_NE(run.FirstException(), "");
    ASSERT_TRUE(alert.IsShowing()) << "the crash alert";
    EXPECT_FALSE(run.engine.quitRequested());
    ASSERT_TRUE(alert.Press(0));
    run.Frames(2);
    EXPECT_TRUE(run.engine.quitRequested());
}

TEST(ComposedCommandsTest, TheAutomatedTestBuilderIsNotComposed) {
    core::reflection::ScopedRegistry registry;
    for (const Fablewick::ComposerEntry& entry : Fablewick::ComposerEntries()) {
        EXPECT_EQ(std::string(entry.name).find("AirTest"), std::string::npos) << entry.position << " " << entry.name;
        if (entry.type) {
            EXPECT_NE(entry.type(), core::reflection::TypeOf<VantrelModules::AirTest::VantrelAirTestSystemBuilder>());
        }
    }
}

}  // namespace
