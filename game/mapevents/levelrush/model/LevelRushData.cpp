/*
 * Registers the level rush's configuration section and its per-instance record with the reflection
 * registry, binding each field to its JSON name. DescribeLevelRushData is the single entry point
 * and runs the three descriptions in turn.
 */
#include "game/mapevents/levelrush/model/LevelRushData.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleGames::LevelRush {

void LevelRushConfig::Reward::Describe(core::reflection::Registry& registry) {
    using R = LevelRushConfig::Reward;
    registry.Class<R>().Constructor<>().BUBBLES_JSON_PROPERTY(R, LevelIndex).BUBBLES_JSON_PROPERTY(R, Items);
}

void LevelRushConfig::Describe(core::reflection::Registry& registry) {
    using C = LevelRushConfig;
    // Three fields carry a JSON name that differs from the member's, so they are bound by hand;
    // renaming such a member leaves the configuration format unchanged.
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .Property("FeatureEnabled", &C::FeatureEnabled, JsonSerializable("Enabled"))
        .BUBBLES_JSON_PROPERTY(C, LevelRequired)
        .Property("MaxPlayTimeDurationLocal", &C::MaxPlayTimeDurationLocal, JsonSerializable("MaxPlayTimeDuration"))
        .BUBBLES_JSON_PROPERTY(C, UseTriggerLevels)
        .BUBBLES_JSON_PROPERTY(C, TriggerLevels)
        .Property("LevelRushRewards", &C::LevelRushRewards, JsonSerializable("Rewards"))
        .BUBBLES_JSON_PROPERTY(C, FeatureNotificationSettings);
}

void LevelRushInstanceCustomData::Describe(core::reflection::Registry& registry) {
    using I = LevelRushInstanceCustomData;
    // These short keys are what a stored record is read back by. Changing one would leave the
    // field of an existing record at its default of −1, which reads as not activated or nothing
    // claimed.
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry)
        .Property("StartLevel", &I::StartLevel, JsonSerializable("sl"))
        .Property("Progress", &I::Progress, JsonSerializable("rl"))
        .Property("LatestRewardClaimed", &I::LatestRewardClaimed, JsonSerializable("lrc"));
}

void DescribeLevelRushData(core::reflection::Registry& registry) {
    LevelRushConfig::Reward::Describe(registry);
    LevelRushConfig::Describe(registry);
    LevelRushInstanceCustomData::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
