// How a step of the in-level tutorial ends.
#pragma once

namespace board {

enum class DismissType : int {
    TapToContinue = 0,
    Shoot = 1,
    SwapQueue = 2,
    UsePower = 3,
    WaitATurn = 4,
    UseBooster = 5,
    TapToContinueTight = 6,
    WaitForFreePowerClaimed = 7,
    BossNewStage = 8,
    WaitForClickingBeehive = 9,
};

}  // namespace board
