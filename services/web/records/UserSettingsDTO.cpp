// The JSON form of the cloud settings record.
#include "services/web/records/UserSettingsDTO.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::VantrelCloud::Api {

// Free JSON objects are left out when missing, as every record leaves them.
void UserSettingsDTO::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSettingsDTO>()
        .Implements<ICloudDto>()
        .Attribute(JsonOmitValidatingPolymorphismAttribute{})
        .Constructor<>()
        .Property("Id", &UserSettingsDTO::Id, JsonSerializable("_id"))
        .Property("PrivateSettings", &UserSettingsDTO::PrivateSettings, JsonSerializable("privateSettings", NullOmissionOption::AlwaysOmitNull))
        .Property("PublicSettings", &UserSettingsDTO::PublicSettings, JsonSerializable("publicSettings", NullOmissionOption::AlwaysOmitNull))
        .Property("UserId", &UserSettingsDTO::UserId, JsonSerializable("userId"))
        .Property("Version", &UserSettingsDTO::Version, JsonSerializable("version"));
}

}  // namespace VantrelModules::VantrelCloud::Api
