// The live-ops section of the beehive: its cost, availability and the moves it takes off a level.
#pragma once

namespace powers {

// Sets no values of its own: what the service leaves out reads 0.
struct BeehiveConfig {
    int BeehiveCost = 0;
    int MinLevelForBeehive = 0;
    int BeeCountMultiplier = 0;
    int MinMovesToAllowReduce = 0;
    int MovesReductionPercentage = 0;
    int MinLevelForMovesAdjustment = 0;

    int GetSafeBeeCountMultiplier() const { return BeeCountMultiplier < 2 ? 1 : BeeCountMultiplier; }
};

}  // namespace powers
