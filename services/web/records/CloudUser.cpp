// The JSON form of the cloud user record.
#include "services/web/records/CloudUser.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::VantrelCloud::Api {

void CloudUser::Describe(core::reflection::Registry& registry) {
    registry.Class<CloudUser>()
        .Implements<ICloudDto>()
        .Attribute(JsonOmitValidatingPolymorphismAttribute{})
        .Constructor<>()
        .Property("CloudId", &CloudUser::CloudId, JsonSerializable("_id"))
        .Property("ExternalId", &CloudUser::ExternalId, JsonSerializable("externalId"))
        .Property("AccountType", &CloudUser::AccountType, JsonSerializable("accountType"))
        .Property("DisplayName", &CloudUser::DisplayName, JsonSerializable("displayName"))
        .Property("AuthSecret", &CloudUser::AuthSecret, JsonSerializable("authSecret"))
        .Property("PushEnabled", &CloudUser::PushEnabled, JsonSerializable("pushEnabled"));
}

}  // namespace VantrelModules::VantrelCloud::Api
