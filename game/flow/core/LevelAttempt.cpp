/*
 * Runs one attempt at a level, from the game's start through any continues to its final state and
 * stats. The outer coroutine brackets the play with the responder's start and end notices, while
 * the inner one loops between playing and the continue flow. Results come back through
 * EnumeratorResult handles, which are read after the yielded coroutine has finished.
 */
#include "game/flow/core/LevelAttempt.h"

#include "runtime/util/time/DeviceClock.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

using Fibers::Coroutine;
using Fibers::EnumeratorResult;

// The completion flag is taken from the member because the parameter has been moved from by then,
// so levelProxy_ must be declared ahead of it. It is sampled here, before the attempt can complete
// the level.
LevelAttempt::LevelAttempt(levels::LevelProxy levelProxy, std::shared_ptr<IPlayLevel> gameImplementation,
                           std::weak_ptr<ILevelAttemptResponder> responder, std::shared_ptr<ILevelSessionRunner> levelSession)
    : levelProxy_(std::move(levelProxy)),
      gameImplementation_(std::move(gameImplementation)),
      responder_(std::move(responder)),
      levelSession_(std::move(levelSession)),
      wasCompletedBefore_(levelProxy_.IsCompleted()) {}

// An attempt left without a move is no failure, whatever its end state; with one move used, every
// state but Completed is.
bool LevelAttempt::DidPlayAndFail() const {
    return stats_ && stats_->MovesUsed() >= 1 && finalEndState_ != LevelEndState::Completed;
}

std::int32_t LevelAttempt::GetNumberOfContinuesUsedByContext(std::string_view context) const {
    const auto it = continuesUsed_.find(context);
    return it == continuesUsed_.end() ? 0 : it->second;
}

Coroutine LevelAttempt::Run() { return RunAttempt(shared_from_this()); }

Coroutine LevelAttempt::RunAttempt(std::shared_ptr<LevelAttempt> self) {
    // Held for the run: the flow is alive while it runs its attempts.
    std::shared_ptr<ILevelAttemptResponder> responder = self->responder_.lock();
    if (!responder) throw std::logic_error("A level attempt ran without its play flow");
    // Timing starts before the start hooks, so time spent in them and in continue flows counts as
    // played.
    const std::int64_t startTicks = runtime::util::DeviceClock::Current().UtcNowTicks();
    self->attemptInfo_ = self->gameImplementation_->StartAttempt();
    co_yield responder->AttemptStarted(self);
    EnumeratorResult<LevelEndState> endState(LevelEndState::Undetermined);
    co_yield PlayUntilNoContinuesRemain(self, responder, endState);
    self->finalEndState_ = endState.value();
    const std::int64_t elapsed = runtime::util::DeviceClock::Current().UtcNowTicks() - startTicks;
    // Converted to double before dividing to keep fractions: one and a half times kTicksPerSecond
    // gives 1.5.
    self->secondsPlayed_ = static_cast<double>(elapsed) / static_cast<double>(engine::kTicksPerSecond);
    // The final stats and state are in place before AttemptEnded, so its hooks can read them.
    self->stats_ = self->gameImplementation_->ConcludeAttemptAndGetStats();
    co_yield responder->AttemptEnded(self);
}

Coroutine LevelAttempt::PlayUntilNoContinuesRemain(std::shared_ptr<LevelAttempt> self, std::shared_ptr<ILevelAttemptResponder> responder,
                                                   EnumeratorResult<LevelEndState> endState) {
    IPlayLevel& game = *self->gameImplementation_;
    self->continuesUsed_.clear();
    EnumeratorResult<LevelEndResult> endResult;
    co_yield game.PlayUntilImmediateEndState(endResult);
    for (;;) {
        const LevelEndResult result = endResult.value();
        // Only a failure that still allows a continue goes on to the continue flow.
        if (result.state != LevelEndState::Failed || result.unableToContinue) {
            endState.Set(result.state);
            co_return;
        }
        EnumeratorResult<KeepPlayingResult> keepPlaying;
        co_yield game.RunContinueFlow(keepPlaying);
        if (!keepPlaying.value().shouldContinue) co_yield responder->ContinueDismissed(self, keepPlaying);
        // Tested again because the dismissal hooks can turn the decision round through the shared
        // result.
        if (!keepPlaying.value().shouldContinue) {
            endState.Set(result.state);
            co_return;
        }
        // A continue the game named no type for counts under none.
        if (!keepPlaying.value().continueType.empty()) ++self->continuesUsed_[keepPlaying.value().continueType];
        // Refreshed first so that the continue hooks see stats up to this point.
        self->stats_ = game.GetStats();
        co_yield responder->AttemptContinued(self, keepPlaying.value());
        co_yield game.PlayUntilImmediateEndState(endResult);
    }
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
