// Gives the play flow's level attempt the identifier of the game's level session, so both name the same attempt in analytics.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"

#include <memory>

namespace board {

class LevelSession;

// The game's part of an attempt that plays on a level session; its session may not exist yet.
// Implemented by game/flow/level's PlayLevelImplementation (the session is the current one of its
// holder); stand-in: tests/game/board/session/LevelSessionIdPatchupTests.cpp (SessionHoldingGame).
class ILevelSessionHolder {
public:
    virtual ~ILevelSessionHolder() = default;
    virtual std::shared_ptr<LevelSession> Session() const = 0;
};

// A start-up service: it hooks every new play flow, whose hook lists hold no reference to it.
class LevelSessionIdPatchup {
public:
    using ICorePlayFlow = VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow;
    using ILevelAttempt = VantrelModules::PuzzleCore::LevelPlaying::ILevelAttempt;
    using IPlayFlowEvents = VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents;

    explicit LevelSessionIdPatchup(std::shared_ptr<IPlayFlowEvents> playFlowEvents);
    LevelSessionIdPatchup(const LevelSessionIdPatchup&) = delete;
    LevelSessionIdPatchup& operator=(const LevelSessionIdPatchup&) = delete;

    static void HandlePlayFlowCreated(ICorePlayFlow& flow);
    // Copies the session's id to the attempt's runner when the game implementation holds a
    // session; finishes in its first step.
    static Fibers::Coroutine HandleLevelSessionStarted(std::shared_ptr<ILevelAttempt> attempt);

private:
    std::shared_ptr<IPlayFlowEvents> events_;
    engine::Subscription playFlowCreatedSubscription_;
};

}  // namespace board
