// CloudUser: a user of the game web service as the accounts keep it (the player or a friend).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "services/web/records/ICloudDto.h"

namespace VantrelModules::VantrelCloud::Api {

struct CloudUser : ICloudDto {
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelCloud.Api.CloudUser";
    // "_id", "externalId", "accountType", "displayName", "authSecret", "pushEnabled", in that order.
    static void Describe(core::reflection::Registry& registry);

    std::optional<std::string> CloudId;      // "_id"
    std::optional<std::string> ExternalId;   // "externalId"
    std::optional<std::string> AccountType;  // "accountType"
    std::optional<std::string> DisplayName;  // "displayName"
    // A credential the service issues to the signed-in user; never logged or shown. A friend's
    // record leaves it empty.
    std::optional<std::string> AuthSecret;   // "authSecret"
    bool PushEnabled = false;                // "pushEnabled"

    // The display name up to its first single space (all of it without one), cut to `maxLength`
    // UTF-16 units without splitting a character; empty without a display name.
    std::string GetFirstName(std::size_t maxLength) const;
};

}  // namespace VantrelModules::VantrelCloud::Api
