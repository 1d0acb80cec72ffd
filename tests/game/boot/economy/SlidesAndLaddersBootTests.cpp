// Slides and ladders as the boot composes it: its handler in the feature manager's list over the
// shipped event map, whose chests the level start dialog asks about.
#include <gtest/gtest.h>

#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/ManagerRepository.h"
#include "game/boot/Boot.h"
#include "game/flow/start/StartViewServices.h"
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "tests/game/boot/BootGameRun.h"

namespace {

namespace SNL = VantrelModules::PuzzleGame::SlidesAndLadders;
using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;

// Boots the whole game on a temporary preferences folder and checks how the slides and ladders
// parts are wired together. The handler is found through the feature manager, its level database
// is taken from it, and the start view's services must hold that same database. The boot has to
// run some frames without an exception before anything is looked up.
TEST(SlidesAndLaddersBootTest, TheHandlerJoinsTheFeatureManagerOverTheShippedMapAndAnswersTheStartDialog) {
    TempFolder prefs{"snl"};
    GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    ASSERT_NE(boot, nullptr);
    const auto manager = Composed<VantrelModules::FeatureManager::IFeatureManager>(*boot);
    ASSERT_NE(manager, nullptr);
    std::shared_ptr<SNL::SlidesAndLaddersHandler> handler;
    int found = 0;
    // The loop goes on after a match and counts, so a handler registered twice fails the test too.
    for (const auto& each : manager->GetAllFeatureHandlers())
        if (auto typed = std::dynamic_pointer_cast<SNL::SlidesAndLaddersHandler>(each)) {
            handler = typed;
            ++found;
        }
    ASSERT_EQ(found, 1);
    EXPECT_EQ(handler->FeatureType(), "slides-and-ladders");
    const auto map = std::dynamic_pointer_cast<SNL::SlidesAndLaddersLevelDatabase>(handler->LevelDatabase());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->NumberOfLevels(), 20);
    // The map is loaded and can be asked about its levels even while no instance of the event is
    // running.
    EXPECT_FALSE(handler->InstanceCustomData()) << "no instance scheduled";

    const auto startView = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::PuzzleCore::LevelPlaying::LevelStartViewServices>();
    ASSERT_NE(startView, nullptr);
    // This compares pointers: the dialog must ask the handler's own database, not a second one
    // loaded from the same map, whose claimed chests could differ.
    ASSERT_EQ(startView->slidesAndLadders, map);
    EXPECT_TRUE(startView->slidesAndLadders->IsTreasureLevel(4));
    EXPECT_FALSE(startView->slidesAndLadders->IsChestClaimed(4));
    EXPECT_TRUE(startView->slidesAndLadders->IsSlideLevel(3));
}

}  // namespace
