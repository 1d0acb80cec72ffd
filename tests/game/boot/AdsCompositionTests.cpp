// The ads as the boot composes them: a scripted interstitial network, level starts through the
// composed play-flow events and returns to the main map as the map view reports them.
#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "game/ads/AdsForSagaGame.h"
#include "game/boot/Boot.h"
#include "game/boot/devtools/commands/AdPresenterPorts.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/map/core/SagaMapView.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "runtime/util/time/DeviceClock.h"
#include "tests/game/boot/BootGameRun.h"
#include "tests/services/ads/AdsFakes.h"

namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;
using VantrelModules::Foundation::ManagerRepository;

TEST(AdsCompositionTest, EachLevelStartLoadsAnInterstitialAndTheSecondReturnToTheMapShowsOne) {
    TempFolder prefs{"ads"};
    auto clock = std::make_shared<engine::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock installed(clock);
    GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    ASSERT_NE(boot, nullptr);

    auto interstitials = Composed<VantrelModules::Ads::IInterstitialPresenter>(*boot);
    ASSERT_NE(interstitials, nullptr);
    EXPECT_EQ(ManagerRepository::TryGet<VantrelModules::Ads::IRewardedVideoPresenter>(), Composed<VantrelModules::Ads::IRewardedVideoPresenter>(*boot));
    EXPECT_NE(ManagerRepository::TryGet<Fablewick::DevTools::IInterstitialPresenter>(), nullptr);
    // Above the composed mediation's shipped priority 1, so the presenter picks this one.
    auto network = std::make_shared<ads_test::ScriptedInterstitials>("Scripted", 5);
    interstitials->Register(network);
    // The shipped rules: the third level unlocked and half a minute since install.
    Composed<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(*boot)->Developer_CompleteLevels(2, 3, false);
    clock->AdvanceSeconds(60);

    auto flows = Composed<LevelPlaying::IPlayFlowFactory>(*boot);
    auto map = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapViewServices>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(static_cast<bool>(map->tryShowInterstitial));
    const levels::LevelProxy level(levels::MapIdentifier("Main"), std::vector<int>{2});
    for (int visit = 1; visit <= 2; ++visit) {
        std::shared_ptr<LevelPlaying::ICorePlayFlow> flow = flows->CreateCorePlayFlow(level, nullptr);
        ASSERT_NE(flow, nullptr);
        Fibers::Fiber started(flow->LevelStartedHook().InvokeAll(nullptr), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 10 && !started.IsTerminated(); ++i) started.Step();
        EXPECT_EQ(network->requests, visit) << "visit " << visit;

        map->tryShowInterstitial();
        run.Frames(2);
        EXPECT_EQ(network->shows, visit - 1) << "visit " << visit;
    }
    network->closeWith = VantrelModules::Ads::InterstitialCompletedParameters{};
    run.Frames(2);
    EXPECT_EQ(interstitials->TotalInterstitialsShown(), 1);

    // Once the player has paid, the map shows none, however long after.
    Composed<VantrelModules::InAppPurchase::IUser>(*boot)->MarkAsPayingUser();
    clock->AdvanceSeconds(3600);
    map->tryShowInterstitial();
    run.Frames(2);
    EXPECT_EQ(network->shows, 1);
    EXPECT_EQ(run.FirstException(), "");
}

}  // namespace
