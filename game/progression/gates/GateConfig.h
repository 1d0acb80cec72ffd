// GateConfig: the remote configuration of gates ("GateConfig"): the wait between two plays of a
// gate's quest levels and the rewards that opening a gate gives.
#pragma once

#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"

namespace VantrelModules::PuzzleGame::Gates {

// The gate flow picks an entry by its position in the list; Index is not read.
struct GateRewardsInfo {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Gates.GateRewardsInfo";
    static void Describe(core::reflection::Registry& registry);

    int Index = 0;
    std::vector<game::ItemAmount> Rewards;
};

struct GateConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Gates.GateConfig";
    static constexpr std::string_view SectionName = "GateConfig";
    static void Describe(core::reflection::Registry& registry);

    // Seconds.
    int QuestRegenerationTime = 0;
    // Rewards for the first gates, by position.
    std::vector<GateRewardsInfo> GateRewards;
    // Repeated for the gates after those of GateRewards.
    std::vector<GateRewardsInfo> RewardsCycle;
};

}  // namespace VantrelModules::PuzzleGame::Gates
