// A play flow stand-in shared by the tests of what hooks into play flows, and the events that
// announce new flows.
#pragma once

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"

#include <memory>
#include <vector>

namespace flow_fakes {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// A flow that is only its hook lists, its end event and the game a test gives it; a test that
// drives attempts through it overrides Run and FinalLevelAttempt.
class HookOnlyFlow : public lp::ICorePlayFlow {
public:
    // An empty Coroutine has no body to run. The other coroutine members answer in the same way,
    // so a flow under test gets past them without any work being done.
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    Fibers::Coroutine ScreenAcquired() override { return {}; }
    void ScreenLost() override {}
    void ScreenReady() override {}
    Fibers::Coroutine AttemptStarted(lp::AttemptPtr) override { return {}; }
    Fibers::Coroutine AttemptEnded(lp::AttemptPtr) override { return {}; }
    Fibers::Coroutine AttemptContinued(lp::AttemptPtr, lp::KeepPlayingResult) override { return {}; }
    Fibers::Coroutine ContinueDismissed(lp::AttemptPtr, Fibers::EnumeratorResult<lp::KeepPlayingResult>) override { return {}; }
    // Listeners can subscribe, but nothing in this class raises the two session events, and their
    // fields are private. A test that needs them raised has to override these accessors.
    engine::EventView<lp::SessionPtr> LevelSessionStarted() override { return sessionStarted; }
    engine::EventView<lp::SessionPtr> LevelSessionEnded() override { return sessionEnded; }
    engine::EventView<> PlayFlowEnded() override { return flowEnded; }
    // The hook accessors return the lists by reference, so what a listener registers lands in this
    // flow's own fields. A test can run the private lists through the same accessors.
    lp::StartViewInitializedHookList& StartViewInitializedHook() override { return startView; }
    lp::AttemptHookList& LevelStartedHook() override { return levelStarted; }
    lp::ContinueDismissedHookList& ContinueDismissedHook() override { return continueDismissed; }
    lp::LevelContinuedHookList& LevelContinuedHook() override { return levelContinued; }
    lp::AttemptHookList& LevelEndedHook() override { return levelEnded; }
    lp::ResultsShownHookList& ResultsShownHook() override { return resultsShown; }
    lp::UserDismissedOutOfLivesHookList& UserDismissedOutOfLives() override { return outOfLives; }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    lp::PostLevelPlayedAction FinalPostLevelAction() const override { return lp::PostLevelPlayedAction::Exit; }
    // There is no attempt and, below, no context, so code that reads either must cope with null
    // here or be tested with a subclass.
    lp::AttemptPtr FinalLevelAttempt() const override { return nullptr; }
    bool CancelledAtFirstBoosterSelection() const override { return false; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return game; }
    std::shared_ptr<lp::IPlayFlowContext> PlayFlowContext() const override { return nullptr; }
    Fibers::Coroutine EnsureGameScreen() override { return {}; }

    // Null until a test sets it; GameImplementation then hands out the same object.
    std::shared_ptr<lp::IPlayLevel> game;
    engine::Event<> flowEnded;
    screens::HookList<lp::AttemptPtr> levelStarted;
    screens::HookList<lp::AttemptPtr> levelEnded;
    levels::LevelProxy proxy{levels::MapIdentifier("Main"), std::vector<int>{0}};

private:
    engine::Event<lp::SessionPtr> sessionStarted, sessionEnded;
    screens::HookList<levels::LevelProxy, bool> startView;
    screens::BreakableHookList<lp::AttemptPtr> continueDismissed;
    screens::HookList<lp::AttemptPtr, lp::KeepPlayingResult> levelContinued;
    screens::HookList<std::shared_ptr<lp::ICorePlayFlow>, lp::PostLevelPlayedAction> resultsShown;
    screens::HookList<lp::SessionPtr> outOfLives;
};

class FlowEvents final : public lp::IPlayFlowEvents {
public:
    engine::EventView<std::shared_ptr<lp::ICorePlayFlow>> PlayFlowCreated() override { return created; }
    // A temporary flow supplies the default level. It lives until the call has returned, and the
    // level is copied into the new flow before that.
    std::shared_ptr<HookOnlyFlow> NewFlow() { return NewFlow(HookOnlyFlow().proxy); }
    // A flow of that level: the listeners see it from the start.
    std::shared_ptr<HookOnlyFlow> NewFlow(const levels::LevelProxy& level) {
        auto flow = std::make_shared<HookOnlyFlow>();
        flow->proxy = level;
        // Raised after the level is set and before the caller gets the flow, so listeners can read
        // LevelProxy at once, but a game set by the caller comes too late for them. A test that
        // needs it earlier can prepare a flow and raise created itself.
        created(flow);
        return flow;
    }
    engine::Event<std::shared_ptr<lp::ICorePlayFlow>> created;
};

}  // namespace flow_fakes
