// Ports of lower libraries that the boot fills with adapters over the composed modules: the level
// start view's analytics sub-context, the main map play button's click, the store's tournament
// life bars and the out-of-lives view's account.
#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "game/analytics/Analytics.h"
#include "game/boot/Boot.h"
#include "game/flow/start/StartViewServices.h"
#include "game/levels/LevelProxy.h"
#include "game/map/features/mainmap/MainMapButtonsPorts.h"
#include "game/store/shop/views/StoreViewServices.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "platform/SignIn.h"
#include "tests/game/boot/BootGameRun.h"

namespace {

using boot_test::GameRun;
using boot_test::TempFolder;
using VantrelModules::Foundation::ManagerRepository;

TEST(PortCompositionTest, TheStartViewTheMapPlayButtonAndTheStoresTournamentBarsReachTheComposedModules) {
    TempFolder prefs{"ports"};
    GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    ASSERT_NE(boot, nullptr);
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    Fablewick::Analytics* analytics = Fablewick::Analytics::Instance();
    ASSERT_NE(analytics, nullptr);

    // The start view pushes "Pregame" at each set-up; the game's analytics keeps each push.
    const auto startView = ManagerRepository::TryGet<VantrelModules::PuzzleCore::LevelPlaying::LevelStartViewServices>();
    ASSERT_TRUE(startView && startView->analytics);
    startView->analytics->PushSubContext("Pregame");
    startView->analytics->PushSubContext("Pregame");
    EXPECT_EQ(analytics->GetSubContextStackAsString(), "Pregame:Pregame");

    // A main level's play click is logged through the game's analytics.
    const auto buttons = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>();
    ASSERT_TRUE(buttons && buttons->analytics);
    EXPECT_NO_THROW(buttons->analytics->LogMapPlayClicked(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{1}), "PlayButton"));

    // The tournament's hearts of the store's life bars are the ranked tournament's.
    const auto tournament = ManagerRepository::TryGet<VantrelModules::Tournament::ITournament>();
    ASSERT_NE(tournament, nullptr);
    const storeviews::StoreViewServices& store = storeviews::StoreViewServices::Current();
    ASSERT_NE(store.tournament, nullptr);
    EXPECT_EQ(store.tournament->Lives(), tournament->Lives());
    EXPECT_EQ(store.tournament->MaxLives(), tournament->LifeRegenerationMaxCount());
    EXPECT_GE(store.tournament->SecondsUntilNextLife(), 0);
    EXPECT_EQ(run.FirstException(), "");
}

// The out-of-lives view's login reads the composed account, signed in or not.
TEST(PortCompositionTest, TheStoresAccountIsTheComposedAccount) {
    struct Case {
        const char* what;
        platform::SignedInUser signIn;
        bool loggedIn;
    };
    const Case cases[] = {
        {"nobody signed in", {}, false},
        {"a player signed in", {"player-7", "secret-7"}, true},
    };
    for (const Case& c : cases) {
        TempFolder prefs{"store-account"};
        GameRun run(prefs.path);
        platform::SignIn::Configure(c.signIn);
        ASSERT_NE(run.Open(), nullptr) << c.what;
        run.Frames(3);
        ASSERT_EQ(run.FirstException(), "") << c.what;
        const storeviews::StoreViewServices& store = storeviews::StoreViewServices::Current();
        ASSERT_NE(store.account, nullptr) << c.what;
        EXPECT_EQ(store.account->IsLoggedIn(), c.loggedIn) << c.what;
        EXPECT_FALSE(store.account->IsDetached()) << c.what;
    }
}

}  // namespace
