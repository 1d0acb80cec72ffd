#include "tests/game/boot/BootGameRun.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/SceneLoading.h"
#include "game/boot/HeadlessStart.h"
#include "game/boot/RunReset.h"

namespace boot_test {

TempFolder::TempFolder(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = std::filesystem::path(::testing::TempDir()) /
           (name + "-" + (info ? std::string(info->name()) : std::string("run")) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

GameRun::GameRun(const std::filesystem::path& prefs) {
    Fablewick::PrepareHeadlessStart(engine, registry.Get(), BUBBLES_DATA_DIR, prefs);

    Fablewick::BootServices& services = Fablewick::BootServices::Current();
    services.screens = screens;
    services.mainMapFlowFactory = mainMaps;
    services.levelSessionFactory = sessions;
    services.levelSessionSetter = currentSession;
    services.makeStoryLevel = [](const levels::LevelProxy& level) {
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
    return scene ? scene->GetComponent<Boot>() : nullptr;
}

std::string GameRun::FirstException() {
    for (const auto& entry : engine.console().entries())
        if (entry.type == engine::LogType::Exception) return entry.text;
    return {};
}

}  // namespace boot_test
