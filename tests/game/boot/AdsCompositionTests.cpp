// The ads as the boot composes them: a scripted interstitial network, level starts through the
// composed play-flow events and returns to the main map as the map view reports them.
#include <gtest/gtest.h>

#include <functional>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "game/ads/AdsDataGatherer.h"
#include "game/ads/AdsForSagaGame.h"
#include "game/ads/InLevelAds.h"
#include "game/ads/views/InLevelAdsViewComponent.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/IExtraMovesClaimer.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/board/session/LevelSession.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/presentation/level/view/GameView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/rendering/Camera.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "game/boot/Boot.h"
#include "game/boot/devtools/commands/AdPresenterPorts.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/map/core/SagaMapView.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/web/request/setup/TargetingParameters.h"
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
    // What screens the engine builds fetch by type.
    EXPECT_EQ(ManagerRepository::TryGet<LevelPlaying::IExtraMovesClaimer>(), Composed<LevelPlaying::IExtraMovesClaimer>(*boot));
    EXPECT_NE(ManagerRepository::TryGet<LevelPlaying::IRewardedVideoAnalytics>(), nullptr);
    EXPECT_EQ(ManagerRepository::TryGet<VantrelModules::SagaGame::AdsForSagaGame::IInterstitialController>(),
              Composed<VantrelModules::SagaGame::AdsForSagaGame::IInterstitialController>(*boot));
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
    // The live-operations requests' targeting tells the interstitial seen and, later, the payer.
    const auto targeting = Composed<VantrelModules::VantrelCloud::TargetingParameters::ITargetingParametersHandler>(*boot);
    EXPECT_EQ(targeting->GetTargetingParameters()->getInt("totalInterstitialsShown"), 1);
    EXPECT_FALSE(targeting->GetTargetingParameters()->getBool("isPayingUser"));

    // Once the player has paid, the map shows none, however long after.
    Composed<VantrelModules::InAppPurchase::IUser>(*boot)->MarkAsPayingUser();
    EXPECT_TRUE(targeting->GetTargetingParameters()->getBool("isPayingUser"));
    clock->AdvanceSeconds(3600);
    map->tryShowInterstitial();
    run.Frames(2);
    EXPECT_EQ(network->shows, 1);
    EXPECT_EQ(run.FirstException(), "");
}

// A level of the composed game: its screen carries the bubble, which the composed offer drives; a
// finger on the bubble plays the mediated video, and the booster it gave takes effect in the level.
TEST(AdsCompositionTest, TheLevelScreensBubblePressedByAFingerGivesItsBoosterToTheLevel) {
    TempFolder prefs{"ads-bubble"};
    GameRun run(prefs.path);
    run.lent.levelSessionFactory = nullptr;
    run.lent.levelSessionSetter = nullptr;
    Fablewick::Boot* boot = run.Open();
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    ASSERT_NE(boot, nullptr);
    Composed<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(*boot)->Developer_CompleteLevels(2, 3, false);
    auto offer = std::dynamic_pointer_cast<Fablewick::Ads::InLevelAdsOffer>(Composed<gameview::IInLevelAdOffer>(*boot));
    ASSERT_NE(offer, nullptr);

    const boot_test::ShownLevel level = boot_test::ShowLevel(run, *boot, levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{2}));
    ASSERT_NE(level.game, nullptr);
    ASSERT_EQ(run.FirstException(), "");
    const std::shared_ptr<LevelPlaying::PlayLevelImplementation>& game = level.game;
    LevelPlaying::ManagedGameView* shown = level.shown;
    ASSERT_NE(shown, nullptr);
    Fablewick::Ads::InLevelAdsViewComponent* bubble = offer->AttachedView();
    ASSERT_NE(bubble, nullptr) << "the game view's template carries the bubble";
    EXPECT_TRUE(bubble->transform()->IsChildOf(shown->View()->transform()));

    // The game view starts the bubble once the level's objective has gone by itself.
    for (int frame = 0; frame < 3000 && !offer->IsVisible(); ++frame) run.Frames(1);
    ASSERT_EQ(run.FirstException(), "");
    ASSERT_TRUE(offer->IsVisible()) << "the shipped rewards and the SDK stand-in's video";
    ASSERT_TRUE(offer->Initialization().reward.has_value());
    std::shared_ptr<board::LevelSession> session = game->Session();
    ASSERT_NE(session, nullptr);
    const int movesBefore = session->BallQueue()->BallsLeft();

    OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
    ASSERT_NE(views, nullptr);
    OmbrelUI::UICamera* camera = views->FindCameraFromObjectLayer(bubble->buttonCollider->layer());
    engine::Camera* lens = camera ? camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
    ASSERT_NE(lens, nullptr);
    run.engine.input().SetMousePosition(lens->WorldToScreenPoint(bubble->buttonCollider->transform()->position()));
    run.Frames(1);
    run.engine.input().PressMouseButton(0);
    run.Frames(1);
    run.engine.input().ReleaseMouseButton(0);
    run.Frames(1);
    EXPECT_TRUE(offer->ClaimRunning()) << "the finger reached the bubble's button";

    const auto gatherer = Composed<VantrelModules::PuzzleCore::LevelPlaying::IAdsDataGatherer>(*boot);
    // The consent form the first video shows answers from the SDK's own threads.
    run.FramesUntil([&offer] { return !offer->ClaimRunning(); });
    run.Frames(5);
    ASSERT_EQ(run.FirstException(), "");
    EXPECT_EQ(gatherer->LevelData().InLevelAdUsed, 1) << "the video was watched";
    EXPECT_FALSE(bubble->PressAreaShown());
    const game::ItemAmount given = *offer->Initialization().reward;
    EXPECT_EQ(gatherer->LevelData().RandomRewardedBoosterInLevelAds, given.ItemId);
    // The booster drawn from the shipped weights takes effect as its own kind does, once its
    // resolution has run: extra moves are added, the others are used as the booster bar uses them.
    board::GameCannon* cannon = session->Cannon() ? session->Cannon()->AimingCannon() : nullptr;
    std::function<bool()> applied;
    if (given.ItemId == "BoosterExtraMoves") applied = [&] { return session->BallQueue()->BallsLeft() == movesBefore + given.Amount; };
    else if (given.ItemId == "BoosterSuperAim") applied = [&] { return cannon && cannon->HasSuperAim(); };
    ASSERT_TRUE(static_cast<bool>(applied)) << "the run drew " << given.ItemId << ", whose effect this test does not read";
    for (int frame = 0; frame < 600 && !applied(); ++frame) run.Frames(1);
    EXPECT_TRUE(applied()) << given.ItemId << " took effect in the level";

    game->DestroyViews();
    run.Frames(1);
    EXPECT_EQ(run.FirstException(), "");
}

}  // namespace
