// The game-state clearer of the automated-test hook, over a real settings store.
#include <gtest/gtest.h>

#include <memory>

#include "core/fibers/FiberCtrl.h"
#include "game/boot/devtools/commands/GameStateClearer.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/game/boot/devtools/commands/CommandFakes.h"
#include "tests/game/map/core/MainRoadFakes.h"
#include "tests/services/sync/settings/SettingsFakes.h"

namespace devcmd_test {
namespace {

using Fablewick::DevTools::GameStateClearer;
using VantrelModules::Foundation::ManagerRepository;

class GameStateClearerTest : public ::testing::Test, public CommandRegistry {
protected:
    GameStateClearerTest() {
        JsonSerializer::Reset();
        // The settings types go into the registry before the device boots and its store is asked
        // for them.
        settings_test::RegisterTestTypes(scope.Get());
        device.Boot(settings_test::TestRegistry());
        // Gives the store a level result to lose; without it, the check for empty levels would
        // pass even if nothing had been cleared.
        device.store->GetSettings<settings_test::TestLevels>()->Levels["4_0"] = settings_test::LevelResult{3, 900};
        // Lives start below their target and coins above it, so both SetItem lines must record a
        // change: 0 to 4 is +4, and 5000 to 0 is -5000. BonusDrop is there to be left alone.
        inventory->amounts = {{"Coin", 5000}, {"Life", 0}, {"BonusDrop", 2}};
        ManagerRepository::Register<economy::IInventoryManager>(inventory);
        ManagerRepository::Register<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(progression);
    }
    ~GameStateClearerTest() override {
        // The store is released by hand, while the registry and the serializer's state it was set
        // up with are still in place.
        device.store.reset();
        JsonSerializer::Reset();
    }

    settings_test::Device device;
    std::shared_ptr<TaggedInventory> inventory = std::make_shared<TaggedInventory>();
    // Declared before `progression`, which writes to it through a pointer.
    Log progressionLog;
    std::shared_ptr<main_road_test::RecordingProgression> progression =
        std::make_shared<main_road_test::RecordingProgression>(&progressionLog);
};

TEST_F(GameStateClearerTest, ClearsSettingsSetsLivesAndCoinsThroughTheConsoleAndCompletesThreeLevels) {
    // The fixture's own dispatcher is not filled here, so the recorded changes come through one
    // the clearer obtains for itself.
    GameStateClearer clearer;
    clearer.ClearState();
    EXPECT_TRUE(device.store->GetSettings<settings_test::TestLevels>()->Levels.empty()) << "settings restored from empty tables";
    EXPECT_EQ(inventory->changes, (Log{"Life 4 Console", "Coin -5000 Console"}));
    EXPECT_EQ(inventory->amounts["BonusDrop"], 2) << "only lives and coins are set";
    EXPECT_EQ(progressionLog, (Log{"CompleteLevels 2 3 notify"}));
}

TEST_F(GameStateClearerTest, RunsItsLinesThroughTheDispatcherItIsGiven) {
    auto dispatcher = std::make_shared<platform::TouchConsoleDispatcher>();
    GameStateClearer clearer(dispatcher);
    clearer.ClearState();
    // Only the two item lines pass through the dispatcher. The levels are completed by a direct
    // call, which is why they are still logged below although both lines failed.
    EXPECT_EQ(dispatcher->lines(), (std::vector<std::string>{"SetItem Life 4", "SetItem Coin 0"}));
    EXPECT_EQ(dispatcher->warnings(), (std::vector<std::string>{"The command SetItem could not be found.",
                                                                "The command SetItem could not be found."}));
    EXPECT_TRUE(inventory->changes.empty()) << "an empty dispatcher runs nothing";
    EXPECT_EQ(progressionLog, (Log{"CompleteLevels 2 3 notify"}));
}

// The settings command over the same store: a sync run starts on the pool.
TEST_F(GameStateClearerTest, SyncUserSettingsStartsASyncOfTheStore) {
    FillDispatcher();
    // Measured against the count so far, so a sync started while the device booted does not
    // matter.
    const int before = device.synchronizer->started;
    EXPECT_TRUE(dispatcher.Execute("SycncUserSettings"));
    for (int i = 0; i < 5; ++i) device.running->Step();
    EXPECT_EQ(device.synchronizer->started, before + 1);
    EXPECT_EQ(device.synchronizer->finished, before + 1);
    // Done here because this fixture's destructor does not end fibers, and the store must not go
    // while one still uses it.
    Fibers::FiberCtrl::TerminateAll();
}

}  // namespace
}  // namespace devcmd_test
