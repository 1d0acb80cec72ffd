// The remote configuration section "ReengagementRewardsConfig": how long a player must be away
// and what the welcome gives.
#pragma once

#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

// The dashboard's obsolete "Reward" package is not read, so it has no member here.
struct Config {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.Config";
    static constexpr std::string_view SectionName = "ReengagementRewardsConfig";
    static void Describe(core::reflection::Registry& registry);

    // Days, with fraction, between two visits of the map that earn the welcome.
    int DaysAwayRequired = 0;
    // The gift; none grants nothing.
    std::vector<game::ItemAmount> Items;
};

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
