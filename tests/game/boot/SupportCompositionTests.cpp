// The support inbox's game side as the boot composes it: the claimers registered after
// composition, and a gift through the run's reward flows.
#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Transform.h"
#include "game/boot/Boot.h"
#include "game/screens/menus/MenuServices.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/UnreadMessages.h"
#include "game/support/views/UserSupportViewControllerFactory.h"
#include "game/support/views/popup/MessagesBadgeBehaviour.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/support/integration/UserSupportInitialization.h"
#include "services/economy/ports/IInventoryManager.h"
#include "tests/game/boot/BootGameRun.h"

namespace boot_support_test {
namespace {

using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;

// The test framework builds a new fixture for each test, so each has its own preferences folder
// and no progress or coins carry over. The run is a local of the test body and is gone before the
// folder is.
class SupportCompositionTest : public ::testing::Test {
protected:
    TempFolder prefs{"support"};
};

// Shows that the order of the assignments follows the claimers' registration and not the order of
// the attachments in the message.
TEST_F(SupportCompositionTest, TheBootRegistersTheGameClaimersAfterTheInventorys) {
    GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    // Checked before anything is looked up, so that a failure during the boot is reported as
    // itself and not as a missing service further down.
    ASSERT_EQ(run.FirstException(), "");
    auto registry = Composed<Saga::UserSupport::IAttachmentClaimerRegistry>(*boot);
    ASSERT_NE(registry, nullptr);

    // The attachments are given out of order on purpose of the check: endless_offer goes in first
    // and comes out last, Coin goes in last and comes out first.
    const auto assignments =
        registry->AssignAttachmentsToClaimers({{"endless_offer", 1}, {"level_progress", 2}, {"season-pass", 1}, {"Coin", 3}});
    // One id stands for each assignment, its first attachment. Four ids in the result therefore
    // mean that the four attachments went to four separate assignments.
    std::vector<std::string> order;
    for (const auto& assignment : assignments) order.push_back(assignment.Attachments.front().ItemId);
    // The season pass's claimer joins at composition, the boot's two after it.
    EXPECT_EQ(order, (std::vector<std::string>{"Coin", "season-pass", "level_progress", "endless_offer"}));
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
    // The balance is compared with this starting value, so the test holds whatever a new player
    // begins with.
    const int coins = inventory->Coins();

    int callbacks = 0;
    // The balance is read inside the callback because the moment is what counts: a check after the
    // loop would also pass if the coins arrived later than the callback.
    listener->AttachmentClaimed({{"Coin", 100}, {"Gems", 5}}, [&] {
        ++callbacks;
        EXPECT_EQ(inventory->Coins(), coins + 100);
    });
    // Runs until the callback comes, for 1200 frames at most, so a presentation that never ends
    // fails the count below and does not hang the test.
    for (int frame = 0; frame < 1200 && callbacks == 0; ++frame) run.Frames(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(run.FirstException(), "");

    // Asserted before the call as well, so the change to true can only come from the ads-off claim
    // and not from the gift claimed above.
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
    // The expected result is relative to this index: from 4, two levels of progress lead to 6, and
    // level 6 must then have three stars.
    const int farthest = progression->GetFarthestCompletedLevelIndex();

    int callbacks = 0;
    // Two kinds of item go in one claim, yet a single callback is expected: it answers for the
    // whole gift, not for each item.
    listener->AttachmentClaimed({{"level_progress", 2}, {"endless_offer", 1}}, [&] { ++callbacks; });
    for (int frame = 0; frame < 60 && callbacks == 0; ++frame) run.Frames(1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(run.FirstException(), "");
    EXPECT_EQ(progression->GetFarthestCompletedLevelIndex(), farthest + 2);
    EXPECT_EQ(progression->GetNumberOfStarsInLevel(farthest + 2), 3);
}

// The badge finds the module's unread messages where the game registers them, and the settings
// screen's help button and the review prompt reach the very module the game composed.
TEST_F(SupportCompositionTest, TheBadgeAndTheHelpButtonReachTheComposedModule) {
    namespace Support = VantrelModules::UserSupport;
    using VantrelModules::Foundation::ManagerRepository;
    GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    auto unread = Composed<Support::IUnreadMessages>(*boot);
    auto factory = Composed<Support::IUserSupportViewControllerFactory>(*boot);
    ASSERT_TRUE(unread && factory);
    // Shared pointers compare by identity, so an equal but separate instance would fail. The badge
    // and the composed module have to work on the same object.
    EXPECT_EQ(ManagerRepository::TryGet<Support::IUnreadMessages>(), unread);
    EXPECT_EQ(ManagerRepository::TryGet<Support::IConversations>(), Composed<Support::IConversations>(*boot));
    EXPECT_EQ(ManagerRepository::TryGet<Support::IUserSupportViewControllerFactory>(), factory);
    EXPECT_NE(menus::MenuServices::Current().support, nullptr);

    auto answer = std::make_shared<Support::Message>();
    answer->Id = std::string("a1");
    answer->Body = std::string("We fixed it");
    // The message is set before the badge exists, so the badge must read the current state when it
    // starts and cannot rely on a change event alone.
    unread->SetNewMessagesAvailable({answer});
    // The tree is help button, then Badge with a sprite, then Label with a label. It is complete
    // before the behaviour is added, and the test never assigns the behaviour's label, so the
    // behaviour has to find it.
    engine::GameObject* help = run.engine.CreateGameObject("HelpButton");
    engine::GameObject* badge = run.engine.CreateGameObject("Badge");
    badge->transform()->SetParent(help->transform());
    badge->AddComponent<OmbrelUI::UISprite>();
    engine::GameObject* count = run.engine.CreateGameObject("Label");
    count->transform()->SetParent(badge->transform());
    count->AddComponent<OmbrelUI::UILabel>();
    auto* behaviour = help->AddComponent<Support::MessagesBadgeBehaviour>();
    run.Frames(1);
    EXPECT_TRUE(behaviour->IsBadgeShown()) << "the sources the game registered, not the null ones";
    EXPECT_EQ(behaviour->label->Text(), "1");
    // No frame runs between this call and the check, so the badge must follow the emptied list at
    // once.
    unread->SetNewMessagesAvailable({});
    EXPECT_FALSE(behaviour->IsBadgeShown());
    EXPECT_EQ(run.FirstException(), "");
}

}  // namespace
}  // namespace boot_support_test
