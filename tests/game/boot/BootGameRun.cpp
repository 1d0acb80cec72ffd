#include "tests/game/boot/BootGameRun.h"

#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/SceneLoading.h"
#include "game/boot/HeadlessStart.h"
#include "game/boot/RunReset.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/levels/LevelProxy.h"
#include "game/map/api/IMainMapFlow.h"
#include "services/consent/agegate/AgeInfo.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"

namespace boot_test {

TempFolder::TempFolder(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep parallel processes apart: "ads" in test Foo under
    // process 42 gives "ads-Foo-42". Two folders with the same name in one test share a path, and
    // the second empties the first.
    path = std::filesystem::path(::testing::TempDir()) /
           (name + "-" + (info ? std::string(info->name()) : std::string("run")) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the program.
    std::filesystem::remove_all(path, ignored);
}

GameRun::GameRun(const std::filesystem::path& prefs) {
    Fablewick::PrepareHeadlessStart(engine, registry.Get(), BUBBLES_DATA_DIR, prefs);
    // The device's player consented on an earlier start: the consent step (the built-in
    // configuration asks the stand-in's country) shows no view that these runs would have to answer.
    VantrelModules::AgeInfo::SetUserHasConsented(true);

    lent.screens = screens;
    lent.mainMapFlowFactory = mainMaps;
    lent.levelSessionFactory = sessions;
    lent.levelSessionSetter = currentSession;
    lent.makeStoryLevel = [](const levels::LevelProxy& level) {
        auto proxy = std::make_shared<board::testing::FakeProxy>();
        proxy->index = level.Index();
        return proxy;
    };
}

GameRun::~GameRun() {
    // The composed stack, once registration has run.
    if (auto flowStack = VantrelModules::Foundation::ManagerRepository::TryGet<screens::IFlowStack>()) flowStack->TerminateAll();
    Fablewick::ResetGameForNewRun();
}

Boot* GameRun::Open() {
    engine::GameObject* scene = engine::OpenScene(engine, "Boot");
    Boot* boot = scene ? scene->GetComponent<Boot>() : nullptr;
    // Lent before the first frame, which composes.
    if (boot) boot->lent = lent;
    return boot;
}

std::string GameRun::FirstException() {
    // Empty means no exception was logged, so tests compare the result with "".
    for (const auto& entry : engine.console().entries())
        if (entry.type == engine::LogType::Exception) return entry.text;
    return {};
}

// Stops at the first part that can't be made and returns what it has, so callers check game and
// shown for null before use.
ShownLevel ShowLevel(GameRun& run, const Boot& boot, const levels::LevelProxy& level) {
    namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
    ShownLevel shown;
    shown.flow = Composed<LevelPlaying::IPlayFlowFactory>(boot)->CreateCorePlayFlow(level, nullptr);
    if (!shown.flow) return shown;
    shown.game = std::dynamic_pointer_cast<LevelPlaying::PlayLevelImplementation>(
        Composed<LevelPlaying::IPlayLevelImplementationFactory>(boot)->CreatePlayLevelImplementor(shown.flow->LevelProxy()));
    if (!shown.game) return shown;
    shown.game->Initialize(shown.flow->LevelProxy(), nullptr);
    shown.game->CreateViews(nullptr);
    run.Frames(2);
    shown.shown = dynamic_cast<LevelPlaying::ManagedGameView*>(shown.game->GameView());
    return shown;
}

Boot* OpenOnTheMap(GameRun& run, const std::function<void(Boot&)>& composed) {
    // The lent FakeMainMapFlow is no map::IMainMapFlow, so with its factory in place the wait
    // below could never succeed.
    run.lent.mainMapFlowFactory = nullptr;
    run.lent.levelSessionFactory = nullptr;
    run.lent.levelSessionSetter = nullptr;
    Boot* boot = run.Open();
    if (!boot) return nullptr;
    for (int frame = 0; frame < 10 && boot->BuildOrder().empty(); ++frame) run.Frames(1);
    if (boot->BuildOrder().empty() || !boot->BuildResults() || !run.FirstException().empty()) return nullptr;
    // Runs after composition but before the intro is closed, so a caller can still adjust composed
    // services.
    if (composed) composed(*boot);
    auto fullScreen = Composed<screens::IFullScreenManager>(*boot);
    bool introClosed = false;  // a returning player's
    for (int frame = 0; frame < 900 && !std::dynamic_pointer_cast<map::IMainMapFlow>(fullScreen->Top()); ++frame) {
        run.Frames(1);
        // Each call is noted with whether requests were blocked; the intro is closed once the
        // boot listens for it.
        const auto listening = [](const std::string& call) { return call.rfind("intro closed?", 0) == 0; };
        if (!introClosed && std::any_of(run.screens->calls.begin(), run.screens->calls.end(), listening)) {
            introClosed = true;
            run.screens->CloseIntro(Fablewick::Flows::IntroResult::Play);
        }
    }
    return std::dynamic_pointer_cast<map::IMainMapFlow>(fullScreen->Top()) ? boot : nullptr;
}

}  // namespace boot_test
