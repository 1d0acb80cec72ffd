// The point values of the game.
#pragma once

namespace board {

struct Points {
    static constexpr int POINTS_FOR_BUBBLE = 10;
    static constexpr int POINTS_FOR_UNATTACHED = 20;
    static constexpr int POINTS_FOR_SQUID_KILLED_BY_POWER = 200;
    // A kitten, and each ball left when the level is won.
    static constexpr int POINTS_FOR_KITTEN = 500;
    // Shown at each charged cat by the full-charge bonus; never added to the score.
    static constexpr int POINTS_FOR_UNUSED_POWER_CAT = 2000;
};

}  // namespace board
