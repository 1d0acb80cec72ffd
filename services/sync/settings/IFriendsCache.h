// What the store reads of the friends data: each friend's public settings.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "runtime/json/JsonValue.h"
#include "services/web/records/CloudUser.h"

namespace Vantrel {

// One friend's public settings tables, addressed by the friend's user id.
struct UserSettingsForCloudUser {
    static constexpr std::string_view QualifiedName = "Vantrel.UserSettingsForCloudUser";
    // "_id", "publicSettings", "version".
    static void Describe(core::reflection::Registry& registry);
    virtual ~UserSettingsForCloudUser() = default;

    std::optional<std::string> CloudId;
    VantrelModules::JSON::HashtablePtr PublicSettings;
    std::int32_t Version = 0;
};

// Port: filled by services/sync/cloud/friends (the friends data's PersistedStateHandler); stand-in: tests/services/sync/settings/SettingsFakes.h.
// Both lists are the live stored ones; null when there is none.
class IFriendsCache {
public:
    virtual ~IFriendsCache() = default;
    virtual std::shared_ptr<const std::vector<VantrelModules::VantrelCloud::Api::CloudUser>> GetFriendsCloudUser() = 0;
    virtual std::shared_ptr<const std::vector<UserSettingsForCloudUser>> GetFriendsSettings() = 0;
};

}  // namespace Vantrel
