/*
 * Describes the hunt's config section, metadata and instance record to the reflection registry,
 * with the names their fields have in JSON; DescribeTreasureHuntData registers the three together.
 */
#include "game/mapevents/treasurehunt/TreasureHuntData.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

void TreasureHuntConfig::Describe(core::reflection::Registry& registry) {
    using C = TreasureHuntConfig;
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(C, LevelRequired)
        .Property("FeatureEnabled", &C::FeatureEnabled, JsonSerializable("Enabled"))
        .BUBBLES_JSON_PROPERTY(C, Rewards)
        .BUBBLES_JSON_PROPERTY(C, FeatureNotificationSettings);
}

void TreasureHuntMetaData::Describe(core::reflection::Registry& registry) {
    using M = TreasureHuntMetaData;
    FM::DescribeCustomData<M, FM::FeatureMetaData>(registry)
        .BUBBLES_JSON_PROPERTY(M, levelSetOverrideIndex)
        .BUBBLES_JSON_PROPERTY(M, ThemedTreasureHuntAssetBundleName);
}

void TreasureHuntInstanceCustomData::Describe(core::reflection::Registry& registry) {
    using I = TreasureHuntInstanceCustomData;
    // The JSON names here differ from the member names. Records already stored carry "progress"
    // and "rcl", so changing either string would leave the old value unread: the progress would
    // fall back to -1, or a claimed reward would look unclaimed.
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry)
        .Property("farthestCompletedLevel", &I::farthestCompletedLevel, JsonSerializable("progress"))
        .Property("rewardClaimed", &I::rewardClaimed, JsonSerializable("rcl"));
}

void DescribeTreasureHuntData(core::reflection::Registry& registry) {
    TreasureHuntConfig::Describe(registry);
    TreasureHuntMetaData::Describe(registry);
    TreasureHuntInstanceCustomData::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
