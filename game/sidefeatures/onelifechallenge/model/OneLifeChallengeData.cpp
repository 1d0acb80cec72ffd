/*
 * Tells the reflection registry under which JSON names the config section and the instance record
 * are read and written.
 */
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeData.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace Fablewick {

void OneLifeChallengeConfig::Describe(core::reflection::Registry& registry) {
    using C = OneLifeChallengeConfig;
    // FeatureEnabled is spelled out because its key, "Enabled", differs from the field's name.
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(C, LevelRequired)
        .Property("FeatureEnabled", &C::FeatureEnabled, JsonSerializable("Enabled"))
        .BUBBLES_JSON_PROPERTY(C, Rewards)
        .BUBBLES_JSON_PROPERTY(C, FeatureNotificationSettings);
}

void OneLifeChallengeInstanceCustomData::Describe(core::reflection::Registry& registry) {
    using I = OneLifeChallengeInstanceCustomData;
    // The short keys are part of the stored format, so changing one would cut existing records off
    // from their field.
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry)
        .Property("Revision", &I::Revision, JsonSerializable("rv"))
        .Property("FarthestCompletedLevel", &I::FarthestCompletedLevel, JsonSerializable("pr"))
        .Property("RewardClaimed", &I::RewardClaimed, JsonSerializable("c"));
}

// Has to run before either class is read or written through the registry.
void DescribeOneLifeChallengeData(core::reflection::Registry& registry) {
    OneLifeChallengeConfig::Describe(registry);
    OneLifeChallengeInstanceCustomData::Describe(registry);
}

}  // namespace Fablewick
