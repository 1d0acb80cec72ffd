/*
 * Describes the hot streak's config, metadata and saved state to the reflection registry, which
 * ties each C++ field to its JSON key. DescribeHotStreakData runs all five descriptions.
 */
#include "game/mapevents/hotstreak/HotStreakData.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleGame::HotStreak::Data {

void HotStreakTier::Describe(core::reflection::Registry& registry) {
    using T = HotStreakTier;
    // These keys equal the member names, so renaming a member also changes the key that config and
    // metadata must use.
    registry.Class<T>().Constructor<>().BUBBLES_JSON_PROPERTY(T, RequiredWins).BUBBLES_JSON_PROPERTY(T, Bonuses);
}

void HotStreakConfig::Describe(core::reflection::Registry& registry) {
    using C = HotStreakConfig;
    // Two fields are spelled out because their keys differ from the member names: "Enabled" and
    // "MaxPlayTimeDuration".
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .Property("FeatureEnabled", &C::FeatureEnabled, JsonSerializable("Enabled"))
        .BUBBLES_JSON_PROPERTY(C, LevelRequiredGlobal)
        .BUBBLES_JSON_PROPERTY(C, LevelRequiredLocal)
        .Property("MaxPlayTimeDurationLocal", &C::MaxPlayTimeDurationLocal, JsonSerializable("MaxPlayTimeDuration"))
        .BUBBLES_JSON_PROPERTY(C, Tiers)
        .BUBBLES_JSON_PROPERTY(C, FeatureNotificationSettings);
}

void HotStreakMetaData::Describe(core::reflection::Registry& registry) {
    using M = HotStreakMetaData;
    FM::DescribeCustomData<M, FM::FeatureMetaData>(registry).BUBBLES_JSON_PROPERTY(M, Tiers);
}

void HotStreakInstanceCustomData::Describe(core::reflection::Registry& registry) {
    using I = HotStreakInstanceCustomData;
    // Saved streaks sit under "pr"; changing the key would orphan the progress already stored.
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry).Property("Progress", &I::Progress, JsonSerializable("pr"));
}

void HotStreakTypeCustomData::Describe(core::reflection::Registry& registry) {
    using T = HotStreakTypeCustomData;
    // Losing "clf" would make the local run look unstarted, so it could be offered again and
    // scheduled runs would be held back.
    FM::DescribeCustomData<T, FM::FeatureTypeCustomData>(registry)
        .Property("HasEverStartedLocalFeature", &T::HasEverStartedLocalFeature, JsonSerializable("clf"));
}

void DescribeHotStreakData(core::reflection::Registry& registry) {
    HotStreakTier::Describe(registry);
    HotStreakConfig::Describe(registry);
    HotStreakMetaData::Describe(registry);
    HotStreakInstanceCustomData::Describe(registry);
    HotStreakTypeCustomData::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGame::HotStreak::Data
