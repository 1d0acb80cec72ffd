// The achievements as the boot composes them: the manager over the run's bus with the shipped
// definitions, the game view's listener factory and the main map's badge, which counts a
// completion the bus brought while its notification shows.
#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "game/board/session/LevelSession.h"
#include "game/boot/Boot.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"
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

// Boots the game over a temporary preferences folder and follows one achievement from the event
// bus to everything that depends on it. Shot events raise the manager's progress, the completion
// raises the map badge and shows a notification, and the progress lands in the stored settings
// object. Claiming the achievement then brings the badge back to zero. The manager appears only
// some frames after the boot opens, so the test has to wait for it first.
TEST(AchievementsBootTest, TheComposedManagerCountsTheBussEventsIntoTheStoredObjectAndTheBadge) {
    TempFolder prefs{"achievements-boot"};
    GameRun run(prefs.path);
    Fablewick::BootServices& services = Fablewick::BootServices::Current();
    services.mainMapFlowFactory = nullptr;
    Fablewick::Boot* boot = run.Open();
    ASSERT_NE(boot, nullptr) << run.FirstException();
    std::shared_ptr<A::AchievementsManager> manager;
    // Stops at the first frame on which the manager is registered. After 3000 frames it gives up,
    // and the assertion below reports the first exception of the run.
    for (int frame = 0; frame < 3000 && !manager; ++frame) {
        run.Frames(1);
        manager = ManagerRepository::TryGet<A::AchievementsManager>();
    }
    ASSERT_NE(manager, nullptr) << run.FirstException();
    EXPECT_EQ(manager->MetaDataCount(), 5);
    const auto environment = gameview::GameView::CurrentEnvironment();
    ASSERT_TRUE(environment && environment->services.makeAchievementsListener) << "the game view makes no listener";
    const auto buttons = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>();
    ASSERT_TRUE(buttons && buttons->badges);

    const auto shots = manager->GetMetaData("Shots100");
    ASSERT_NE(shots, nullptr);
    // The count comes from the shipped definition, so the test still completes the achievement
    // exactly if its threshold changes.
    for (int shot = 0; shot < shots->objectiveThreshold; ++shot) E::GameEventManager::Instance()->Emit(E::GameEventType::ShotFired);
    // Checked before any frame runs: the badge must be right as soon as the last event has been
    // emitted.
    EXPECT_EQ(buttons->badges->GetTotalUnclaimedAchievements(), 1);
    run.Frames(2);
    OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
    ASSERT_NE(views, nullptr);
    EXPECT_NE(views->FindView(typeid(A::AchievementsNotificationView)), nullptr) << "the completion's notification shows";
    const auto stored = boot_test::Composed<Vantrel::IUserSettings>(*boot)->GetSettings<A::PersistableState>();
    ASSERT_NE(stored, nullptr) << "the settings store knows the \"ac\" object";
    // Equality with the number of emitted events shows that none was lost on the way to the stored
    // object.
    EXPECT_EQ(stored->GetProgress("Shots100"), shots->objectiveThreshold);
    manager->ClaimAchievement(*shots);
    EXPECT_EQ(buttons->badges->GetTotalUnclaimedAchievements(), 0);
}

}  // namespace
