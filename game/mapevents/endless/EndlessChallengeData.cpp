/*
 * Maps the challenge's config section, checkpoint metadata and saved best rows to JSON through the
 * reflection registry, and answers two lookups on the leaderboard records. The Describe functions
 * here are reached through DescribeEndlessChallengeData, which RegisterEndlessChallengeTypes
 * calls, so a new one has to be added to that list. The leaderboard records themselves are not
 * registered here.
 */
#include "game/mapevents/endless/EndlessChallengeData.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge::Data {

void EndlessChallengeConfig::Describe(core::reflection::Registry& registry) {
    using C = EndlessChallengeConfig;
    Vantrel::RegisterConfigSection<C>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(C, IsActive)
        .BUBBLES_JSON_PROPERTY(C, LevelRequiredForEndlessChallenge)
        .BUBBLES_JSON_PROPERTY(C, FeatureNotificationSettings);
}

void EndlessChallengeBonus::Describe(core::reflection::Registry& registry) {
    using B = EndlessChallengeBonus;
    registry.Class<B>().Constructor<>().BUBBLES_JSON_PROPERTY(B, Type).BUBBLES_JSON_PROPERTY(B, Amount);
}

void EndlessChallengeCheckpointData::Describe(core::reflection::Registry& registry) {
    using D = EndlessChallengeCheckpointData;
    registry.Class<D>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(D, PositionAtRow)
        .BUBBLES_JSON_PROPERTY(D, EndlessChallengeBonuses)
        .BUBBLES_JSON_PROPERTY(D, InventoryBonuses);
}

void EndlessChallengeMetaData::Describe(core::reflection::Registry& registry) {
    using M = EndlessChallengeMetaData;
    FM::DescribeCustomData<M, FM::FeatureMetaData>(registry).BUBBLES_JSON_PROPERTY(M, EndlessChallengeCheckpoints);
}

void EndlessChallengeInstanceCustomData::Describe(core::reflection::Registry& registry) {
    using I = EndlessChallengeInstanceCustomData;
    // The row is saved under the short key, not the member's name: the member can be renamed
    // freely, but a changed key would no longer match rows already saved.
    FM::DescribeCustomData<I, FM::FeatureInstanceCustomData>(registry).Property("HighestRow", &I::HighestRow, JsonSerializable("echr"));
}

void EndlessChallengeCustomData::Describe(core::reflection::Registry& registry) {
    using T = EndlessChallengeCustomData;
    FM::DescribeCustomData<T, FM::FeatureTypeCustomData>(registry).Property("AllTimeHighestRow", &T::AllTimeHighestRow, JsonSerializable("ahr"));
}

// Two empty strings are equal, so without the emptiness checks a player whose user id is still
// empty would match an entry that has none.
bool Entry::IsOwnedByDeviceOrUser(const std::string& deviceId, const std::string& userId) const {
    return (!UserId.empty() && UserId == userId) || (!DeviceId.empty() && DeviceId == deviceId);
}

const CloudUser* LocalPersistableState::GetUser(const std::string& userId) const {
    // The result points into Users, so it holds only until that vector is changed or the state
    // goes away.
    for (const CloudUser& user : Users)
        if (user.CloudId == userId) return &user;
    return nullptr;
}

void DescribeEndlessChallengeData(core::reflection::Registry& registry) {
    EndlessChallengeConfig::Describe(registry);
    EndlessChallengeBonus::Describe(registry);
    EndlessChallengeCheckpointData::Describe(registry);
    EndlessChallengeMetaData::Describe(registry);
    EndlessChallengeInstanceCustomData::Describe(registry);
    EndlessChallengeCustomData::Describe(registry);
}

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge::Data
