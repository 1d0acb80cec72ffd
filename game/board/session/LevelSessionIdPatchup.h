// Gives the play flow's level attempt the identifier of the game's level session, so both name the same attempt in analytics.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace board {

class LevelSession;

// The play flow's ports (its subsystem plugs in behind them).

// The game's part of an attempt; its session may not exist yet.
// Port: filled by game/flow (the play-level implementation, not built yet); stand-in: tests/game/board/session/LevelSessionStatsTests.cpp (FakePlayFlow).
class IPlayLevel {
public:
    virtual ~IPlayLevel() = default;
    virtual LevelSession* Session() const = 0;
};

// The play flow's runner of one attempt, which reports it under its session id.
// Port: filled by game/flow (the session runner, not built yet); stand-in: tests/game/board/session/LevelSessionStatsTests.cpp (FakePlayFlow).
class ILevelSessionRunner {
public:
    virtual ~ILevelSessionRunner() = default;
    virtual void SetSessionId(const std::string& id) = 0;
};

// Port: filled by game/flow (the attempt, not built yet); stand-in: tests/game/board/session/LevelSessionStatsTests.cpp (FakeAttempt).
class ILevelAttempt {
public:
    virtual ~ILevelAttempt() = default;
    virtual IPlayLevel* GameImplementation() const = 0;
    virtual ILevelSessionRunner* LevelSessionRunner() const = 0;
};

// Run in order when an attempt starts.
using LevelAttemptHook = std::function<Fibers::Coroutine(std::shared_ptr<ILevelAttempt>)>;

// Port: filled by game/flow (the core play flow, not built yet); stand-in: tests/game/board/session/LevelSessionStatsTests.cpp (FakePlayFlow).
class ICorePlayFlow {
public:
    virtual ~ICorePlayFlow() = default;
    virtual std::vector<LevelAttemptHook>& LevelStartedHook() = 0;
};

// Outlives every subscriber.
// Port: filled by game/flow (not built yet); stand-in: tests/game/board/session/LevelSessionStatsTests.cpp (FakePlayFlow).
class IPlayFlowEvents {
public:
    virtual ~IPlayFlowEvents() = default;
    virtual engine::EventView<ICorePlayFlow&> PlayFlowCreated() = 0;
};

// A start-up service: it hooks every new play flow, whose hook lists hold no reference to it.
class LevelSessionIdPatchup {
public:
    explicit LevelSessionIdPatchup(std::shared_ptr<IPlayFlowEvents> playFlowEvents);
    LevelSessionIdPatchup(const LevelSessionIdPatchup&) = delete;
    LevelSessionIdPatchup& operator=(const LevelSessionIdPatchup&) = delete;

    static void HandlePlayFlowCreated(ICorePlayFlow& flow);
    // Copies the session's id to the attempt's runner; finishes in its first step.
    static Fibers::Coroutine HandleLevelSessionStarted(std::shared_ptr<ILevelAttempt> attempt);

private:
    std::shared_ptr<IPlayFlowEvents> events_;
    engine::Subscription playFlowCreatedSubscription_;
};

}  // namespace board
