// Test doubles of the placement tests: a counting view presenter and presentation, scripted
// runnables of both forms that log their turns and show views, and the module built over the
// real configuration system, whose "Placements" section each test downloads.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/screens/placements/PlacementSystemBuilder.h"
#include "platform/android/ActivityPlugin.h"
#include "runtime/config/configuration/ConfigurationSystemBuilder.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/runtime/config/TestSupport.h"
#include "tests/ui/toolkit/views/CountingViewManager.h"
#include "ui/toolkit/views/UIView.h"

namespace placements_test {

using namespace placements;
using view_fakes::CountingViewManager;

// Stands in for the view framework's presentation: records shows and closes.
class RecordingViewPresentation : public IViewPresentation {
public:
    void ShowView(VantrelModules::ViewFramework::IView&) override { ++shows; }
    void CloseAndDestroyView(VantrelModules::ViewFramework::IView&, bool) override { ++closes; }
    Fibers::Coroutine WaitForAnimatingViews() override {
        ++waits;
        co_return;
    }
    int shows = 0;
    int closes = 0;
    int waits = 0;
};

// What a scripted runnable does in its turn.
struct Script {
    int views = 0;           // views shown through the mediator
    bool breakFlow = false;  // can-break form only
};

// Shared by the runnables of one test: the turns in order, with the runner's running ID at each turn.
struct TurnLog {
    std::vector<std::string> turns;
    std::vector<std::string> runningIds;
    std::function<std::string()> runningId;
    OmbrelUI::UIView* view = nullptr;
    std::shared_ptr<IPlacementViewMediator> lastMediator;  // the mediator of the latest turn
};

inline Fibers::Coroutine PlayTurn(std::string id, Script script, std::shared_ptr<IPlacementViewMediator> mediator,
                                  std::shared_ptr<TurnLog> log, Fibers::EnumeratorResult<bool> breakFlow) {
    log->turns.push_back(id);
    log->lastMediator = mediator;
    if (log->runningId) log->runningIds.push_back(log->runningId());
    co_yield nullptr;  // a runnable's turn spans frames
    for (int i = 0; i < script.views; ++i) mediator->ShowView(*log->view);
    if (script.breakFlow) breakFlow.Set(true);
}

class NoBreakRunnable : public IPlacementRunnableNoBreak {
public:
    NoBreakRunnable(std::string id, Script script, std::shared_ptr<TurnLog> log) : id(std::move(id)), script(script), log(std::move(log)) {}
    std::string ID() const override { return id; }
    Fibers::Coroutine Run(std::shared_ptr<IPlacementViewMediator> mediator) override {
        return PlayTurn(id, script, std::move(mediator), log, Fibers::EnumeratorResult<bool>());
    }

private:
    std::string id;
    Script script;
    std::shared_ptr<TurnLog> log;
};

class CanBreakRunnable : public IPlacementRunnableCanBreak {
public:
    CanBreakRunnable(std::string id, Script script, std::shared_ptr<TurnLog> log) : id(std::move(id)), script(script), log(std::move(log)) {}
    std::string ID() const override { return id; }
    Fibers::Coroutine Run(std::shared_ptr<IPlacementViewMediator> mediator, Fibers::EnumeratorResult<bool> breakFlow) override {
        return PlayTurn(id, script, std::move(mediator), log, breakFlow);
    }

private:
    std::string id;
    Script script;
    std::shared_ptr<TurnLog> log;
};

// Has both forms; its turns are logged as "<id>:nobreak" or "<id>:canbreak".
class BothFormsRunnable : public IPlacementRunnableNoBreak, public IPlacementRunnableCanBreak {
public:
    BothFormsRunnable(std::string id, Script script, std::shared_ptr<TurnLog> log) : id(std::move(id)), script(script), log(std::move(log)) {}
    std::string ID() const override { return id; }
    Fibers::Coroutine Run(std::shared_ptr<IPlacementViewMediator> mediator) override {
        return PlayTurn(id + ":nobreak", script, std::move(mediator), log, Fibers::EnumeratorResult<bool>());
    }
    Fibers::Coroutine Run(std::shared_ptr<IPlacementViewMediator> mediator, Fibers::EnumeratorResult<bool> breakFlow) override {
        return PlayTurn(id + ":canbreak", script, std::move(mediator), log, breakFlow);
    }

private:
    std::string id;
    Script script;
    std::shared_ptr<TurnLog> log;
};

class ScriptedBlocker : public IPlacementBlocker {
public:
    explicit ScriptedBlocker(bool blocks) : blocks(blocks) {}
    bool ShouldBlockPlacements() override {
        ++asked;
        return blocks;
    }
    bool blocks;
    int asked = 0;
};

// Steps a routine on a manual fiber to its end.
inline void RunToEnd(Fibers::Coroutine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    fiber.StepUntilTerminated();
}

// The module over the real configuration system; Download replaces the whole document.
class PlacementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JsonSerializer::Reset();
        placements::RegisterPlacementsTypes(registry.Get());
        engine::Engine& running = device.Start(BUBBLES_DATA_DIR);
        platform::android::ActivityPlugin& plugin = platform::android::ActivityPlugin::Current();
        plugin.Answer("getPackageVersionCode", std::int32_t{120});
        plugin.Answer("getPackageVersionName", std::string("1.2.3"));
        plugin.Answer("getPackageName", std::string("com.vantrel.bubbles"));
        auto info = std::make_shared<VantrelModules::SystemInfoHelperModule::SystemInfo>();
        configuration = std::static_pointer_cast<VantrelModules::Configuration::ConfigurationSystem>(
            VantrelModules::Configuration::ConfigurationSystemBuilder(info, std::make_shared<config_test::FakeLifeCycle>()).Build());
        log->view = running.CreateGameObject("View")->AddComponent<OmbrelUI::UIView>();
    }
    void TearDown() override {
        VantrelModules::Foundation::ManagerRepository::Reset();
        system.reset();
        configuration.reset();
        JsonSerializer::Reset();
    }

    void Download(const std::string& placementsJson) {
        std::string document = "{\"Version\": 2" + (placementsJson.empty() ? std::string() : ", \"Placements\": " + placementsJson) + "}";
        configuration->configurationUpdateController->UpdateRepository(VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(document));
    }
    // Forgets the turns and reports of earlier cases; the next Build makes a new module.
    void StartCase() {
        OmbrelUI::UIView* view = log->view;
        log = std::make_shared<TurnLog>();
        log->view = view;
        analytics->events.clear();
    }
    // Downloads the section, then builds the module over it.
    void Build(const std::string& placementsJson) {
        Download(placementsJson);
        system = std::static_pointer_cast<PlacementSystem>(
            PlacementSystemBuilder(configuration->configurationManager, viewManager, presentation, analytics).Build());
        // Weak: the runner's runnables hold the log.
        log->runningId = [weak = std::weak_ptr(system->placementRunner)] {
            const auto runner = weak.lock();
            return runner ? runner->RunningPlacementId() : std::string();
        };
    }
    template <class R>
    std::shared_ptr<R> Register(const std::string& id, Script script = {}) {
        auto runnable = std::make_shared<R>(id, script, log);
        system->placementRunnableRegistry->RegisterRunnable(runnable);
        return runnable;
    }
    // Runs a breakable placement and answers wasFlowBroken.
    bool RunBreakable(const BreakablePlacementIdentifier& placement) {
        Fibers::EnumeratorResult<bool> broken;
        RunToEnd(system->placementRunner->Run(placement, broken));
        return broken;
    }
    void RunNonBreakable() { RunToEnd(system->placementRunner->Run(PlacementIdentifier::PreAnimateAvatar)); }

    // The client errors logged so far, as "name|data0|data1".
    std::vector<std::string> ClientErrors() const {
        std::vector<std::string> errors;
        for (const auto& event : analytics->events) {
            if (event.EventName != "clientError") continue;
            auto param = [&](const char* name) {
                auto found = event.Params.find(name);
                return found == event.Params.end() ? std::string() : found->second;
            };
            errors.push_back(param("errorName") + "|" + param("data0") + "|" + param("data1"));
        }
        return errors;
    }

    core::reflection::ScopedRegistry registry;
    config_test::Device device;
    std::shared_ptr<VantrelModules::Configuration::ConfigurationSystem> configuration;
    std::shared_ptr<RecordingViewPresentation> presentation = std::make_shared<RecordingViewPresentation>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<CountingViewManager> viewManager = std::make_shared<CountingViewManager>();
    std::shared_ptr<PlacementSystem> system;
    std::shared_ptr<TurnLog> log = std::make_shared<TurnLog>();
};

}  // namespace placements_test
