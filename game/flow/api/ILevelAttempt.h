// ILevelAttempt, ILevelAttemptResponder and ILevelSessionRunner: one play of a level, the flow
// that hears about it, and one session of a flow.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/IFiberRunnable.h"
#include "game/flow/api/IPlayLevel.h"

#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ICorePlayFlow;
class ILevelSessionRunner;

// Run by yielding it to the fiber of the flow (as a shared_ptr, which the fiber keeps alive).
class ILevelAttempt : public Fibers::IFiberRunnable {
public:
    virtual std::shared_ptr<ILevelSessionRunner> LevelSession() const = 0;
    virtual const levels::LevelProxy& LevelProxy() const = 0;
    virtual std::shared_ptr<IPlayLevel> GameImplementation() const = 0;
    // The level was completed when the attempt was made.
    virtual bool WasCompletedBefore() const = 0;
    // Undetermined until the attempt ends.
    virtual LevelEndState FinalEndState() const = 0;
    // Device-clock seconds from the start to the end, continue offers included; 0 until the end.
    virtual double SecondsPlayed() const = 0;
    // None until the first continue or the end.
    virtual std::shared_ptr<ILevelSessionStats> Stats() const = 0;
    virtual bool Completed() const = 0;
    virtual bool WasCompletedForTheFirstTime() const = 0;
    // A move made and not completed (an abandoned attempt with a move counts).
    virtual bool DidPlayAndFail() const = 0;
    virtual std::int32_t LevelSeed() const = 0;
    // Continues of that type taken in this attempt; 0 for a type never taken.
    virtual std::int32_t GetNumberOfContinuesUsedByContext(std::string_view context) const = 0;
};

// What an attempt tells its flow; every member runs the flow's matching hooks. The responder
// outlives the coroutines it returns.
class ILevelAttemptResponder {
public:
    virtual ~ILevelAttemptResponder() = default;
    virtual Fibers::Coroutine AttemptStarted(std::shared_ptr<ILevelAttempt> attempt) = 0;
    virtual Fibers::Coroutine AttemptEnded(std::shared_ptr<ILevelAttempt> attempt) = 0;
    virtual Fibers::Coroutine AttemptContinued(std::shared_ptr<ILevelAttempt> attempt, KeepPlayingResult keepPlayingResult) = 0;
    // A hook that breaks out sets keepPlaying's shouldContinue; nothing else of it is written.
    virtual Fibers::Coroutine ContinueDismissed(std::shared_ptr<ILevelAttempt> attempt,
                                                Fibers::EnumeratorResult<KeepPlayingResult> keepPlaying) = 0;
};

class ILevelSessionRunner {
public:
    virtual ~ILevelSessionRunner() = default;
    // 36-character lower-case GUID, made with the runner.
    virtual const std::string& SessionId() const = 0;
    // The game's own level session names the attempt when it starts, so that both sides'
    // analytics carry one id.
    virtual void SetSessionId(std::string id) = 0;
    virtual const levels::LevelProxy& LevelProxy() const = 0;
    // Set only when the session goes on to play.
    virtual std::shared_ptr<ILevelStartInfo> LevelStartInfo() const = 0;
    // Exit until the victory screen returns a choice.
    virtual PostLevelPlayedAction EndAction() const = 0;
    virtual std::shared_ptr<IPlayLevel> GameImplementation() const = 0;
    // None once the flow is gone.
    virtual std::shared_ptr<ICorePlayFlow> PlayFlow() const = 0;
    // Asked of the game at every read.
    virtual LevelPlaying::LevelInformation LevelInformation() const = 0;
    // Fills `attempt` with the attempt played (none when the player did not play) and
    // `playLevelAgain`. The runner outlives the returned coroutine: its flow holds it.
    virtual Fibers::Coroutine Run(int priorAttempts, Fibers::EnumeratorResult<std::shared_ptr<ILevelAttempt>> attempt,
                                  Fibers::EnumeratorResult<bool> playLevelAgain) = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
