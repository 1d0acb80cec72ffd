// The store's public object and its merge rule.
#include "services/sync/settings/PublicUserSettings.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace Vantrel {

// Gives the public object its JSON names and its merge. A new member needs a line in both methods:
// without a property it stays out of the JSON, without an assignment a merge keeps the old local
// value.
void PublicUserSettings::Describe(core::reflection::Registry& registry) {
    registry.Class<PublicUserSettings>()
        .Constructor<>()
        .Property("TotalSecondsPlayed", &PublicUserSettings::TotalSecondsPlayed, JsonSerializable("tsp"))
        .Property("SessionsPlayed", &PublicUserSettings::SessionsPlayed, JsonSerializable("sp"))
        .Property("UserIsVip", &PublicUserSettings::UserIsVip, JsonSerializable("vip"));
}

void PublicUserSettings::MergeFromOther(const PublicUserSettings& newest, const PublicUserSettings*) {
    // No maximum or sum is taken: 12 local sessions merged with a newest 9 become 9.
    TotalSecondsPlayed = newest.TotalSecondsPlayed;
    SessionsPlayed = newest.SessionsPlayed;
    UserIsVip = newest.UserIsVip;
}

}  // namespace Vantrel
