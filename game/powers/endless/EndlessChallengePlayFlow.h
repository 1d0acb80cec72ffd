// The flow that plays one endless challenge attempt: the level, the end view with the rows
// cleared, the submission in the background and the leaderboard.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/powers/endless/EndlessChallengePorts.h"
#include "game/powers/endless/EndlessChallengeSessionStats.h"

#include <functional>
#include <memory>
#include <string>

namespace powers {

// A played attempt as the level-ended hook sees it.
// Port: filled by game/flow (the attempt, not built yet); stand-in: tests/game/powers/endless/EndlessFlowTests.cpp (FakeAttempt).
class ILevelAttempt {
public:
    virtual ~ILevelAttempt() = default;
    // The rows its board reports cleared by the player.
    virtual int NumberOfRowsClearedByPlayer() = 0;
    virtual std::string LevelSessionId() = 0;
    virtual const EndlessChallengeSessionStats& EndlessChallengeStats() = 0;
};

// What a core play flow asks of the flow that runs it.
// Port: filled by EndlessChallengePlayFlow below, for game/flow's core play flow to call; stand-in: none needed.
class IPlayFlowContext {
public:
    virtual ~IPlayFlowContext() = default;
    virtual bool ConsumesNormalLives() const = 0;
    virtual bool AllowRetries() const = 0;
    virtual bool SkipLevelStartView() const = 0;
    virtual bool HasEnoughLivesForPlay() const = 0;
    virtual std::string GetLevelDescriptionForEndUser() const = 0;
    // The core play flow yields it and keeps the attempt until it ends; the choice comes back
    // through the shared box, which outlives the coroutine whoever drops it first.
    virtual Fibers::Coroutine ShowVictoryScreenAndChooseAction(ILevelAttempt& attempt,
                                                               Fibers::EnumeratorResult<int> chosenAction) = 0;
    virtual void ConsumeFeatureLife() = 0;
    virtual void OnExit() = 0;
};

// The core play flow yields each hook's coroutine and keeps the attempt until it ends.
using LevelEndedHook = std::function<Fibers::Coroutine(ILevelAttempt&)>;

// Port: filled by game/flow (the core play flow, not built yet); stand-in: tests/game/powers/endless/EndlessFlowTests.cpp.
class ICorePlayFlow {
public:
    virtual ~ICorePlayFlow() = default;
    virtual void AddLevelEndedHook(LevelEndedHook hook) = 0;
    virtual Fibers::Coroutine Run() = 0;
};

// Port: filled by game/flow (not built yet); stand-in: tests/game/powers/endless/EndlessFlowTests.cpp (FakeFactory).
class IPlayFlowFactory {
public:
    virtual ~IPlayFlowFactory() = default;
    virtual std::unique_ptr<ICorePlayFlow> CreateCorePlayFlow(std::shared_ptr<board::ILevelProxy> level, IPlayFlowContext& context) = 0;
};

// The screens side of the flow.
// Port: filled by game/screens (the endless end view and the flow's fades, not built yet); stand-in: tests/game/powers/endless/EndlessFlowTests.cpp (FakeFlowViews).
class IEndlessFlowViews {
public:
    virtual ~IEndlessFlowViews() = default;
    virtual void FadeFrontFill(float target, float duration) = 0;
    // Shows the end view with the rows cleared; returns once it is shown.
    virtual void ShowEndView(int rowsCleared) = 0;
    // Runs until the end view has closed.
    virtual Fibers::Coroutine WaitForEndViewClosed() = 0;
    virtual std::string Translate(const std::string& key) const = 0;
    // Starts a routine on the fiber pool without waiting for it.
    virtual void RunInBackground(Fibers::Coroutine routine) = 0;
};

class EndlessChallengePlayFlow : public IPlayFlowContext {
public:
    // All three outlive the flow.
    EndlessChallengePlayFlow(IEndlessChallengeHandler& endlessChallengeHandler, std::shared_ptr<board::ILevelProxy> levelToPlay,
                             IPlayFlowFactory& playFlowFactory, IEndlessFlowViews& views);

    Fibers::Coroutine Run();
    // A LevelEndedHook: `attempt` outlives it (the core play flow keeps it while it runs the
    // hook); what the background submission needs is copied out of it.
    Fibers::Coroutine HandleLevelEnded(ILevelAttempt& attempt);

    bool ConsumesNormalLives() const override { return true; }
    bool AllowRetries() const override { return false; }
    bool SkipLevelStartView() const override { return false; }
    bool HasEnoughLivesForPlay() const override { return true; }
    std::string GetLevelDescriptionForEndUser() const override { return views_.Translate("Endless Level"); }
    Fibers::Coroutine ShowVictoryScreenAndChooseAction(ILevelAttempt& attempt,
                                                       Fibers::EnumeratorResult<int> chosenAction) override;
    void ConsumeFeatureLife() override {}
    void OnExit() override {}

    int numRowsClearedByPlayer() const { return numRowsClearedByPlayer_; }
    // A level start view template name; empty unless a caller sets one.
    std::string AlternateLevelStartViewPrefab;

private:
    IEndlessChallengeHandler& handler_;
    std::shared_ptr<board::ILevelProxy> levelToPlay_;
    IPlayFlowFactory& playFlowFactory_;
    IEndlessFlowViews& views_;
    int numRowsClearedByPlayer_ = 0;
};

}  // namespace powers
