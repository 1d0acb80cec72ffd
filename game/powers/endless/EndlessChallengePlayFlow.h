// The flow that plays one endless challenge attempt: the level, the end view with the rows
// cleared, the submission in the background and the leaderboard.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/IPlayLevel.h"
#include "game/levels/LevelProxy.h"
#include "game/powers/endless/EndlessChallengePorts.h"
#include "game/powers/endless/EndlessChallengeSessionStats.h"

#include <memory>
#include <string>

namespace powers {

// The screens side of the flow.
// Port: filled by game/boot/liveevents/EndlessChallengeAdapters.cpp (EndlessFlowViewsInGame, which shows
// game/mapevents/endless/views/EndlessChallengeViews.h's EndlessChallengeEndView through the view manager) (composed by
// the endless challenge's play flow there); stand-in: tests/game/powers/endless/EndlessFlowTests.cpp (FakeFlowViews).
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

// Made as a shared_ptr: the core play flow it creates holds it as its context.
class EndlessChallengePlayFlow : public VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowContext,
                                 public std::enable_shared_from_this<EndlessChallengePlayFlow> {
public:
    using AttemptPtr = std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelAttempt>;
    using PostLevelPlayedAction = VantrelModules::PuzzleCore::LevelPlaying::PostLevelPlayedAction;

    // The handler, the factory and the views outlive the flow.
    EndlessChallengePlayFlow(IEndlessChallengeHandler& endlessChallengeHandler, levels::LevelProxy levelToPlay,
                             VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowFactory& playFlowFactory, IEndlessFlowViews& views);

    // Keeps the flow alive until it ends.
    Fibers::Coroutine Run();
    // Registered on the core play flow's level-ended hook; the core play flow holds this flow
    // as its context while it runs the hook. What the background submission needs is copied out
    // of the attempt.
    Fibers::Coroutine HandleLevelEnded(AttemptPtr attempt);

    bool ConsumesNormalLives() const override { return true; }
    bool AllowRetries() const override { return false; }
    bool SkipLevelStartView() const override { return false; }
    bool HasEnoughLivesForPlay() const { return true; }
    std::string GetLevelDescriptionForEndUser() const override { return views_.Translate("Endless Level"); }
    // Shows nothing and leaves the choice as it was.
    Fibers::Coroutine ShowVictoryScreenAndChooseAction(AttemptPtr levelAttempt,
                                                       Fibers::EnumeratorResult<PostLevelPlayedAction> chosenAction) override;
    void ConsumeFeatureLife() {}
    void OnExit() {}

    int numRowsClearedByPlayer() const { return numRowsClearedByPlayer_; }
    // A level start view template name; empty unless a caller sets one.
    std::string AlternateLevelStartViewPrefab;

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<EndlessChallengePlayFlow> self);

    IEndlessChallengeHandler& handler_;
    levels::LevelProxy levelToPlay_;
    VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowFactory& playFlowFactory_;
    IEndlessFlowViews& views_;
    int numRowsClearedByPlayer_ = 0;
};

}  // namespace powers
