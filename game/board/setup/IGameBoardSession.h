// What the game board asks of the level session that owns it (the session implements this).
#pragma once

#include "game/board/pieces/MatchFlag.h"

#include <functional>
#include <vector>

namespace levels {
class LevelAssetBase;
}
namespace VantrelModules::Random {
class IRandom;
}

namespace board {

class IGameBoardSession {
public:
    virtual ~IGameBoardSession() = default;

    // The asset of the session's level; none when the level has no asset.
    virtual const levels::LevelAssetBase* LevelAssetOfSession() const = 0;
    // The level's spawn colours in the order first met in its spawn table, keeping those the
    // filter accepts (all without a filter).
    virtual std::vector<board::MatchFlag> GetSpawnColors(const std::function<bool(const board::MatchFlag&)>& filter) const = 0;
    // The level's power colours at the session's difficulty.
    virtual std::vector<board::MatchFlag> AdjustedEnabledPowerupColors() const = 0;
    // Rows from the bottom that count as "very close" (the queue randomizer's bottom height).
    virtual int QueueRandomizerBottomHeight() const = 0;
    // The rules' random stream; never the one cosmetic effects draw from.
    virtual VantrelModules::Random::IRandom& LogicRandom() = 0;
};

}  // namespace board
