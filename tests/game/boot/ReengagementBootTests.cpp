// The welcome-back reward as the boot composes it: its gift reaches the run's inventory, and the
// level it marks is the one the map's dots light up and the one that starts with extra moves.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/bootstrap/ManagerRepository.h"
#include "game/board/session/LevelSession.h"
#include "game/boot/Boot.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/map/features/reengagement/ReengagementConfig.h"
#include "game/map/features/reengagement/ReengagementRewardManager.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/economy/ports/IInventoryManager.h"
#include "tests/game/board/SessionFakes.h"
#include "tests/game/boot/BootGameRun.h"

namespace {

namespace Reengagement = VantrelModules::PuzzleGame::ReengagementRewards;
using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;

bool StartsWithExtraMoves(VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionFactory& sessions, int levelIndex) {
    auto level = std::make_shared<board::testing::FakeProxy>();
    level->index = levelIndex;
    auto session = sessions.CreateLevelSession(level);
    session->SetPreGameBoosters({});
    return std::any_of(session->PregameBoosters.begin(), session->PregameBoosters.end(),
                       [](const board::BoosterInfo& booster) { return booster.id == "BoosterExtraMoves" && booster.isFree; });
}

// A fresh folder's game, composed and registered.
class ReengagementBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        boot = run.Open();
        ASSERT_NE(boot, nullptr);
        run.Frames(3);
        ASSERT_EQ(run.FirstException(), "");
    }

    TempFolder prefs{"reengagement"};
    GameRun run{prefs.path};
    Fablewick::Boot* boot = nullptr;
};

TEST_F(ReengagementBootTest, TheGiftReachesTheInventoryAndTheMarkedLevelStartsWithExtraMoves) {
    auto manager = Composed<Reengagement::ReengagementRewardManager>(*boot);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(VantrelModules::Foundation::ManagerRepository::TryGet<Reengagement::IReengagementRewardManager>(), manager);
    EXPECT_EQ(VantrelModules::PuzzleGame::MapStreaming::MapDotServices::Current().reengagement, manager);

    // The gift, as the welcome view's claim makes it.
    auto inventory = Composed<economy::IInventoryManager>(*boot);
    const int coins = inventory->Coins();
    Composed<Reengagement::IReengagementDataProvider>(*boot)->ClaimReward({{"Coin", 40}, {"BoosterExtraMoves", 1}});
    EXPECT_EQ(inventory->Coins(), coins + 40);
    EXPECT_EQ(inventory->GetAmount("BoosterExtraMoves"), 1);

    // The welcome on a normal level marks the farthest unlocked one.
    auto progression = Composed<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(*boot);
    progression->Developer_CompleteLevels(2, 3, false);
    const int marked = progression->GetFarthestUnlockedLevelIndex();
    auto sessions = Composed<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionFactory>(*boot);
    EXPECT_FALSE(StartsWithExtraMoves(*sessions, marked)) << "nothing marked yet";
    manager->HandlePlayerOnNormalLevel();
    EXPECT_TRUE(manager->IsActiveOnLevel(marked));
    EXPECT_TRUE(StartsWithExtraMoves(*sessions, marked));
    EXPECT_FALSE(StartsWithExtraMoves(*sessions, marked - 1));
    EXPECT_EQ(run.FirstException(), "");
}

// A missing section reads as its defaults, whose zero days away would welcome the player back at
// every return to the map: the game ships its own.
TEST_F(ReengagementBootTest, TheShippedSectionWelcomesOnlyAfterDaysAway) {
    auto section = Composed<VantrelModules::Configuration::IConfigurationGetterFactory>(*boot)->GetConfiguration<Reengagement::Config>()->Get();
    ASSERT_NE(section, nullptr);
    EXPECT_GE(section->DaysAwayRequired, 1);
    EXPECT_FALSE(section->Items.empty());
}

}  // namespace
