// The remote configuration section "AchievementsConfig": each achievement's reward by id, and the
// level the notification was meant to wait for.
#pragma once

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::Achievements {

struct AchievementReward {
    static constexpr std::string_view QualifiedName = "VantrelModules.Achievements.AchievementReward";
    // "ID": the achievement's id.
    std::string ID;
    // "Rewards".
    std::vector<game::ItemAmount> Rewards;
};

struct AchievementsConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.Achievements.AchievementsConfig";
    static constexpr std::string_view SectionName = "AchievementsConfig";
    static void Describe(core::reflection::Registry& registry);

    // "LevelRequiredForNotification": read, but no flow waits for it.
    std::int32_t LevelRequiredForNotification = 0;
    // "Rewards".
    std::vector<AchievementReward> Rewards;
};

// The first entry for the id (exact text compare), or null.
const AchievementReward* GetReward(const AchievementsConfig& config, std::string_view id);

}  // namespace VantrelModules::Achievements
