// The achievements as the boot composes them: the manager over the run's bus with the shipped
// definitions, the game view's listener factory and the main map's badge, which counts a
// completion the bus brought while its notification shows.
#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "game/board/session/LevelSession.h"
#include "game/boot/Boot.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"
#include "game/map/features/mainmap/MainMapButtonsViewExtension.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "services/economy/ports/IInventoryManager.h"
#include "game/sidefeatures/achievements/views/AchievementItem.h"
#include "game/sidefeatures/achievements/views/AchievementsView.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "game/presentation/level/view/GameView.h"
#include "game/sidefeatures/achievements/model/AchievementsManager.h"
#include "game/sidefeatures/achievements/model/AchievementsState.h"
#include "game/sidefeatures/achievements/views/AchievementsNotificationView.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "services/sync/settings/IUserSettings.h"
#include "tests/game/boot/BootGameRun.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace {

using boot_test::GameRun;
using boot_test::TempFolder;
using VantrelModules::Foundation::ManagerRepository;
namespace A = VantrelModules::Achievements;
namespace E = VantrelModules::GameEvents;

// Boots the composed game on its own preferences folder and follows the shipped Shots10
// achievement from play to claim. Both tests emit ShotFired through the GameEventManager until the
// definition's threshold is reached. The first then asks the manager, the badge provider, the view
// manager and the settings store directly; the second goes through the map's tab, its list and a
// mouse click, and reads the reward from the inventory's change event. Boot, notifications and
// screen changes take frames, so the game is stepped before each result that depends on them.
TEST(AchievementsBootTest, TheComposedManagerCountsTheBussEventsIntoTheStoredObjectAndTheBadge) {
    TempFolder prefs{"achievements-boot"};
    GameRun run(prefs.path);
    run.lent.mainMapFlowFactory = nullptr;
    Fablewick::Boot* boot = run.Open();
    ASSERT_NE(boot, nullptr) << run.FirstException();
    std::shared_ptr<A::AchievementsManager> manager;
    // TryGet gives null until the boot has registered the manager, so this steps frame by frame
    // and stops at the first hit. After 3000 frames the assertion below fails with the run's first
    // exception.
    for (int frame = 0; frame < 3000 && !manager; ++frame) {
        run.Frames(1);
        manager = ManagerRepository::TryGet<A::AchievementsManager>();
    }
    ASSERT_NE(manager, nullptr) << run.FirstException();
    EXPECT_EQ(manager->MetaDataCount(), 6);
    const auto environment = gameview::GameView::CurrentEnvironment();
    ASSERT_TRUE(environment && environment->services.makeAchievementsListener) << "the game view makes no listener";
    const auto buttons = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>();
    ASSERT_TRUE(buttons && buttons->badges);

    const auto shots = manager->GetMetaData("Shots10");
    ASSERT_NE(shots, nullptr);
    // The count comes from the shipped definition, so the test holds if the threshold changes.
    // Each event adds one, and the last one completes the achievement.
    for (int shot = 0; shot < shots->objectiveThreshold; ++shot) E::GameEventManager::Instance()->Emit(E::GameEventType::ShotFired);
    // Asked before another frame runs: the badge count has to be right as soon as Emit returns,
    // while the notification view needs the frames below.
    EXPECT_EQ(buttons->badges->GetTotalUnclaimedAchievements(), 1);
    run.Frames(2);
    OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
    ASSERT_NE(views, nullptr);
    EXPECT_NE(views->FindView(typeid(A::AchievementsNotificationView)), nullptr) << "the completion's notification shows";
    const auto stored = boot_test::Composed<Vantrel::IUserSettings>(*boot)->GetSettings<A::PersistableState>();
    ASSERT_NE(stored, nullptr) << "the settings store knows the \"ac\" object";
    // Progress in the stored object equals the number of events sent, so the manager's counting
    // reached the settings store too.
    EXPECT_EQ(stored->GetProgress("Shots10"), shots->objectiveThreshold);
    // Claiming takes the achievement out of the unclaimed ones, so the count goes from 1 back to
    // 0.
    manager->ClaimAchievement(*shots);
    EXPECT_EQ(buttons->badges->GetTotalUnclaimedAchievements(), 0);
}

// The player completes an achievement in play, comes back to the map, opens the achievements tab and
// claims it from its item: the shipped reward goes into the inventory as an "achievements" gift and
// the tab's badge goes down.
TEST(AchievementsBootTest, TheMainMapsAchievementsTabListsACompletedAchievementAndItsClaimGivesTheReward) {
    namespace SC = VantrelModules::SagaCore;
    TempFolder prefs{"achievements-list"};
    GameRun run(prefs.path);
    std::vector<std::string> given;
    // Held outside the callback below, because a subscription local to it would be destroyed when
    // the callback returns.
    engine::Subscription changes;
    Fablewick::Boot* boot = boot_test::OpenOnTheMap(run, [&given, &changes](Fablewick::Boot& composed) {
        changes = boot_test::Composed<economy::IInventoryManager>(composed)->InventoryChanged().Subscribe([&given](const economy::ItemChangeInfo* change) {
            // Other inventory changes are left out by their cause. A gift is kept as item and
            // amount, such as "Coin 20".
            if (change->ProductOrCause == "achievements") given.push_back(change->Item.ToString() + " " + std::to_string(change->ChangeByAmount));
        });
    });
    ASSERT_NE(boot, nullptr) << run.FirstException();
    const auto manager = ManagerRepository::TryGet<A::AchievementsManager>();
    ASSERT_NE(manager, nullptr);
    const auto shots = manager->GetMetaData("Shots10");
    ASSERT_NE(shots, nullptr);
    for (int shot = 0; shot < shots->objectiveThreshold; ++shot) E::GameEventManager::Instance()->Emit(E::GameEventType::ShotFired);
    run.Frames(60 * 5);  // the notification comes and goes
    // Back from the level: the map takes the screen again.
    Fibers::Fiber back(boot_test::Composed<screens::IFullScreenManager>(*boot)->ChangeToSameScreen(), Fibers::FiberBucket::Update);
    // The screen change is a fiber in the Update bucket, so the run's frames carry it forward. 300
    // is the limit before the assertion below reports it as stuck.
    for (int frame = 0; frame < 300 && !back.IsTerminated(); ++frame) run.Frames(1);
    ASSERT_TRUE(back.IsTerminated()) << run.FirstException();
    run.Frames(120);

    // More than one extension can exist, so the search keeps one that is active in the hierarchy;
    // it stays null if there is none.
    SC::MainMapButtonsViewExtension* buttons = nullptr;
    for (auto* found : run.engine.FindObjectsOfType<SC::MainMapButtonsViewExtension>())
        if (found->gameObject()->activeInHierarchy()) buttons = found;
    ASSERT_TRUE(buttons && buttons->achievementsMenuButton) << run.FirstException();
    SC::MainMapMenuButton& tab = *buttons->achievementsMenuButton;
    ASSERT_TRUE(tab.badgeLabel && tab.badge->activeSelf());
    EXPECT_EQ(tab.badgeLabel->Text(), "1");
    auto* list = tab.Page() ? tab.Page()->GetComponent<A::AchievementsView>() : nullptr;
    ASSERT_NE(list, nullptr) << "the tab's page is the achievements list";
    // Has to hold before front() below, which is undefined on an empty list.
    ASSERT_EQ(list->Items().size(), 6u) << "one item per shipped achievement";
    A::AchievementItem& first = *list->Items().front();
    // Compares pointers: the item shows the very definition object the manager handed out.
    ASSERT_EQ(first.Achievement(), shots) << "the claimable one comes first";

    // The tab is opened by calling its handler; only the claim goes through the mouse. The frames
    // that follow give the page time to open before the button is looked for.
    buttons->ClickedAchievements();
    run.Frames(60);
    ASSERT_TRUE(first.ClaimButton && first.ClaimButton->activeInHierarchy());
    // The button's world position has to be projected by the camera of the layer that draws this
    // view; another camera could put the click somewhere else on the screen.
    OmbrelUI::UIViewLayer* layer = OmbrelUI::UIViewManager::Instance()->GetViewLayerWithView(buttons->GetComponent<OmbrelUI::UIView>());
    ASSERT_TRUE(layer && layer->ViewCamera);
    const engine::Vector3 at = layer->ViewCamera->WorldToScreenPoint(first.ClaimButton->transform()->position());
    run.engine.input().SetMousePosition({at.x, at.y, 0.0f});
    run.engine.input().PressMouseButton(0);
    // One frame between press and release lets the input see the button held before it goes up.
    run.Frames(1);
    run.engine.input().ReleaseMouseButton(0);
    // Stops at the first gift recorded. The comparison below is with the whole list, so a second
    // gift by then would fail it.
    for (int frame = 0; frame < 600 && given.empty(); ++frame) run.Frames(1);
    EXPECT_EQ(given, std::vector<std::string>{"Coin 20"}) << run.FirstException();
    EXPECT_TRUE(manager->IsAchievementClaimed(*shots));
    run.Frames(120);
    EXPECT_FALSE(tab.badge->activeSelf()) << "nothing left to claim";
    EXPECT_EQ(run.FirstException(), "");
}

}  // namespace
