// The live-ops section of the beehive: its cost, availability and the moves it takes off a level.
#pragma once

#include <string_view>

#include "core/reflection/fwd.h"

namespace powers {

// Sets no values of its own: what the service leaves out reads 0.
struct BeehiveConfig {
    static constexpr std::string_view QualifiedName = "Game.BeehiveConfig";
    static constexpr std::string_view SectionName = "BeehiveConfig";
    static void Describe(core::reflection::Registry& registry);

    int BeehiveCost = 0;
    int MinLevelForBeehive = 0;
    int BeeCountMultiplier = 0;
    int MinMovesToAllowReduce = 0;
    int MovesReductionPercentage = 0;
    int MinLevelForMovesAdjustment = 0;

    int GetSafeBeeCountMultiplier() const { return BeeCountMultiplier < 2 ? 1 : BeeCountMultiplier; }
};

}  // namespace powers
