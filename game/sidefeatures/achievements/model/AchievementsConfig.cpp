/*
 * Describes the configuration section and its reward entries to the registry under their JSON
 * names, and finds a reward by achievement id with a linear search.
 */
#include "game/sidefeatures/achievements/model/AchievementsConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::Achievements {

void AchievementsConfig::Describe(core::reflection::Registry& registry) {
    registry.Class<AchievementReward>(std::string(AchievementReward::QualifiedName))
        .Constructor<>()
        .Property("ID", &AchievementReward::ID, JsonSerializable("ID"))
        .Property("Rewards", &AchievementReward::Rewards, JsonSerializable("Rewards"));
    Vantrel::RegisterConfigSection<AchievementsConfig>(registry, std::string(SectionName))
        .Property("LevelRequiredForNotification", &AchievementsConfig::LevelRequiredForNotification, JsonSerializable("LevelRequiredForNotification"))
        .Property("Rewards", &AchievementsConfig::Rewards, JsonSerializable("Rewards"));
}

// The result points into config.Rewards, so it is valid only while that config lives and its list
// is unchanged. With duplicate ids the earlier entry wins.
const AchievementReward* GetReward(const AchievementsConfig& config, std::string_view id) {
    for (const AchievementReward& reward : config.Rewards)
        if (reward.ID == id) return &reward;
    return nullptr;
}

}  // namespace VantrelModules::Achievements
