// The states of one level attempt and the small value types the level session hands out.
#pragma once

#include <string>

namespace board {

enum class LevelSessionState : int {
    Playing = 0,
    NoMoreMoves = 1,
    ReadyForAftermath = 2,
    Failed = 3,
    Abandoned = 4,
    Completed = 5,
    DeathTriggered = 6,
};

enum class ShieldModification : int { Blink = 0 };

// Identifies one attempt towards analytics and the play flow.
struct SessionID {
    std::string id;
};

}  // namespace board
