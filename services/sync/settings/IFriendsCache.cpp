// The JSON form of a friend's public settings entry.
#include "services/sync/settings/IFriendsCache.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace Vantrel {

// The quoted names are the JSON keys, so renaming one stops existing data from matching its
// member. Only PublicSettings asks to be left out when null; an entry without tables is then
// written without that key.
void UserSettingsForCloudUser::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSettingsForCloudUser>()
        .Attribute(JsonOmitValidatingPolymorphismAttribute{})
        .Constructor<>()
        .Property("CloudId", &UserSettingsForCloudUser::CloudId, JsonSerializable("_id"))
        .Property("PublicSettings", &UserSettingsForCloudUser::PublicSettings, JsonSerializable("publicSettings", NullOmissionOption::AlwaysOmitNull))
        .Property("Version", &UserSettingsForCloudUser::Version, JsonSerializable("version"));
}

}  // namespace Vantrel
