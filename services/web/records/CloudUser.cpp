// The JSON form of the cloud user record.
#include "services/web/records/CloudUser.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/util/text/Utf16.h"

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

std::string CloudUser::GetFirstName(std::size_t maxLength) const {
    if (!DisplayName) return {};
    const std::string_view name = *DisplayName;
    const std::string_view first = name.substr(0, name.find(' '));
    return std::string(runtime::util::Utf16::Prefix(first, maxLength));
}

}  // namespace VantrelModules::VantrelCloud::Api
