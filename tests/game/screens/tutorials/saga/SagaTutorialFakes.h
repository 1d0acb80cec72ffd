// Stand-ins for the saga tutorials' tests: play-flow events over a flow that only keeps its hook
// lists, an attempt, the game view's objective events and the board's controls.
#pragma once

#include "game/board/session/NestedEnabler.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/screens/tutorials/saga/SagaTutorialConditions.h"
#include "game/screens/tutorials/saga/SagaTutorialHelpers.h"

#include <memory>
#include <string>
#include <vector>

namespace saga_tutorials_test {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// A flow that is only its hook lists.
class HookOnlyFlow final : public lp::ICorePlayFlow {
public:
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    Fibers::Coroutine ScreenAcquired() override { return {}; }
    void ScreenLost() override {}
    void ScreenReady() override {}
    Fibers::Coroutine AttemptStarted(lp::AttemptPtr) override { return {}; }
    Fibers::Coroutine AttemptEnded(lp::AttemptPtr) override { return {}; }
    Fibers::Coroutine AttemptContinued(lp::AttemptPtr, lp::KeepPlayingResult) override { return {}; }
    Fibers::Coroutine ContinueDismissed(lp::AttemptPtr, Fibers::EnumeratorResult<lp::KeepPlayingResult>) override { return {}; }
    engine::EventView<lp::SessionPtr> LevelSessionStarted() override { return sessionStarted; }
    engine::EventView<lp::SessionPtr> LevelSessionEnded() override { return sessionEnded; }
    engine::EventView<> PlayFlowEnded() override { return flowEnded; }
    lp::StartViewInitializedHookList& StartViewInitializedHook() override { return startView; }
    lp::AttemptHookList& LevelStartedHook() override { return levelStarted; }
    lp::ContinueDismissedHookList& ContinueDismissedHook() override { return continueDismissed; }
    lp::LevelContinuedHookList& LevelContinuedHook() override { return levelContinued; }
    lp::AttemptHookList& LevelEndedHook() override { return levelEnded; }
    lp::ResultsShownHookList& ResultsShownHook() override { return resultsShown; }
    lp::UserDismissedOutOfLivesHookList& UserDismissedOutOfLives() override { return outOfLives; }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    lp::PostLevelPlayedAction FinalPostLevelAction() const override { return lp::PostLevelPlayedAction::Exit; }
    lp::AttemptPtr FinalLevelAttempt() const override { return nullptr; }
    bool CancelledAtFirstBoosterSelection() const override { return false; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return nullptr; }
    std::shared_ptr<lp::IPlayFlowContext> PlayFlowContext() const override { return nullptr; }
    Fibers::Coroutine EnsureGameScreen() override { return {}; }

    screens::HookList<lp::AttemptPtr> levelStarted;

private:
    engine::Event<lp::SessionPtr> sessionStarted, sessionEnded;
    engine::Event<> flowEnded;
    screens::HookList<levels::LevelProxy, bool> startView;
    screens::BreakableHookList<lp::AttemptPtr> continueDismissed;
    screens::HookList<lp::AttemptPtr, lp::KeepPlayingResult> levelContinued;
    screens::HookList<lp::AttemptPtr> levelEnded;
    screens::HookList<std::shared_ptr<lp::ICorePlayFlow>, lp::PostLevelPlayedAction> resultsShown;
    screens::HookList<lp::SessionPtr> outOfLives;
    levels::LevelProxy proxy{levels::MapIdentifier("Main"), std::vector<int>{0}};
};

class FlowEvents final : public lp::IPlayFlowEvents {
public:
    engine::EventView<std::shared_ptr<lp::ICorePlayFlow>> PlayFlowCreated() override { return created; }
    std::shared_ptr<HookOnlyFlow> NewFlow() {
        auto flow = std::make_shared<HookOnlyFlow>();
        created(flow);
        return flow;
    }
    engine::Event<std::shared_ptr<lp::ICorePlayFlow>> created;
};

// An attempt that answers nothing: the tests read its level through their own reader.
class BlankAttempt final : public lp::ILevelAttempt {
public:
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    std::shared_ptr<lp::ILevelSessionRunner> LevelSession() const override { return nullptr; }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return nullptr; }
    bool WasCompletedBefore() const override { return false; }
    lp::LevelEndState FinalEndState() const override { return lp::LevelEndState::Undetermined; }
    double SecondsPlayed() const override { return 0; }
    std::shared_ptr<lp::ILevelSessionStats> Stats() const override { return nullptr; }
    bool Completed() const override { return false; }
    bool WasCompletedForTheFirstTime() const override { return false; }
    bool DidPlayAndFail() const override { return false; }
    std::int32_t LevelSeed() const override { return 0; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view) const override { return 0; }

    levels::LevelProxy proxy{levels::MapIdentifier("Main"), std::vector<int>{0}};
};

class RecordingControls final : public VantrelModules::ViewTutorials::ITutorialLevelControls {
public:
    void DisableCannonInput() override { input.Push(); }
    void EnableCannonInput() override { input.Pop(); }
    void ChangeCannonSwappingEnabled(bool enabled) override { swapping += enabled; }
    void DisableAllBoosterButtons(const board::InventoryItem& except) override { onlyButton = except; }
    void EnableAllBoosterButtons() override { onlyButton = "(all)"; }

    board::NestedEnabler input;
    board::NestedEnabler swapping;
    std::string onlyButton = "(all)";
};

class FakeGameViews final : public VantrelModules::ViewTutorials::ISagaTutorialGameViews {
public:
    std::optional<engine::EventView<>> OnLevelObjectiveViewFinished() override {
        return shown ? std::optional<engine::EventView<>>(objectiveFinished) : std::nullopt;
    }
    std::optional<engine::EventView<>> OnLevelObjectiveViewFinishedOverride() override {
        return shown ? std::optional<engine::EventView<>>(objectiveFinishedOverride) : std::nullopt;
    }
    std::shared_ptr<VantrelModules::ViewTutorials::ITutorialLevelControls> LevelControls() override { return shown ? controls : nullptr; }

    bool shown = true;
    engine::Event<> objectiveFinished, objectiveFinishedOverride;
    std::shared_ptr<RecordingControls> controls = std::make_shared<RecordingControls>();
};

}  // namespace saga_tutorials_test
