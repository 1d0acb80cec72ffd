// LevelAttempt: one play of the level, from a fresh board to an end state, with the continue
// offers in between, its duration and its statistics.
#pragma once

#include "game/flow/api/ILevelAttempt.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Made by the controller factory (through make_shared: its run hands itself to the hooks) and run
// once by yielding it on the flow's fiber. It holds its flow weakly: the flow keeps its latest
// attempt.
class LevelAttempt final : public ILevelAttempt, public std::enable_shared_from_this<LevelAttempt> {
public:
    LevelAttempt(levels::LevelProxy levelProxy, std::shared_ptr<IPlayLevel> gameImplementation,
                 std::weak_ptr<ILevelAttemptResponder> responder, std::shared_ptr<ILevelSessionRunner> levelSession);

    std::shared_ptr<ILevelSessionRunner> LevelSession() const override { return levelSession_; }
    const levels::LevelProxy& LevelProxy() const override { return levelProxy_; }
    std::shared_ptr<IPlayLevel> GameImplementation() const override { return gameImplementation_; }
    bool WasCompletedBefore() const override { return wasCompletedBefore_; }
    LevelEndState FinalEndState() const override { return finalEndState_; }
    double SecondsPlayed() const override { return secondsPlayed_; }
    std::shared_ptr<ILevelSessionStats> Stats() const override { return stats_; }
    bool Completed() const override { return finalEndState_ == LevelEndState::Completed; }
    bool WasCompletedForTheFirstTime() const override { return Completed() && !wasCompletedBefore_; }
    bool DidPlayAndFail() const override;
    std::int32_t LevelSeed() const override { return attemptInfo_.LevelSeed; }
    std::int32_t GetNumberOfContinuesUsedByContext(std::string_view context) const override;

    Fibers::Coroutine Run() override;
    void OnExit() override {}

private:
    static Fibers::Coroutine RunAttempt(std::shared_ptr<LevelAttempt> self);
    static Fibers::Coroutine PlayUntilNoContinuesRemain(std::shared_ptr<LevelAttempt> self,
                                                        std::shared_ptr<ILevelAttemptResponder> responder,
                                                        Fibers::EnumeratorResult<LevelEndState> endState);

    levels::LevelProxy levelProxy_;
    std::shared_ptr<IPlayLevel> gameImplementation_;
    std::weak_ptr<ILevelAttemptResponder> responder_;
    std::shared_ptr<ILevelSessionRunner> levelSession_;
    bool wasCompletedBefore_ = false;
    LevelEndState finalEndState_ = LevelEndState::Undetermined;
    double secondsPlayed_ = 0.0;
    std::shared_ptr<ILevelSessionStats> stats_;
    LevelAttemptInfo attemptInfo_;
    std::map<std::string, std::int32_t, std::less<>> continuesUsed_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
