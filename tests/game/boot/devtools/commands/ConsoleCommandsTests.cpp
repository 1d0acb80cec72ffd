// The game's console commands and the inventory's, run as command lines through the touch
// console's dispatcher.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/boot/devtools/commands/DefaultCommandHandlers.h"
#include "game/boot/devtools/commands/GameConsoleCommands.h"
#include "tests/game/boot/devtools/commands/CommandFakes.h"
#include "tests/game/map/core/MainRoadFakes.h"
#include "tests/services/sync/backup/BackupFakes.h"

namespace devcmd_test {
namespace {

using Fablewick::DevTools::DefaultCommandHandlers;
using VantrelModules::Foundation::ManagerRepository;

// The registry base is complete before the members below are made, so the engine and the fakes
// come after the reset of the repository and the handlers, and are gone before the reset at the
// end.
class ConsoleCommandsTest : public ::testing::Test, public CommandRegistry {
protected:
    ConsoleCommandsTest() {
        ManagerRepository::Register<economy::IInventoryManager>(inventory);
        // One fake serves both ad interfaces, so interstitial and rewarded calls land in a single
        // log in the order they were made.
        ManagerRepository::Register<Fablewick::DevTools::IInterstitialPresenter>(ads);
        ManagerRepository::Register<Fablewick::DevTools::IRewardedVideoPresenter>(ads);
        ManagerRepository::Register<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(progression);
        // The temporary dies on this line, but what it was given stays in state shared by the
        // class, which is why the fixture has to reset it. The "Inventory." commands work from
        // that state, while the game's own commands look in the repository.
        DefaultCommandHandlers(inventory, timers);
        FillDispatcher();
    }
    // Ends pooled fibers while the fakes they may call still exist.
    ~ConsoleCommandsTest() override { Fibers::FiberCtrl::TerminateAll(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    // Counts over the whole log since the engine was made, each matching entry adding 1, so a test
    // compares totals and not what the last frame added.
    std::size_t Exceptions() {
        std::size_t found = 0;
        for (const auto& entry : engine.console().entries()) found += entry.type == engine::LogType::Exception;
        return found;
    }

    engine::Engine engine;
    std::shared_ptr<TaggedInventory> inventory = std::make_shared<TaggedInventory>();
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    // Must stay above `progression`, which keeps its address: members are destroyed in reverse
    // order, so the log outlives the fake that writes to it.
    Log progressionLog;
    std::shared_ptr<main_road_test::RecordingProgression> progression =
        std::make_shared<main_road_test::RecordingProgression>(&progressionLog);
    std::shared_ptr<backup_test::FakeTimeTracker> timers =
        std::make_shared<backup_test::FakeTimeTracker>(std::make_shared<backup_test::FakeClock>());
};

TEST_F(ConsoleCommandsTest, InventoryCommandsChangeTheInventoryTaggedConsole) {
    inventory->amounts = {{"Coin", 250}, {"Life", 1}, {"BoosterShield", 3}};
    struct Case {
        const char* line;
        Log changes;  // what the line changed, in order
    };
    // Amounts carry over from line to line, so the order matters. Coin goes 250, 0, 100, 0, which
    // is why the first Inventory.Deplete takes 100 and the second records nothing. Life goes 1, 4,
    // 6: SetItem records the difference of 3, not the target of 4. The lower-case "give" shows
    // that a command's name is matched without regard to case.
    const Case cases[] = {
        {"SetItem Coin 0", {"Coin -250 Console"}},
        {"SetItem Life 4", {"Life 3 Console"}},
        {"Give Coin 100", {"Coin 100 Console"}},
        {"give BonusDrop 15", {"BonusDrop 15 Console"}},
        {"Deplete BoosterShield", {"BoosterShield -3 Console"}},
        {"Deplete BoosterShield", {}},  // at 0: nothing consumed
        {"Inventory.Give Life 2", {"Life 2 Console"}},
        {"Inventory.Deplete Coin", {"Coin -100 Console"}},
        {"Inventory.Deplete Coin", {}},
        // Item names are taken as written, known or not.
        {"Give Pebble 7", {"Pebble 7 Console"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Only the record of changes is cleared; the amounts are kept for the next line.
        inventory->changes.clear();
        EXPECT_TRUE(dispatcher.Execute(c.line));
        EXPECT_EQ(inventory->changes, c.changes);
    }
    EXPECT_EQ(inventory->amounts, (std::map<std::string, int>{{"BonusDrop", 15}, {"BoosterShield", 0}, {"Coin", 0}, {"Life", 6}, {"Pebble", 7}}));
    EXPECT_TRUE(dispatcher.warnings().empty());
}

// Each command is flattened to its name, help text and parameter count, with "-" where it has no
// help text. The whole list is compared at once, so an added, missing or reordered command fails.
TEST_F(ConsoleCommandsTest, EveryCommandIsOfferedWithItsHelpText) {
    std::vector<std::string> offered;
    for (const auto& command : dispatcher.commands())
        offered.push_back(command.name + ": " + command.description.value_or("-") + " / " + std::to_string(command.parameters.size()));
    EXPECT_EQ(offered, (std::vector<std::string>{
                           "AdTest.ShowInterstitial: - / 0",
                           "AdTest.RequestInterstitial: - / 0",
                           "AdTest.FetchAndShowInterstitial: - / 0",
                           "AdTest.ShowRewardedVideo: - / 0",
                           "AdTest.FetchAndShowRewardedVideo: - / 0",
                           "AdTest.ShowMediationDebugger: - / 0",
                           "Crash: Test a crash / 0",
                           "Give: Give inventory items / 2",
                           "SetLevel: Set completed levels / 1",
                           "SetItem: Set inventory item to value / 2",
                           "Deplete: removes all of specified inventory item / 1",
                           "SycncUserSettings: sync the user settings / 0",
                           "DeleteCloudUser: delete current user on the cloud / 0",
                           "Inventory.Give: Give inventory items / 2",
                           "Inventory.Deplete: removes all of specified inventory item / 1",
                           "Inventory.ClearUnlimitedLives: - / 0",
                       }));
}

// The second argument of Suggestions is the parameter's position: 0 is the item name and 1 the
// amount. SetLevel has a parameter but offers nothing for it.
TEST_F(ConsoleCommandsTest, SuggestionsAreTheAmountsAndTheKnownItemNames) {
    const std::vector<std::string> amounts{"1", "10", "100", "1000"};
    const std::vector<std::string> items{"Life",
                                         "TournamentLife",
                                         "Coin",
                                         "BonusDrop",
                                         "BoosterShield",
                                         "BoosterSuperAim",
                                         "BoosterSuperQueue",
                                         "BoosterShield_Unlimited",
                                         "BoosterSuperAim_Unlimited",
                                         "BoosterSuperQueue_Unlimited"};
    for (const char* command : {"Give", "SetItem", "Inventory.Give"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(dispatcher.Suggestions(command, 0), items);
        EXPECT_EQ(dispatcher.Suggestions(command, 1), amounts);
    }
    for (const char* command : {"Deplete", "Inventory.Deplete"}) EXPECT_EQ(dispatcher.Suggestions(command, 0), items) << command;
    EXPECT_TRUE(dispatcher.Suggestions("SetLevel", 0).empty());
}

TEST_F(ConsoleCommandsTest, ClearUnlimitedLivesRemovesOnlyTheUnlimitedLivesTimer) {
    EXPECT_TRUE(dispatcher.Execute("Inventory.ClearUnlimitedLives"));  // no timer: nothing
    // A second timer is added beside the one to be cleared, so a command that wiped every timer
    // would be caught.
    timers->AddTimer("InfiniteLivesTimeStamp", 3600);
    timers->AddTimer("LifeRegeneration", 600);
    EXPECT_TRUE(dispatcher.Execute("Inventory.ClearUnlimitedLives"));
    EXPECT_FALSE(timers->HasTimer("InfiniteLivesTimeStamp"));
    EXPECT_TRUE(timers->HasTimer("LifeRegeneration"));
    // The timer is removed directly in the tracker, with no change made to the inventory.
    EXPECT_TRUE(inventory->changes.empty());
}

// In the logged call the first number is the level from the line and the second the stars; both
// happen to be 3 here.
TEST_F(ConsoleCommandsTest, SetLevelCompletesTheLevelsWithThreeStarsAndNotifies) {
    EXPECT_TRUE(dispatcher.Execute("SetLevel 3"));
    EXPECT_EQ(progressionLog, (Log{"CompleteLevels 3 3 notify"}));
    EXPECT_TRUE(engine.console().entries().empty()) << "no map open: no camera, no complaint";
}

TEST_F(ConsoleCommandsTest, InterstitialTestsRunOnThePoolAndTheDebuggerDoesNothing) {
    EXPECT_TRUE(dispatcher.Execute("AdTest.ShowMediationDebugger"));
    Frames(2);
    EXPECT_TRUE(ads->log.empty());
    EXPECT_TRUE(inventory->changes.empty());

    EXPECT_TRUE(dispatcher.Execute("AdTest.RequestInterstitial"));
    // The request is made inside Execute itself, with no frame run in between, unlike the two
    // shows that follow.
    EXPECT_EQ(ads->log, (Log{"RequestInterstitial"}));
    EXPECT_TRUE(dispatcher.Execute("AdTest.ShowInterstitial"));
    EXPECT_TRUE(dispatcher.Execute("AdTest.FetchAndShowInterstitial"));
    EXPECT_EQ(ads->log.size(), 1u) << "the shows start on the pool's next pass";
    Frames(1);
    // Both shows run in the same pass, in the order their commands were given.
    EXPECT_EQ(ads->log, (Log{"RequestInterstitial", "ShowInterstitial", "FetchAndShowInterstitial 10"}));
}

TEST_F(ConsoleCommandsTest, CrashFailsAPooledFiberOnTheNextFrame) {
    EXPECT_TRUE(dispatcher.Execute("Crash"));
    // The command itself returns normally; the fault comes later, from the fiber it started.
    EXPECT_EQ(Exceptions(), 0u);
    Frames(1);
    // After the first frame the object is gone but nothing has failed yet. The fiber fails when it
    // next runs, in the second frame.
    EXPECT_EQ(engine::GameObject::Find("CrashObject"), nullptr);
    Frames(1);
    EXPECT_EQ(Exceptions(), 1u) << "the fiber's fault reaches the engine's log as an unhandled exception";
    // A failed fiber may still be listed after its fault, so an empty list and a list of ended or
    // null entries are both accepted.
    EXPECT_TRUE(Fibers::FiberCtrl::Pool().Running().empty() ||
                std::all_of(Fibers::FiberCtrl::Pool().Running().begin(), Fibers::FiberCtrl::Pool().Running().end(),
                            [](const auto& fiber) { return !fiber || fiber->IsTerminated(); }));
}

TEST_F(ConsoleCommandsTest, CommandsWithoutTheirServicesWarnAndChangeNothing) {
    // The dispatcher was filled in the constructor and keeps its commands, so each line is still
    // found and Execute returns true; only the services behind the commands are gone.
    ManagerRepository::Reset();
    // Emptying the repository is not enough for the "Inventory." commands, whose services are held
    // by the handlers' shared state, so that is replaced with nulls too.
    DefaultCommandHandlers(nullptr, nullptr);
    for (const char* line : {"Give Coin 1", "SetItem Coin 1", "Deplete Coin", "SetLevel 1", "AdTest.ShowInterstitial",
                             "AdTest.ShowRewardedVideo", "SycncUserSettings", "Inventory.Give Coin 1", "Inventory.ClearUnlimitedLives"})
        EXPECT_TRUE(dispatcher.Execute(line)) << line;
    // Lets anything the lines put on the pool run before the warnings are counted.
    Frames(1);
    std::size_t warnings = 0;
    for (const auto& entry : engine.console().entries()) warnings += entry.type == engine::LogType::Warning;
    // Nine lines, nine warnings.
    EXPECT_EQ(warnings, 9u);
    // The fakes are still held by the fixture, so their empty records show that no command reached
    // them by another way.
    EXPECT_TRUE(inventory->changes.empty());
    EXPECT_TRUE(progressionLog.empty());
    EXPECT_TRUE(ads->log.empty());
}

}  // namespace
}  // namespace devcmd_test
