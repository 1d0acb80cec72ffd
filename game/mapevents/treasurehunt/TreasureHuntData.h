// The treasure hunt's stored data: the "TreasureHuntConfig" section, the instance metadata the
// schedule delivers (the level set to play and the theme of the map), and the record kept per
// instance inside the feature manager's settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

namespace FM = VantrelModules::FeatureManager;
using ItemAmount = game::ItemAmount;

inline constexpr std::string_view kFeatureType = "treasure-hunt";
inline constexpr std::string_view kMapId = "TreasureHunt";
// The tag of the chest's grant, as inventory reason and analytics tag.
inline constexpr std::string_view kRewardTag = "TreasureHuntReward";

struct TreasureHuntConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntConfig";
    static constexpr std::string_view SectionName = "TreasureHuntConfig";
    static void Describe(core::reflection::Registry& registry);

    std::int32_t LevelRequired = 0;  // human number the farthest unlocked main level must reach
    bool FeatureEnabled = false;     // "Enabled"
    std::vector<ItemAmount> Rewards;  // the chest's content
    FM::FeatureNotificationSettings FeatureNotificationSettings;
};

// Version 3.
class TreasureHuntMetaData final : public FM::FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntMetaData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t levelSetOverrideIndex = 0;         // 1-based set to play; outside the sets: chosen from the id
    std::string ThemedTreasureHuntAssetBundleName;  // suffix of the map identifier; empty for the standard hunt
};

class TreasureHuntInstanceCustomData final : public FM::FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.TreasureHunt.TreasureHuntInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t farthestCompletedLevel = -1;  // "progress": index within the instance's set
    // "rcl": stored with the grant, so a restart during the chest's gift does not pay it again.
    bool rewardClaimed = false;
};

// Registers the classes above.
void DescribeTreasureHuntData(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
