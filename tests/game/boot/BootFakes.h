// Stand-ins for the boot tests: the screens the boot and story flows show, a main map flow and its
// factory, plain level sessions, a consent presenter, and a run of the whole game over a temp folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Engine.h"
#include "game/board/session/LevelSession.h"
#include "game/boot/Boot.h"
#include "game/boot/BootPorts.h"
#include "game/boot/flows/FlowPorts.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "game/screens/flows/hooks/IFullScreenOwner.h"
#include "tests/game/board/SessionFakes.h"

namespace boot_test {

using Fablewick::Boot;

// Each call by name, with whether requests were held back at that moment ("+" held, "-" not).
class RecordingFlowScreens final : public Fablewick::Flows::IFlowScreens {
public:
    void FadeAndSwitchToIntro() override { Note("intro"); }
    Fibers::Coroutine WaitForFadeDown() override {
        Note("fade down");
        co_yield nullptr;
    }
    Fibers::Coroutine WaitForFadeUp() override {
        Note("fade up");
        co_yield nullptr;
    }
    engine::Subscription SubscribeIntroClosed(std::function<void(Fablewick::Flows::IntroResult)> handler) override {
        Note("intro closed?");
        return introClosed.Subscribe(std::move(handler));
    }
    void CloseAllViews() override { Note("close all"); }
    void ShowGameViewBehindStory(std::shared_ptr<board::LevelSession> session) override {
        Note("game view");
        shownSession = std::move(session);
    }
    void SetFrontFill(float alpha) override { Note("front fill " + std::to_string(static_cast<int>(alpha))); }
    Fibers::Coroutine FadeFrontFill(float, float, int) override {
        Note("fade front fill");
        co_return;
    }
    // Scripted: the intro is done at once, skipped or watched as `skipStory` says.
    void ShowStoryIntro(std::function<void(bool)> done, std::shared_ptr<board::LevelSession>) override {
        Note("story intro");
        if (storyPoints) shownSession->Points = *storyPoints;
        done(skipStory);
    }
    void ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow>) override {
        Note("story outro");
        done();
    }
    // The buttons view is up from the `buttonsViewAt`-th question on.
    bool MainMapButtonsViewExists() override {
        Note("buttons view?");
        return ++buttonsViewQuestions >= buttonsViewAt;
    }
    void SetAutomaticPushToFullScreen(const std::shared_ptr<screens::IFlow>&) override { Note("automatic push"); }
    void ActivateProgressMarker(const std::shared_ptr<screens::IFlow>&) override { Note("progress marker"); }
    void MarkIntroAnimationFinished() override { Note("intro animation finished"); }
    void PlayMapMusicLooping() override { Note("map music"); }
    void EnableCameraInput() override { Note("camera input"); }

    void CloseIntro(Fablewick::Flows::IntroResult result) { introClosed.Invoke(result); }

    std::vector<std::string> calls;
    engine::Event<Fablewick::Flows::IntroResult> introClosed;
    std::shared_ptr<board::LevelSession> shownSession;
    std::optional<int> storyPoints;
    bool skipStory = false;
    int buttonsViewAt = 1;
    int buttonsViewQuestions = 0;

private:
    void Note(std::string call) { calls.push_back(call + (Boot::AreRequestsBlocked() ? " +" : " -")); }
};

// Changes the full screen at once.
class InstantTransition final : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { co_return; }
    Fibers::Coroutine TransitionIn() override { co_return; }
    void FullyOut() override {}
};

// Stays on the flow stack until the stack ends it.
class FakeMainMapFlow final : public screens::IFlow {
public:
    Fibers::Coroutine Run() override {
        for (;;) co_yield nullptr;
    }
    void OnExit() override {}
};

class CountingMainMapFlowFactory final : public VantrelModules::SagaCore::IMainMapFlowFactory {
public:
    std::shared_ptr<screens::IFlow> CreateMainMapFlow() override {
        made.push_back(std::make_shared<FakeMainMapFlow>());
        return made.back();
    }
    std::vector<std::shared_ptr<screens::IFlow>> made;
};

// Sessions without a board.
class PlainSessions final : public VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionFactory {
public:
    std::shared_ptr<board::LevelSession> CreateLevelSession(std::shared_ptr<board::ILevelProxy> level) override {
        board::LevelSessionServices services;
        services.prefs = std::make_shared<board::testing::MemoryPrefs>();
        services.makeSessionId = [] { return std::string("story"); };
        made.push_back(std::make_shared<board::LevelSession>(std::move(level), inventory, nullptr, nullptr, services));
        return made.back();
    }
    std::shared_ptr<board::testing::FakeInventory> inventory = std::make_shared<board::testing::FakeInventory>();
    std::vector<std::shared_ptr<board::LevelSession>> made;
};

// Its Show waits `frames` frames and notes its end.
class ScriptedConsentsPresenter final : public Fablewick::IPlayerConsentsPresenter {
public:
    static constexpr std::string_view QualifiedName = "BootTest.ScriptedConsentsPresenter";
    Fibers::Coroutine Show() override {
        for (int i = 0; i < frames; ++i) co_yield nullptr;
        ended = true;
    }
    int frames = 2;
    bool ended = false;
};

// A unique temp folder, removed with the object.
struct TempFolder {
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    std::filesystem::path path;
};

}  // namespace boot_test
