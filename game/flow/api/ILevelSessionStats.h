// ILevelSessionStats: the statistics of an attempt that the game keeps and the play flow and
// analytics read.
#pragma once

#include "game/flow/api/LevelInformation.h"
#include "game/flow/api/PlayFlowValues.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Port: filled by game/flow/level/PlayedLevelResult.h (PlayedLevelResult, the play-level implementation's
// statistics); stand-in: tests/game/flow/PlayFlowFakes.h (FakeStats).
class ILevelSessionStats {
public:
    virtual ~ILevelSessionStats() = default;
    virtual std::string LevelGuid() const = 0;
    virtual void SetLevelGuid(std::string guid) = 0;
    virtual std::int32_t Score() const = 0;
    virtual std::int32_t Stars() const = 0;
    virtual std::int32_t IngameBoostersUsed() const = 0;
    virtual std::int32_t PresentsCollected() const = 0;
    virtual bool FreebiePaid() const = 0;
    virtual bool FreebieVideoWatched() const = 0;
    virtual std::string FreebieType() const = 0;
    virtual std::int32_t MovesLeftBeforeAftermath() const = 0;
    // The moves of the attempt: a failure is charged a life only when it is at least 1.
    virtual std::int32_t MovesUsed() const = 0;
    virtual std::int32_t GoalPiecesCollected() const = 0;
    virtual std::int32_t Shuffles() const = 0;
    virtual std::int32_t DeadMoves() const = 0;
    virtual std::map<std::string, std::int32_t>& GoalAmountsLeft() = 0;
    virtual const std::vector<LevelReward>& RewardsCollected() const = 0;
    virtual LevelEndState EndState() const = 0;
    virtual void SetEndState(LevelEndState state) = 0;
    // Sources are the ExtraMovesSource texts.
    virtual std::int32_t GetMovesAddedBySource(std::string_view source) const = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
