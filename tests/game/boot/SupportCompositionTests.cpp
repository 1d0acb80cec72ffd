// The support inbox's game side as the boot composes it: the claimers registered after
// composition, and a gift through the run's reward flows.
#include <gtest/gtest.h>

#include "game/boot/Boot.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/support/integration/UserSupportInitialization.h"
#include "services/economy/ports/IInventoryManager.h"
#include "tests/game/boot/BootGameRun.h"

namespace boot_support_test {
namespace {

using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;

class SupportCompositionTest : public ::testing::Test {
protected:
    TempFolder prefs{"support"};
};

TEST_F(SupportCompositionTest, TheBootRegistersTheGameClaimersAfterTheInventorys) {
    GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    auto registry = Composed<Saga::UserSupport::IAttachmentClaimerRegistry>(*boot);
    ASSERT_NE(registry, nullptr);

    const auto assignments =
        registry->AssignAttachmentsToClaimers({{"endless_offer", 1}, {"level_progress", 2}, {"season-pass", 1}, {"Coin", 3}});
    ASSERT_EQ(assignments.size(), 3u) << "the season pass registers no claimer yet";
    EXPECT_EQ(assignments[0].Attachments.front().ItemId, "Coin");
    EXPECT_EQ(assignments[1].Attachments.front().ItemId, "level_progress");
    EXPECT_EQ(assignments[2].Attachments.front().ItemId, "endless_offer");
}

TEST_F(SupportCompositionTest, AClaimedGiftIsInTheInventoryWhenItsPresentationEnds) {
    GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    auto inventory = Composed<economy::IInventoryManager>(*boot);
    auto listener = Composed<VantrelModules::UserSupport::IAttachmentsListener>(*boot);
    auto metadata = Composed<VantrelModules::UserSupport::IClientMessageMetaDataProvider>(*boot);
    ASSERT_TRUE(inventory && listener && metadata);
    const int coins = inventory->Coins();

    int callbacks = 0;
    listener->AttachmentClaimed({{"Coin", 100}, {"Gems", 5}}, [&] {
        ++callbacks;
        EXPECT_EQ(inventory->Coins(), coins + 100);
    });
    for (int frame = 0; frame < 1200 && callbacks == 0; ++frame) run.Frames(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(run.FirstException(), "");

    EXPECT_FALSE(metadata->UserIsPaying());
    listener->AdsOffClaimed();
    EXPECT_TRUE(metadata->UserIsPaying());
}

TEST_F(SupportCompositionTest, LevelProgressThroughTheComposedListenerCompletesTheNextLevels) {
    GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    auto progression = Composed<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(*boot);
    auto listener = Composed<VantrelModules::UserSupport::IAttachmentsListener>(*boot);
    ASSERT_TRUE(progression && listener);
    const int farthest = progression->GetFarthestCompletedLevelIndex();

    int callbacks = 0;
    listener->AttachmentClaimed({{"level_progress", 2}, {"endless_offer", 1}}, [&] { ++callbacks; });
    for (int frame = 0; frame < 60 && callbacks == 0; ++frame) run.Frames(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(run.FirstException(), "");
    EXPECT_EQ(progression->GetFarthestCompletedLevelIndex(), farthest + 2);
    EXPECT_EQ(progression->GetNumberOfStarsInLevel(farthest + 2), 3);
}

}  // namespace
}  // namespace boot_support_test
