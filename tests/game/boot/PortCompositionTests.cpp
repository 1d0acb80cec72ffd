// Ports of lower libraries that the boot fills with adapters over the composed modules: the level
// start view's analytics sub-context, the main map play button's click, the store's tournament
// life bars, the out-of-lives view's account, the store's rewarded videos, the survey and the main
// map views' events.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "game/boot/economy/ShopScreenAdapters.h"
#include "services/ads/RewardedVideoPresenter.h"
#include "game/analytics/Analytics.h"
#include "game/boot/Boot.h"
#include "game/flow/start/StartViewServices.h"
#include "game/levels/LevelProxy.h"
#include "game/boot/glue/DummyFadeToBlackFeatureHandler.h"
#include "game/liveops/survey/SurveyManager.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "game/map/core/SagaMapView.h"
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

// The shop's and the out-of-lives view's videos are the ads' own: the same answers as the composed
// presenter for each placement (the shipped configuration turns the shop's off), and a video of an
// enabled placement shown through the store plays and pays once.
TEST(PortCompositionTest, TheStoresVideosAreTheComposedAdsPresenters) {
    TempFolder prefs{"store-videos"};
    GameRun run(prefs.path);
    ASSERT_NE(run.Open(), nullptr);
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    const auto presenter = ManagerRepository::TryGet<VantrelModules::Ads::IRewardedVideoPresenter>();
    ASSERT_NE(presenter, nullptr);
    const storeviews::StoreViewServices& store = storeviews::StoreViewServices::Current();
    ASSERT_NE(dynamic_cast<Fablewick::Economy::StoreVideos*>(store.videos.get()), nullptr);

    const std::string enabled = "OutOfMoves";
    store.videos->RequestVideo(enabled);
    for (int frame = 0; frame < 600 && !store.videos->CanShowRewardedVideo(enabled); ++frame) run.Frames(1);
    for (const std::string placement : {"Shop", "OutOfLives", "OutOfMoves"}) {
        SCOPED_TRACE(placement);
        EXPECT_EQ(store.videos->IsPlacementEnabled(placement), presenter->IsPlacementEnabled(placement));
        EXPECT_EQ(store.videos->CanShowRewardedVideo(placement), presenter->CanShowRewardedVideo(placement));
        EXPECT_EQ(store.videos->IsRequestingVideo(placement), presenter->IsRequestingVideoForContext(placement));
        EXPECT_EQ(store.videos->IsInCooldown(placement), presenter->IsInCooldown(placement));
        EXPECT_EQ(store.videos->CooldownTimeLeftText(placement), presenter->GetTimeLeftString(placement));
    }
    EXPECT_FALSE(store.videos->IsPlacementEnabled("Shop"));
    ASSERT_TRUE(store.videos->CanShowRewardedVideo(enabled)) << "the ad network's stand-in fills";

    std::vector<bool> completions;
    Fibers::Fiber shown(store.videos->ShowRewardedVideo({enabled, "Coin", 25}, [&completions](bool completed) { completions.push_back(completed); }),
                        Fibers::FiberBucket::Manual);
    for (int frame = 0; frame < 3000 && shown.Step(); ++frame) run.Frames(1);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(run.FirstException(), "");
}

// The survey is composed: its manager in the repository, its handlers registered with the feature
// manager at the end of the list, just before the fade-to-black one.
TEST(PortCompositionTest, TheSurveysHandlersEndTheFeatureHandlersBeforeTheFadeToBlack) {
    TempFolder prefs{"survey"};
    GameRun run(prefs.path);
    Fablewick::Boot* boot = run.Open();
    ASSERT_NE(boot, nullptr);
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    const auto survey = ManagerRepository::TryGet<VantrelModules::Survey::SurveyManager>();
    ASSERT_NE(survey, nullptr);
    const auto features = boot_test::Composed<VantrelModules::FeatureManager::IFeatureManager>(*boot);
    ASSERT_NE(features, nullptr);
    const auto& all = features->GetAllFeatureHandlers();
    const auto surveyHandlers = survey->GetSurveyHandlers();
    ASSERT_FALSE(surveyHandlers.empty());
    ASSERT_GT(all.size(), surveyHandlers.size());
    const auto fade = std::find_if(all.begin(), all.end(), [](const auto& handler) {
        return dynamic_cast<const Fablewick::DummyFadeToBlackFeatureHandler*>(handler.get()) != nullptr;
    });
    ASSERT_NE(fade, all.end());
    ASSERT_GE(fade - all.begin(), static_cast<std::ptrdiff_t>(surveyHandlers.size()));
    const std::vector<std::shared_ptr<VantrelModules::FeatureManager::IFeatureTypeHandler>> beforeFade(
        fade - static_cast<std::ptrdiff_t>(surveyHandlers.size()), fade);
    EXPECT_EQ(beforeFade, surveyHandlers);
}

// The main map view and its buttons layer tell the enter-foreground handling, through the one
// emitter its builder made, that the map appears and regains the focus.
TEST(PortCompositionTest, TheMainMapsViewsTellTheComposedEnterForegroundEmitter) {
    TempFolder prefs{"map-view-events"};
    GameRun run(prefs.path);
    ASSERT_NE(run.Open(), nullptr);
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    const auto emitter = ManagerRepository::TryGet<VantrelModules::SagaCore::IMainMapViewEventEmitter>();
    ASSERT_NE(emitter, nullptr);
    const auto view = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapViewServices>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->viewEvents, emitter);
    const auto buttons = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapButtonsServices>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->viewEvents, emitter);
}
