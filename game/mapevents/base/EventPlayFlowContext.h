// How every event with levels of its own plays one of them: a failed attempt costs a normal life,
// a failure ends the visit (no retry), the level start view with its boosters shows, no victory
// screen shows (the chosen action stays Exit), and no map dot opens after it.
#pragma once

#include <string>

#include "game/flow/api/IPlayLevel.h"
#include "game/map/core/SagaCorePorts.h"

namespace VantrelModules::MapEvents {

class EventPlayFlowContext : public PuzzleCore::LevelPlaying::IPlayFlowContext, public SagaCore::INextMapDot {
public:
    bool ConsumesNormalLives() const override { return true; }
    bool AllowRetries() const override { return false; }
    bool SkipLevelStartView() const override { return false; }
    // Waits one frame and leaves the choice as it is.
    Fibers::Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<PuzzleCore::LevelPlaying::ILevelAttempt> levelAttempt,
                                                       Fibers::EnumeratorResult<PuzzleCore::LevelPlaying::PostLevelPlayedAction> chosenAction) override;
    // "Level {0}" translated, with the event's number for the level.
    std::string GetLevelDescriptionForEndUser() const override;
    int NextDotIndexToOpen() const override { return 0; }

protected:
    // The number the description shows.
    virtual int DescriptionNumber() const = 0;
};

}  // namespace VantrelModules::MapEvents
