// The remote configuration section "BonusDropConfig": how often a level may start with a bonus
// piece, how many drops the prize takes, the level that opens the feature, and the prizes.
#pragma once

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"

#include <string_view>
#include <vector>

namespace VantrelModules::BonusDrop {

struct BonusDropConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.BonusDrop.BonusDropConfig";
    static constexpr std::string_view SectionName = "BonusDropConfig";
    static void Describe(core::reflection::Registry& registry);

    // "PresentsSpawnIntervalInMoves": completed moves since the last bonus piece before a level
    // may start with one.
    int SpawnIntervalInMoves = 0;
    // "PresentsRequiredForBonus": the drops the prize takes, and consumes when claimed.
    int ItemsRequiredForPrize = 0;
    // "LevelRequiredForPresents": the human number of the level that opens the feature.
    int LevelRequired = 0;
    // "RewardPool": the possible prizes.
    std::vector<game::ItemAmount> RewardPool;
};

}  // namespace VantrelModules::BonusDrop
