// Stand-ins for the enter-foreground tests: a placement runner whose runs last until the test lets
// them end, a popup manager with a running flag, life-cycle events the test raises, and a play
// level that carries a start info. The view manager and the play flow are the shared ones.
#pragma once

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/screens/placements/PlacementIdentifier.h"
#include "game/screens/placements/PlacementRunners.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/ui/toolkit/views/CountingViewManager.h"

#include <memory>
#include <string>
#include <vector>

namespace foreground_test {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;
using flow_fakes::FlowEvents;
using flow_fakes::HookOnlyFlow;
using view_fakes::CountingViewManager;

// Logs "breakable <id>" or "non-breakable <id>" when a run starts; a run lasts until `release`.
class HeldPlacementRunner final : public placements::IPlacementRunner {
public:
    std::vector<std::string> log;
    std::string running;
    bool release = false;

    Fibers::Coroutine Run(const placements::BreakablePlacementIdentifier& placement, Fibers::EnumeratorResult<bool> wasFlowBroken) override {
        log.push_back("breakable " + placement.ID() + (wasFlowBroken.value() ? " (result set)" : ""));
        return Hold(this);
    }
    Fibers::Coroutine Run(const placements::NonBreakablePlacementIdentifier& placement) override {
        log.push_back("non-breakable " + placement.ID());
        return Hold(this);
    }
    std::string RunningPlacementId() const override { return running; }
    void SetOverrideCategoryViewLimit(placements::PlacementCategory, int) override {}
    void RemoveOverrideCategoryViewLimit(placements::PlacementCategory) override {}

private:
    static Fibers::Coroutine Hold(HeldPlacementRunner* self) {
        while (!self->release) co_yield nullptr;
    }
};

class FlaggedPopupManager final : public placements::IMapPopupManager {
public:
    bool running = false;
    bool IsPopupFlowRunning() const override { return running; }
    std::shared_ptr<placements::IPopupManagerProvider> popupManagerProvider() const override { return nullptr; }
    const placements::PopupResult& popupResult() const override { return result; }
    void ConsumeNewSession() override {}
    void RegisterPopupObject(std::shared_ptr<placements::IMapPopup>) override {}
    Fibers::Coroutine Run(std::shared_ptr<placements::IPopupManagerProvider>, bool, int) override { return {}; }
    Fibers::Coroutine RunCustomLocation(std::shared_ptr<placements::IPopupManagerProvider>, bool, int, placements::PopupLocation) override {
        return {};
    }

private:
    placements::PopupResult result;
};

class RaisedLifeCycle final : public VantrelModules::Foundation::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground; }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return boot; }
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    engine::Event<> foreground;
    engine::Event<> boot;
};

// A play level that answers only its start info; none until the test sets one.
class StartInfoLevel final : public lp::IPlayLevelImplementation {
public:
    std::shared_ptr<lp::LevelStartInfo> startInfo;

    std::shared_ptr<lp::LevelStartInfo> CurrentLevelStartInfo() const override { return startInfo; }
    void RegisterSelectedPregameBoosterCallback(lp::BoosterInfoCallback) override {}
    std::shared_ptr<board::LevelSession> Session() const override { return nullptr; }
    engine::EventView<std::int32_t> MovesUsed() override { return moves; }
    lp::LevelInformation GetLevelInformation() override { return {}; }
    void Initialize(const levels::LevelProxy&, std::shared_ptr<lp::IPlayFlowContext>) override {}
    void CreateViews(std::shared_ptr<lp::ILevelStartInfo>) override {}
    void DestroyViews() override {}
    lp::LevelAttemptInfo StartAttempt() override { return {}; }
    Fibers::Coroutine PlayUntilImmediateEndState(Fibers::EnumeratorResult<lp::LevelEndResult>) override { return {}; }
    std::shared_ptr<lp::ILevelSessionStats> ConcludeAttemptAndGetStats() override { return nullptr; }
    std::shared_ptr<lp::ILevelSessionStats> GetStats() override { return nullptr; }
    Fibers::Coroutine RunContinueFlow(Fibers::EnumeratorResult<lp::KeepPlayingResult>) override { return {}; }
    Fibers::Coroutine ShowOutOfLivesView(Fibers::EnumeratorResult<bool>) override { return {}; }
    std::shared_ptr<lp::ILevelStartInfo> CreateLevelStartInfo() override { return nullptr; }
    std::vector<lp::BoosterInfo> GetBoosterInfo() override { return {}; }

private:
    engine::Event<std::int32_t> moves;
};

}  // namespace foreground_test
