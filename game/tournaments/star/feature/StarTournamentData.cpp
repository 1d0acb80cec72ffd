/*
 * Tells the reflection registry how the tournament's data maps to JSON: the config section with
 * its rewards, the player's record of an instance, and the metadata with its group goals. Each
 * Describe lists the fields that take part, so a field added to one of the structs needs an entry
 * here too.
 */
#include "game/tournaments/star/feature/StarTournamentData.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::StarTournament {

void StarTournamentConfig::Reward::Describe(core::reflection::Registry& registry) {
    registry.Class<Reward>().Constructor<>().BUBBLES_JSON_PROPERTY(Reward, Rank).BUBBLES_JSON_PROPERTY(Reward, Items);
}

void StarTournamentConfig::Describe(core::reflection::Registry& registry) {
    using C = StarTournamentConfig;
    // The enabled switch is spelled out because its JSON key, "Enabled", differs from the member's
    // name, FeatureEnabled. The other fields use the macro.
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .Property("FeatureEnabled", &C::FeatureEnabled, JsonSerializable("Enabled"))
        .BUBBLES_JSON_PROPERTY(C, LevelRequired)
        .BUBBLES_JSON_PROPERTY(C, Rewards)
        .BUBBLES_JSON_PROPERTY(C, FeatureNotificationSettings);
}

void StarTournamentInstanceCustomData::Describe(core::reflection::Registry& registry) {
    using I = StarTournamentInstanceCustomData;
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry)
        .BUBBLES_JSON_PROPERTY(I, Participating)
        .BUBBLES_JSON_PROPERTY(I, GroupRewardsClaimed);
}

void GroupRewardInfo::Describe(core::reflection::Registry& registry) {
    registry.Class<GroupRewardInfo>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(GroupRewardInfo, RequiredStars)
        .BUBBLES_JSON_PROPERTY(GroupRewardInfo, Rewards);
}

void StarTournamentMetaData::Describe(core::reflection::Registry& registry) {
    using M = StarTournamentMetaData;
    FM::DescribeCustomData<M, FM::FeatureMetaData>(registry)
        .BUBBLES_JSON_PROPERTY(M, GroupRewardsEnabled)
        .BUBBLES_JSON_PROPERTY(M, GroupRewards);
}

}  // namespace VantrelModules::StarTournament
