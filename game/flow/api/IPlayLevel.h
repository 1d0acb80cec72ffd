// IPlayLevel and IPlayFlowContext: the game's side of a level visit and the caller's decisions
// about it; the flow knows nothing of the board beyond these.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/flow/api/ILevelSessionStats.h"
#include "game/flow/api/ILevelStartInfo.h"
#include "game/flow/api/LevelInformation.h"
#include "game/flow/api/PlayFlowValues.h"
#include "game/levels/LevelProxy.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ILevelAttempt;

// Supplied by the caller that plays a level (the saga map's level flow passes itself).
class IPlayFlowContext {
public:
    virtual ~IPlayFlowContext() = default;
    // A failed attempt costs a normal life, and playing requires lives.
    virtual bool ConsumesNormalLives() const = 0;
    // After a failed attempt another session starts at once.
    virtual bool AllowRetries() const = 0;
    virtual bool SkipLevelStartView() const = 0;
    // Shows the result of a completed attempt and writes the player's choice. The context outlives
    // the returned coroutine: the flow holds it.
    virtual Fibers::Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<ILevelAttempt> levelAttempt,
                                                               Fibers::EnumeratorResult<PostLevelPlayedAction> chosenAction) = 0;
    // Names the level for the player (a start view's title).
    virtual std::string GetLevelDescriptionForEndUser() const = 0;
};

// The game's play of one level, made for one flow. The flow calls it in this order: Initialize
// once; per session CreateLevelStartInfo, GetBoosterInfo after the start view, ShowOutOfLivesView
// when lives are lacking, CreateViews when the flow gets the screen (DestroyViews first for a
// later session); per attempt StartAttempt, PlayUntilImmediateEndState, after each failure that
// admits a continue RunContinueFlow, after each continue taken GetStats and
// PlayUntilImmediateEndState again, and at the end ConcludeAttemptAndGetStats; DestroyViews
// whenever the flow loses the screen. The implementation outlives every coroutine it returns:
// the flow holds it for its whole run.
// Port: filled by game/flow/level/PlayLevelImplementation.h (PlayLevelImplementation); stand-in:
// tests/game/flow/PlayFlowFakes.h (ScriptedPlayLevel).
class IPlayLevel {
public:
    virtual ~IPlayLevel() = default;
    // The moves used in the current attempt; a positive count is the attempt's first move.
    virtual engine::EventView<std::int32_t> MovesUsed() = 0;
    virtual LevelInformation GetLevelInformation() = 0;
    virtual void Initialize(const levels::LevelProxy& levelProxy, std::shared_ptr<IPlayFlowContext> playFlowContext) = 0;
    virtual void CreateViews(std::shared_ptr<ILevelStartInfo> levelStartInfo) = 0;
    virtual void DestroyViews() = 0;
    virtual LevelAttemptInfo StartAttempt() = 0;
    // Ends only at an end state (Completed, Failed or Abandoned) and writes it; a result left
    // Undetermined ends the attempt without an end event, a victory screen or a retry.
    virtual Fibers::Coroutine PlayUntilImmediateEndState(Fibers::EnumeratorResult<LevelEndResult> outEndState) = 0;
    virtual std::shared_ptr<ILevelSessionStats> ConcludeAttemptAndGetStats() = 0;
    virtual std::shared_ptr<ILevelSessionStats> GetStats() = 0;
    // Writes shouldContinue true, with the moves and the type, when the player took a continue.
    virtual Fibers::Coroutine RunContinueFlow(Fibers::EnumeratorResult<KeepPlayingResult> enumeratorResult) = 0;
    // Writes true when the player cancelled the view.
    virtual Fibers::Coroutine ShowOutOfLivesView(Fibers::EnumeratorResult<bool> outDidCancel) = 0;
    // A new start info with empty booster lists on every call.
    virtual std::shared_ptr<ILevelStartInfo> CreateLevelStartInfo() = 0;
    // The boosters the start view offered, the player's selection in isSelected.
    virtual std::vector<BoosterInfo> GetBoosterInfo() = 0;
};

// Port: filled by game/flow/level/PlayLevelImplementation.h (PlayLevelImplementationFactory, composed by
// PlayLevelImplementationFactorySystemBuilder); stand-in: tests/game/flow/PlayFlowFakes.h (ScriptedPlayLevelFactory).
class IPlayLevelImplementationFactory {
public:
    virtual ~IPlayLevelImplementationFactory() = default;
    virtual std::shared_ptr<IPlayLevel> CreatePlayLevelImplementor(const levels::LevelProxy& levelProxy) = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
