// The star tournament's data: the "StarTournamentConfig" section, the player's record of one
// instance (kept by the feature manager) and the metadata the dashboard attaches to an instance.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"

namespace VantrelModules::StarTournament {

namespace FM = VantrelModules::FeatureManager;
using ItemAmount = game::ItemAmount;

// The "StarTournamentConfig" section.
struct StarTournamentConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.StarTournamentConfig";
    static constexpr std::string_view SectionName = "StarTournamentConfig";
    static void Describe(core::reflection::Registry& registry);

    // The prize of one final rank.
    struct Reward {
        static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.StarTournamentConfig.Reward";
        static void Describe(core::reflection::Registry& registry);
        std::int32_t Rank = -1;          // "Rank"
        std::vector<ItemAmount> Items;   // "Items"
        bool operator==(const Reward&) const = default;
    };

    bool FeatureEnabled = false;   // "Enabled": the module's master switch
    std::int32_t LevelRequired = 0;  // "LevelRequired": farthest unlocked level (human number) to join
    std::optional<std::vector<Reward>> Rewards;  // "Rewards": prizes by single final ranks
    std::optional<FM::FeatureNotificationSettings> FeatureNotificationSettings;  // "FeatureNotificationSettings"
};

// The player's record of one instance.
class StarTournamentInstanceCustomData : public FM::FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.StarTournamentInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);

    bool Participating = false;            // "Participating": the start view was seen
    std::int32_t GroupRewardsClaimed = 0;  // "GroupRewardsClaimed": goals claimed, from the first
};

// One group goal.
struct GroupRewardInfo {
    static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.GroupRewardInfo";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t RequiredStars = 0;    // "RequiredStars": the whole group's stars
    std::vector<ItemAmount> Rewards;   // "Rewards"
};

// An instance's metadata, version 1.
class StarTournamentMetaData : public FM::FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.StarTournament.StarTournamentMetaData";
    static void Describe(core::reflection::Registry& registry);

    bool GroupRewardsEnabled = false;            // "GroupRewardsEnabled"
    std::vector<GroupRewardInfo> GroupRewards;   // "GroupRewards": ascending required stars
};

}  // namespace VantrelModules::StarTournament
