// The main map as the boot composes it, with nothing of the map or the play lent by the program:
// its flow is the main map to the modules that tell the map by its type, so the map's music starts
// as it takes the screen, and the cloud synchronises (in resume) before every change to it.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include "game/screens/flows/hooks/IFullScreenOwner.h"

#include "core/bootstrap/BuildResultAccess.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/boot/Boot.h"
#include "game/map/api/IMainMapFlow.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/map/streaming/dots/LevelDot.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/view/SagaRewardView.h"
#include "game/rewards/view/SagaRewardViewFactory.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "tests/engine/render/GoldenImage.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "tests/game/boot/BootGameRun.h"
#include "game/map/features/sidebuttons/SideButtonsArea.h"
#include "game/progression/mainlevels/MainProgressionManager.h"
#include "game/store/vip/views/VipProgramSideMapButton.h"
#include "game/store/vip/views/VipViews.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/time/DateHelper.h"
#include "services/sync/settings/IUserSettings.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace {

namespace CS = VantrelModules::CloudSynchronization;
using boot_test::GameRun;
using boot_test::TempFolder;
using Fablewick::Boot;

using boot_test::Composed;
using boot_test::OpenOnTheMap;

// A synchronizable of every run, new session or resume, that notes whether the main map had the
// screen when the run reached it.
class MapWatchingSynchronizable final : public CS::CloudSynchronizable<std::shared_ptr<int>> {
public:
    // The synchronizer keeps its synchronizables for the run: the manager is held weakly.
    explicit MapWatchingSynchronizable(const std::shared_ptr<screens::IFullScreenManager>& screens) : screens(screens) {}
    CS::AuthenticationMode GetAuthenticationMode() override { return CS::AuthenticationMode::None; }
    CS::SynchronizationFrequency GetSynchronizationFrequency() override { return CS::SynchronizationFrequency::Resume; }
    using CS::CloudSynchronizable<std::shared_ptr<int>>::Synchronize;
    using CS::CloudSynchronizable<std::shared_ptr<int>>::OnNewData;
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::shared_ptr<int>>) override {
        const auto held = screens.lock();
        runsWithMapOnScreen.push_back(held && std::dynamic_pointer_cast<map::IMainMapFlow>(held->Top()) != nullptr);
        co_return;
    }
    void OnNewData(std::shared_ptr<int>) override {}

    std::weak_ptr<screens::IFullScreenManager> screens;
    std::vector<bool> runsWithMapOnScreen;
};

class MainMapCompositionTest : public ::testing::Test {
protected:
    TempFolder prefs{"main-map"};
};

TEST_F(MainMapCompositionTest, AChangeToTheComposedMapStartsItsMusicAfterAResumeRun) {
    // A fresh install: the story plays behind its intro and hands the screen to the main map.
    GameRun run(prefs.path);
    std::shared_ptr<MapWatchingSynchronizable> watcher;
    // A run still going refuses the next, so the change below waits for the boot's to end.
    int runsGoing = 0;
    engine::Subscriptions counting;
    Boot* boot = OpenOnTheMap(run, [&](Boot& composed) {
        const auto synchronizer = Composed<CS::ICloudSynchronizer>(composed);
        watcher = std::make_shared<MapWatchingSynchronizable>(Composed<screens::IFullScreenManager>(composed));
        synchronizer->RegisterCloudSynchronizable(watcher, 0);
        const auto events = Composed<CS::ISynchronizationEvents>(composed);
        ASSERT_NE(events, nullptr);
        counting += events->SynchronizationStarted().Subscribe([&runsGoing] { ++runsGoing; });
        counting += events->SynchronizationCompleted().Subscribe([&runsGoing] { --runsGoing; });
    });
    ASSERT_NE(boot, nullptr) << run.FirstException();
    ASSERT_EQ(run.FirstException(), "");
    EXPECT_NE(std::dynamic_pointer_cast<map::IMainMapFlow>(Composed<screens::IFlowStack>(*boot)->Top()), nullptr);
    ASSERT_TRUE(run.FramesUntil([&runsGoing] { return runsGoing == 0; })) << "the boot's synchronization did not end";

    // A change to the map (here to the same screen, as after a level) runs the synchronizables
    // before it, and the map takes the screen with its music.
    const std::size_t before = watcher->runsWithMapOnScreen.size();
    auto fullScreen = Composed<screens::IFullScreenManager>(*boot);
    Fibers::Fiber change(fullScreen->ChangeToSameScreen(), Fibers::FiberBucket::Update);
    run.FramesUntil([&change] { return change.IsTerminated(); });
    ASSERT_EQ(run.FirstException(), "");
    ASSERT_TRUE(change.IsTerminated());
    ASSERT_GT(watcher->runsWithMapOnScreen.size(), before) << "a resume run before the change to the map";

    audio::AudioManager* audio = audio::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->backgroundMusic(), nullptr);
    ASSERT_NE(audio->backgroundMusic()->clip, nullptr) << "the map's music";
    EXPECT_TRUE(audio->backgroundMusic()->loop);
    EXPECT_TRUE(audio->backgroundMusic()->isPlaying());
}

}  // namespace

namespace {

// Steps until the fade over the map has gone; false when it stays.
bool WaitForTheFade(GameRun& run) {
    const auto fading = [&run] {
        for (const engine::Camera* camera : engine::SoftwareRasterizer::CamerasInOrder(run.engine))
            if (camera->gameObject()->name() == "FadeObject") return true;
        return false;
    };
    for (int frame = 0; frame < 300 && fading(); ++frame) run.Frames(1);
    return !fading();
}

// The main map as a new player first sees it, once its fade has gone: the dots with their
// numbers, the first dot's stars, the locked dots' padlocks, the gate, the avatar over the dot
// to play and the buttons view. Half the phone's 1080 x 1920, to keep the golden image small.
TEST_F(MainMapCompositionTest, TheMainMapIsDrawnWithItsDotsAndTheAvatar) {
    GameRun run(prefs.path);
    run.engine.screen().SetResolution(540, 960);
    Boot* boot = OpenOnTheMap(run);
    ASSERT_NE(boot, nullptr) << run.FirstException();
    ASSERT_TRUE(WaitForTheFade(run)) << "the map's fade did not end";
    run.Frames(30);
    ASSERT_EQ(run.FirstException(), "");
    // The dots read the run's levels: the first is open with its number, the next still locked.
    std::map<int, VantrelModules::PuzzleGame::MapStreaming::LevelDot*> dots;
    for (auto* dot : run.engine.FindObjectsOfType<VantrelModules::PuzzleGame::MapStreaming::LevelDot>()) dots[dot->LevelId()] = dot;
    ASSERT_TRUE(dots.count(0) && dots.count(1));
    ASSERT_TRUE(dots[0]->nameLabel && dots[0]->enabledRoot && dots[1]->disabledRoot);
    EXPECT_EQ(dots[0]->nameLabel->Text(), "1");
    EXPECT_TRUE(dots[0]->enabledRoot->activeSelf());
    EXPECT_TRUE(dots[1]->disabledRoot->activeSelf());
    EXPECT_FALSE(dots[1]->enabledRoot->activeSelf());
    EXPECT_TRUE(golden::MatchesGolden(*engine::SoftwareRasterizer::DrawFrame(run.engine), "apps/frames/main-map.png"));
}

// The first gate's present as the composed game shows it over the map: the present at its tier
// waiting for the tap, the rewards in the grid as the first piece sets off, and that piece on its
// way to its counter.
TEST_F(MainMapCompositionTest, AGateGiftIsDrawnAtItsTierInItsGridAndWithAPieceInFlight) {
    namespace R = VantrelModules::Rewards;
    GameRun run(prefs.path);
    run.engine.screen().SetResolution(540, 960);
    Boot* boot = OpenOnTheMap(run);
    ASSERT_NE(boot, nullptr) << run.FirstException();
    ASSERT_TRUE(WaitForTheFade(run)) << "the map's fade did not end";
    engine::Ref<R::RewardViewBase> view;
    const engine::Subscription shown = Composed<R::SagaRewardViewFactory>(*boot)->ViewShown().Subscribe(
        [&view](R::ISagaRewardView& made, const rewards::SagaRewardData&) { view = made.ViewObject()->GetComponent<R::RewardViewBase>(); });
    Fibers::Fiber present(Fibers::FiberBucket::Manual);
    present.Start(Composed<VantrelModules::SagaCore::IGiftPresenter>(*boot)->GivePresent(
        {{"BoosterSuperAim", 1}, {"Coin", 50}}, "Gate Rewards!", "Where there is a way, there are countless paws-ibilities", true, "Bronze", ""));
    const auto step = [&](int frames) {
        for (int i = 0; i < frames && !present.IsTerminated(); ++i) {
            present.Step();
            run.Frames(1);
        }
    };
    const auto hintShown = [&view] {
        R::SagaRewardsPresenter* presenter = view ? view->rewardsPresenter.Get() : nullptr;
        OmbrelUI::UILabel* hint = presenter ? presenter->Elements().tapToOpenText.Get() : nullptr;
        return hint && hint->gameObject()->activeInHierarchy();
    };
    for (int frame = 0; frame < 300 && !hintShown(); ++frame) step(1);
    ASSERT_TRUE(hintShown()) << run.FirstException();
    // The title, the line and the hint have come in; the present waits.
    step(60);
    rewards::SagaVisualGift* gift = view->rewardsPresenter->VisualGift();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(golden::MatchesGolden(*engine::SoftwareRasterizer::DrawFrame(run.engine), "apps/frames/gate-gift-present.png"));

    int started = 0, landed = 0;
    engine::Subscriptions pieces;
    for (const auto& animator : view->SpriteAnimators()) {
        pieces += animator->AnimationStarted().Subscribe([&started](const R::InventoryChangeDTO&) { ++started; });
        pieces += animator->OnSingleSpriteAnimationEnded().Subscribe([&landed](const economy::ItemAmount&) { ++landed; });
    }
    ASSERT_EQ(view->SpriteAnimators().size(), 2u);
    gift->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    for (int frame = 0; frame < 600 && started == 0; ++frame) step(1);
    ASSERT_EQ(started, 1) << "the booster sets off first, alone";
    EXPECT_TRUE(golden::MatchesGolden(*engine::SoftwareRasterizer::DrawFrame(run.engine), "apps/frames/gate-gift-grid.png"));
    step(12);
    ASSERT_EQ(landed, 0) << "the first piece is still on its way";
    EXPECT_TRUE(golden::MatchesGolden(*engine::SoftwareRasterizer::DrawFrame(run.engine), "apps/frames/gate-gift-flight.png"));

    step(900);
    EXPECT_TRUE(present.IsTerminated());
    EXPECT_GE(landed, 2) << "both rewards reached their counters";
    EXPECT_EQ(run.FirstException(), "");
}


// The retired VIP program as the composed game shows it: the program at level 5, a player past it
// with a subscription bought two days ago opens the subscriber screen from its side button on the
// map and claims both day bonuses into the inventory.
TEST_F(MainMapCompositionTest, AVipSubscriberClaimsTheOwedBonusesFromTheSideButtonIntoTheInventory) {
    namespace V = Fablewick::Vip;
    GameRun run(prefs.path);
    std::vector<std::string> claimed;
    engine::Subscription changes;
    Boot* boot = OpenOnTheMap(run, [&claimed, &changes](Boot& composed) {
        const auto configuration = Composed<VantrelModules::Configuration::IConfigurationGetterFactory>(composed);
        const std::shared_ptr<V::VipProgramConfig> section = configuration->GetConfiguration<V::VipProgramConfig>()->Get();
        ASSERT_NE(section, nullptr);
        section->LevelRequiredForVip = 5;
        const auto settings = Composed<Vantrel::IUserSettings>(composed);
        const auto vi = settings->GetSettings<V::VipPersistableState>();
        ASSERT_NE(vi, nullptr);
        vi->StartDayId = vi->LatestConsumedBonusDayId = runtime::util::DateHelper::GetDayID() - 2;
        settings->SaveLocalSettings();
        changes = Composed<economy::IInventoryManager>(composed)->InventoryChanged().Subscribe([&claimed](const economy::ItemChangeInfo* change) {
            if (change->ProductOrCause == V::VipManager::kBonusTag) claimed.push_back(change->Item.ToString() + " " + std::to_string(change->ChangeByAmount));
        });
    });
    ASSERT_NE(boot, nullptr) << run.FirstException();
    ASSERT_TRUE(WaitForTheFade(run)) << "the map's fade did not end";
    // The player is past the program's level.
    VantrelModules::PuzzleGame::MainLevels::MainProgressionManager::Instance()->Developer_CompleteLevels(6, 3, false);
    V::VipProgramSideMapButton* button = nullptr;
    // The area checks its buttons once a second and slides a visible one in.
    for (int frame = 0; frame < 300 && !button; ++frame) {
        for (auto* area : run.engine.FindObjectsOfType<VantrelModules::SideMapButtons::SideButtonsArea>())
            if (auto* found = area->FindButton<V::VipProgramSideMapButton>();
                found && area->IsButtonVisible(*found) && found->gameObject()->activeInHierarchy())
                button = found;
        run.Frames(1);
    }
    ASSERT_NE(button, nullptr) << "no VIP button shown on the map";
    EXPECT_TRUE(button->BadgeShown());

    button->RaiseClicked();
    V::VipProgramSubscriberView* view = nullptr;
    for (int frame = 0; frame < 120 && !view; ++frame) {
        run.Frames(1);
        view = OmbrelUI::UIViewManager::Instance()->FindView<V::VipProgramSubscriberView>();
    }
    ASSERT_NE(view, nullptr) << run.FirstException();
    run.Frames(30);
    ASSERT_TRUE(view->InClaimState());
    view->ClaimClicked();
    for (int frame = 0; frame < 600 && view->Claiming(); ++frame) run.Frames(1);
    ASSERT_FALSE(view->Claiming());
    // The shipped daily rewards of the two days since the purchase: 100 coins, then a shield.
    EXPECT_EQ(claimed, (std::vector<std::string>{"Coin 100", "BoosterShield 1"}));
    EXPECT_EQ(view->LastClaimed(), (std::vector<economy::ItemAmount>{{"Coin", 100}, {"BoosterShield", 1}}));
    EXPECT_EQ(run.FirstException(), "");
}

}  // namespace
