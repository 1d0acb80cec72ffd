// UserSettingsDTO: the cloud copy of one user's settings, as the user-settings endpoints carry it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "runtime/json/JsonValue.h"
#include "services/web/records/ICloudDto.h"

namespace VantrelModules::VantrelCloud::Api {

// The two tables hold the settings objects under their keys and pass through as free JSON, so
// nested values keep whatever shape their owners give them. They are shared, not copied: a holder
// that must not see another's changes takes a deep copy.
struct UserSettingsDTO : ICloudDto {
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelCloud.Api.UserSettingsDTO";
    // "_id", "privateSettings", "publicSettings", "userId", "version", in that order.
    static void Describe(core::reflection::Registry& registry);

    std::optional<std::string> Id;              // "_id"
    JSON::HashtablePtr PrivateSettings;         // "privateSettings"
    JSON::HashtablePtr PublicSettings;          // "publicSettings"
    std::optional<std::string> UserId;          // "userId"
    std::int32_t Version = 0;                   // "version"
};

}  // namespace VantrelModules::VantrelCloud::Api
