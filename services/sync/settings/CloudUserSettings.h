// CloudUserSettings: the merge's working copy of a cloud settings record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "runtime/json/JsonValue.h"
#include "services/web/records/UserSettingsDTO.h"

namespace Vantrel {

// Its JSON keys are the record's, so a record converts into it through its JSON form; the
// version converter may then change the tables without touching the record.
struct CloudUserSettings {
    static constexpr std::string_view QualifiedName = "Vantrel.CloudUserSettings";
    static void Describe(core::reflection::Registry& registry);

    virtual ~CloudUserSettings() = default;

    // A copy of the record that shares nothing with it; a table the record lacks is empty here.
    static CloudUserSettings FromRecord(const VantrelModules::VantrelCloud::Api::UserSettingsDTO& record);

    std::optional<std::string> CloudId;                                      // "_id"
    std::optional<std::string> UserId;                                       // "userId"
    std::int32_t Version = 0;                                                // "version"
    VantrelModules::JSON::HashtablePtr Private = VantrelModules::JSON::Hashtable::Make();  // "privateSettings"
    VantrelModules::JSON::HashtablePtr Public = VantrelModules::JSON::Hashtable::Make();   // "publicSettings"
};

}  // namespace Vantrel
