// The one-life challenge's stored data: the "OneLifeChallengeConfig" section and the record kept per
// instance inside the feature manager's settings.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"

namespace Fablewick {

namespace FM = VantrelModules::FeatureManager;

inline constexpr std::string_view kOneLifeChallengeFeatureType = "one-life-challenge";
inline constexpr std::string_view kOneLifeChallengeMapId = "OneLifeChallenge";
// The tag of the prize's grant, as inventory reason and analytics tag.
inline constexpr std::string_view kOneLifeChallengeRewardTag = "OneLifeChallenge";

struct OneLifeChallengeConfig {
    static constexpr std::string_view QualifiedName = "Fablewick.OneLifeChallengeConfig";
    static constexpr std::string_view SectionName = "OneLifeChallengeConfig";
    static void Describe(core::reflection::Registry& registry);

    std::int32_t LevelRequired = 0;  // human number the farthest unlocked main level must reach
    bool FeatureEnabled = false;     // "Enabled": the kill switch
    std::vector<game::ItemAmount> Rewards;  // the prize for the whole chain
    FM::FeatureNotificationSettings FeatureNotificationSettings;
};

class OneLifeChallengeInstanceCustomData final : public FM::FeatureInstanceCustomData {
public:
    // The class name stored records carry since the feature manager's data upgrade.
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.OneLifeChallengeInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);

    std::int32_t Revision = 0;                 // "rv": raised at every change of the progress; decides merges
    std::int32_t FarthestCompletedLevel = -1;  // "pr": index in the chain; -1 with none
    // "c": stored with the grant, so a restart during the prize's gift does not pay it again.
    bool RewardClaimed = false;
};

// Registers the classes above.
void DescribeOneLifeChallengeData(core::reflection::Registry& registry);

}  // namespace Fablewick
