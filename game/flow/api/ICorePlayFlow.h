// ICorePlayFlow: one visit to one level, with the hook lists through which features join it.
#pragma once

#include "core/fibers/IFiberRunnable.h"
#include "engine/scene/Event.h"
#include "game/flow/api/ILevelAttempt.h"
#include "game/screens/flows/hooks/HookList.h"
#include "game/screens/flows/hooks/IFullScreenOwner.h"

#include <memory>

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ICorePlayFlow;

using AttemptPtr = std::shared_ptr<ILevelAttempt>;
using SessionPtr = std::shared_ptr<ILevelSessionRunner>;

// The start view is shown, before the flow waits for it: (level, isRetrying).
using StartViewInitializedHookList = screens::IHookList<levels::LevelProxy, bool>;
// LevelStartedHook and LevelEndedHook.
using AttemptHookList = screens::IHookList<AttemptPtr>;
// The player declined a continue; a callback that breaks out keeps the attempt alive.
using ContinueDismissedHookList = screens::IBreakableHookList<AttemptPtr>;
using LevelContinuedHookList = screens::IHookList<AttemptPtr, KeepPlayingResult>;
using ResultsShownHookList = screens::IHookList<std::shared_ptr<ICorePlayFlow>, PostLevelPlayedAction>;
using UserDismissedOutOfLivesHookList = screens::IHookList<SessionPtr>;

// Made by IPlayFlowFactory and run by yielding it (as a shared_ptr) on the caller's fiber.
// Hooks are registered before the run and run in registration order on that fiber.
class ICorePlayFlow : public Fibers::IFiberRunnable, public screens::IFullScreenOwner, public ILevelAttemptResponder {
public:
    virtual engine::EventView<SessionPtr> LevelSessionStarted() = 0;
    virtual engine::EventView<SessionPtr> LevelSessionEnded() = 0;
    // Raised once, after the game screen was popped.
    virtual engine::EventView<> PlayFlowEnded() = 0;

    virtual StartViewInitializedHookList& StartViewInitializedHook() = 0;
    virtual AttemptHookList& LevelStartedHook() = 0;
    virtual ContinueDismissedHookList& ContinueDismissedHook() = 0;
    virtual LevelContinuedHookList& LevelContinuedHook() = 0;
    virtual AttemptHookList& LevelEndedHook() = 0;
    virtual ResultsShownHookList& ResultsShownHook() = 0;
    virtual UserDismissedOutOfLivesHookList& UserDismissedOutOfLives() = 0;

    virtual const levels::LevelProxy& LevelProxy() const = 0;
    // Exit until the flow ends.
    virtual PostLevelPlayedAction FinalPostLevelAction() const = 0;
    // The latest attempt; none when none was played.
    virtual AttemptPtr FinalLevelAttempt() const = 0;
    // True while no attempt has been played in this flow.
    virtual bool CancelledAtFirstBoosterSelection() const = 0;
    // None until the run begins.
    virtual std::shared_ptr<IPlayLevel> GameImplementation() const = 0;
    virtual std::shared_ptr<IPlayFlowContext> PlayFlowContext() const = 0;
    // Gives the flow the full screen, or rebuilds it when the flow holds it already. The flow
    // outlives the returned coroutine.
    virtual Fibers::Coroutine EnsureGameScreen() = 0;
};

// The entry for every caller that plays a level: PlayFlowCreated listeners register their hooks
// inside the call, the caller after it returns.
class IPlayFlowFactory {
public:
    virtual ~IPlayFlowFactory() = default;
    virtual std::shared_ptr<ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy& proxy,
                                                              std::shared_ptr<IPlayFlowContext> playFlowContext) = 0;
};

class IPlayFlowEvents {
public:
    virtual ~IPlayFlowEvents() = default;
    // Raised for every new flow before its caller gets it.
    virtual engine::EventView<std::shared_ptr<ICorePlayFlow>> PlayFlowCreated() = 0;
};

class IPlayFlowEventEmitter {
public:
    virtual ~IPlayFlowEventEmitter() = default;
    virtual void EmitPlayFlowCreated(std::shared_ptr<ICorePlayFlow> corePlayFlow) = 0;
};

// The context of the most recently created flow, while it runs.
class IPlayFlowContextGetter {
public:
    virtual ~IPlayFlowContextGetter() = default;
    virtual bool HasContext() const = 0;
    // None when there is none.
    virtual std::shared_ptr<IPlayFlowContext> GetContext() const = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
