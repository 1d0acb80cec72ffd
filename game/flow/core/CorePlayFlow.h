// CorePlayFlow: one visit to one level, from the first start view through its sessions and
// attempts to the post-level action its caller reads.
#pragma once

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/core/IControllerFactory.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"

#include <memory>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Made by PlayFlowFactory (always through make_shared: it hands itself to the full-screen manager,
// its sessions and its attempts) and run once by yielding it on the caller's fiber, which it
// keeps alive while it runs. It catches nothing: an exception of a hook or of the game ends the
// caller's fiber. Main thread only.
class CorePlayFlow final : public ICorePlayFlow, public std::enable_shared_from_this<CorePlayFlow> {
public:
    CorePlayFlow(std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                 std::shared_ptr<IPlayLevelImplementationFactory> playLevelImplementationFactory, levels::LevelProxy levelProxy,
                 std::shared_ptr<IPlayFlowContext> playFlowContext, std::shared_ptr<IControllerFactory> controllerFactory);
    CorePlayFlow(const CorePlayFlow&) = delete;
    CorePlayFlow& operator=(const CorePlayFlow&) = delete;

    engine::EventView<SessionPtr> LevelSessionStarted() override { return levelSessionStarted_; }
    engine::EventView<SessionPtr> LevelSessionEnded() override { return levelSessionEnded_; }
    engine::EventView<> PlayFlowEnded() override { return playFlowEnded_; }

    StartViewInitializedHookList& StartViewInitializedHook() override { return startViewInitializedHook_; }
    AttemptHookList& LevelStartedHook() override { return levelStartedHook_; }
    ContinueDismissedHookList& ContinueDismissedHook() override { return continueDismissedHook_; }
    LevelContinuedHookList& LevelContinuedHook() override { return levelContinuedHook_; }
    AttemptHookList& LevelEndedHook() override { return levelEndedHook_; }
    ResultsShownHookList& ResultsShownHook() override { return resultsShownHook_; }
    UserDismissedOutOfLivesHookList& UserDismissedOutOfLives() override { return userDismissedOutOfLives_; }

    const levels::LevelProxy& LevelProxy() const override { return levelProxy_; }
    PostLevelPlayedAction FinalPostLevelAction() const override { return finalPostLevelAction_; }
    AttemptPtr FinalLevelAttempt() const override { return latestAttempt_; }
    bool CancelledAtFirstBoosterSelection() const override { return latestAttempt_ == nullptr; }
    std::shared_ptr<IPlayLevel> GameImplementation() const override { return gameImplementation_; }
    std::shared_ptr<IPlayFlowContext> PlayFlowContext() const override { return playFlowContext_; }
    Fibers::Coroutine EnsureGameScreen() override;
    // The session that runs or ran last; none before the run.
    SessionPtr CurrentSession() const { return currentSession_; }

    // IFiberRunnable
    Fibers::Coroutine Run() override;
    void OnExit() override {}
    // IFullScreenOwner: the game's views follow the screen.
    Fibers::Coroutine ScreenAcquired() override;
    void ScreenLost() override;
    void ScreenReady() override {}
    // ILevelAttemptResponder
    Fibers::Coroutine AttemptStarted(AttemptPtr attempt) override;
    Fibers::Coroutine AttemptEnded(AttemptPtr attempt) override;
    Fibers::Coroutine AttemptContinued(AttemptPtr attempt, KeepPlayingResult keepPlayingResult) override;
    Fibers::Coroutine ContinueDismissed(AttemptPtr attempt, Fibers::EnumeratorResult<KeepPlayingResult> keepPlaying) override;

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<CorePlayFlow> self);
    static Fibers::Coroutine Ensure(std::shared_ptr<CorePlayFlow> self);
    static Fibers::Coroutine Acquire(std::shared_ptr<CorePlayFlow> self);
    static Fibers::Coroutine Dismissed(std::shared_ptr<CorePlayFlow> self, AttemptPtr attempt,
                                       Fibers::EnumeratorResult<KeepPlayingResult> keepPlaying);
    bool IsTopOwner() const;

    engine::Event<SessionPtr> levelSessionStarted_;
    engine::Event<SessionPtr> levelSessionEnded_;
    engine::Event<> playFlowEnded_;
    screens::HookList<levels::LevelProxy, bool> startViewInitializedHook_;
    screens::HookList<AttemptPtr> levelStartedHook_;
    screens::BreakableHookList<AttemptPtr> continueDismissedHook_;
    screens::HookList<AttemptPtr> levelEndedHook_;
    screens::HookList<AttemptPtr, KeepPlayingResult> levelContinuedHook_;
    screens::HookList<std::shared_ptr<ICorePlayFlow>, PostLevelPlayedAction> resultsShownHook_;
    screens::HookList<SessionPtr> userDismissedOutOfLives_;

    levels::LevelProxy levelProxy_;
    std::shared_ptr<IPlayLevel> gameImplementation_;
    PostLevelPlayedAction finalPostLevelAction_ = PostLevelPlayedAction::Exit;
    std::shared_ptr<IPlayFlowContext> playFlowContext_;
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager_;
    std::shared_ptr<IPlayLevelImplementationFactory> playLevelImplementationFactory_;
    std::shared_ptr<IControllerFactory> controllerFactory_;
    AttemptPtr latestAttempt_;
    SessionPtr currentSession_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
