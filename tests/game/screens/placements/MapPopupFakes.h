// Test doubles of the map popup tests: a session manager that starts sessions on request, a
// recording map flow as the provider, and scripted popups of distinct classes that log what the
// manager asks of them and what they show into one shared log.
#pragma once

#include "core/fibers/Fiber.h"
#include "core/game/GameSessionManager.h"
#include "game/screens/placements/MapPopupManager.h"

#include <memory>
#include <string>
#include <vector>

namespace map_popups_test {

using namespace placements;

using Log = std::vector<std::string>;

// Keeps the popups registered with it and runs nothing: what a feature's own tests read.
class KeepingPopups final : public IMapPopupManager {
public:
    bool IsPopupFlowRunning() const override { return false; }
    std::shared_ptr<IPopupManagerProvider> popupManagerProvider() const override { return nullptr; }
    const PopupResult& popupResult() const override { return result; }
    void ConsumeNewSession() override {}
    void RegisterPopupObject(std::shared_ptr<IMapPopup> popup) override { popups.push_back(std::move(popup)); }
    Fibers::Coroutine Run(std::shared_ptr<IPopupManagerProvider>, bool, int) override { return {}; }
    Fibers::Coroutine RunCustomLocation(std::shared_ptr<IPopupManagerProvider>, bool, int, PopupLocation) override { return {}; }
    std::vector<std::shared_ptr<IMapPopup>> popups;
    PopupResult result;
};

class FakeSessionManager : public game::IGameSessionManager {
public:
    VantrelModules::Foundation::EventView<> NewSessionStarted() override { return newSession; }
    void StartNewSession() override { newSession.Invoke(); }
    bool HasPendingSessionForRecipient(const void*) override { return false; }
    void ConsumeSessionForRecipient(const void*) override {}
    void CheckNewSession() override {}

private:
    engine::Event<> newSession;
};

// The main map flow as the manager sees it: logs "progress" when it animates the avatars.
class RecordingProvider : public IPopupManagerProvider {
public:
    RecordingProvider(std::shared_ptr<Log> log, std::shared_ptr<PopupConfig> config) : log(std::move(log)), config(std::move(config)) {}
    Fibers::Coroutine AnimateProgress() override { return Progress(log); }
    std::shared_ptr<PopupConfig> GetPopupConfig() override { return config; }

    std::shared_ptr<Log> log;
    std::shared_ptr<PopupConfig> config;

private:
    static Fibers::Coroutine Progress(std::shared_ptr<Log> log) {
        co_yield nullptr;  // the animation spans frames
        log->push_back("progress");
    }
};

// What a scripted popup adds to its flow when asked.
struct PopupScript {
    int popups = 1;
    int silentActions = 0;
};

// Logs "ask:<name>" when asked, "silent:<name>" for a silent action and "show:<name>#<i>" when
// its i-th popup coroutine (from 0) has run.
class ScriptedPopup : public IMapPopup {
public:
    ScriptedPopup(std::string name, PopupScript script, std::shared_ptr<Log> log)
        : name(std::move(name)), script(script), log(std::move(log)) {}

    void TryShowPopup(int, PopupFlow& flow) override {
        log->push_back("ask:" + name);
        for (int i = 0; i < script.silentActions; ++i) {
            std::shared_ptr<Log> shared = log;
            std::string text = "silent:" + name;
            flow.AddSilentAction([shared, text] { shared->push_back(text); });
        }
        for (int i = 0; i < script.popups; ++i) flow.AddPopup(Show(log, name + "#" + std::to_string(i)));
    }

    std::string name;
    PopupScript script;
    std::shared_ptr<Log> log;

private:
    static Fibers::Coroutine Show(std::shared_ptr<Log> log, std::string text) {
        co_yield nullptr;  // a popup view stays up for frames
        log->push_back("show:" + text);
    }
};

// Distinct classes, since the manager keeps one popup per class and finds entries by class name.
#define MAP_POPUP_TEST_CLASS(Name) \
    class Name : public ScriptedPopup { \
    public: \
        Name(PopupScript script, std::shared_ptr<Log> log) : ScriptedPopup(#Name, script, std::move(log)) {} \
    };
MAP_POPUP_TEST_CLASS(PopupA)
MAP_POPUP_TEST_CLASS(PopupB)
MAP_POPUP_TEST_CLASS(PopupC)
MAP_POPUP_TEST_CLASS(PopupD)
MAP_POPUP_TEST_CLASS(PopupE)
MAP_POPUP_TEST_CLASS(PopupF)
#undef MAP_POPUP_TEST_CLASS

// Steps a routine on a manual fiber to its end.
inline void RunToEnd(Fibers::Coroutine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

}  // namespace map_popups_test
