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
#include "game/map/streaming/dots/LevelDot.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "tests/engine/render/GoldenImage.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "tests/game/boot/BootGameRun.h"

namespace {

namespace CS = VantrelModules::CloudSynchronization;
using boot_test::GameRun;
using boot_test::TempFolder;
using Fablewick::Boot;

using boot_test::Composed;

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

// Composes with nothing of the map or the play lent, and steps until the main map holds the screen,
// closing the intro with Play for a returning player; the boot, or null when the map never came.
Boot* OpenOnTheMap(GameRun& run, const std::function<void(Boot&)>& composed = {}) {
    Fablewick::BootServices& services = Fablewick::BootServices::Current();
    services.mainMapFlowFactory = nullptr;
    services.levelSessionFactory = nullptr;
    services.levelSessionSetter = nullptr;
    Boot* boot = run.Open();
    if (!boot) return nullptr;
    for (int frame = 0; frame < 10 && boot->BuildOrder().empty(); ++frame) run.Frames(1);
    if (boot->BuildOrder().empty() || !boot->BuildResults() || !run.FirstException().empty()) return nullptr;
    if (composed) composed(*boot);
    auto fullScreen = Composed<screens::IFullScreenManager>(*boot);
    bool introClosed = false;  // a returning player's
    for (int frame = 0; frame < 900 && !std::dynamic_pointer_cast<map::IMainMapFlow>(fullScreen->Top()); ++frame) {
        run.Frames(1);
        if (!introClosed && std::find(run.screens->calls.begin(), run.screens->calls.end(), "intro") != run.screens->calls.end()) {
            introClosed = true;
            run.screens->CloseIntro(Fablewick::Flows::IntroResult::Play);
        }
    }
    return std::dynamic_pointer_cast<map::IMainMapFlow>(fullScreen->Top()) ? boot : nullptr;
}

TEST_F(MainMapCompositionTest, AChangeToTheComposedMapStartsItsMusicAfterAResumeRun) {
    // A fresh install: the story plays behind its intro and hands the screen to the main map.
    GameRun run(prefs.path);
    std::shared_ptr<MapWatchingSynchronizable> watcher;
    Boot* boot = OpenOnTheMap(run, [&watcher](Boot& composed) {
        watcher = std::make_shared<MapWatchingSynchronizable>(Composed<screens::IFullScreenManager>(composed));
        Composed<CS::ICloudSynchronizer>(composed)->RegisterCloudSynchronizable(watcher, 0);
    });
    ASSERT_NE(boot, nullptr) << run.FirstException();
    ASSERT_EQ(run.FirstException(), "");
    EXPECT_NE(std::dynamic_pointer_cast<map::IMainMapFlow>(Composed<screens::IFlowStack>(*boot)->Top()), nullptr);

    // A change to the map (here to the same screen, as after a level) runs the synchronizables
    // before it, and the map takes the screen with its music.
    const std::size_t before = watcher->runsWithMapOnScreen.size();
    auto fullScreen = Composed<screens::IFullScreenManager>(*boot);
    Fibers::Fiber change(fullScreen->ChangeToSameScreen(), Fibers::FiberBucket::Update);
    for (int frame = 0; frame < 120 && !change.IsTerminated(); ++frame) run.Frames(1);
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

// The main map as a new player first sees it, once its fade has gone: the dots with their
// numbers, the first dot's stars, the locked dots' padlocks, the gate, the avatar over the dot
// to play and the buttons view. Half the phone's 1080 x 1920, to keep the golden image small.
TEST_F(MainMapCompositionTest, TheMainMapIsDrawnWithItsDotsAndTheAvatar) {
    GameRun run(prefs.path);
    run.engine.screen().SetResolution(540, 960);
    Boot* boot = OpenOnTheMap(run);
    ASSERT_NE(boot, nullptr) << run.FirstException();
    const auto fading = [&run] {
        for (const engine::Camera* camera : engine::SoftwareRasterizer::CamerasInOrder(run.engine))
            if (camera->gameObject()->name() == "FadeObject") return true;
        return false;
    };
    for (int frame = 0; frame < 300 && fading(); ++frame) run.Frames(1);
    ASSERT_FALSE(fading()) << "the map's fade did not end";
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

}  // namespace
