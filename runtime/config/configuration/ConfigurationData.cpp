// One configuration document and the decoding of its section members.
#include "runtime/config/configuration/ConfigurationData.h"

#include "runtime/json/JsonSerializer.h"

namespace VantrelModules::Configuration {

// Wraps one raw table, swapped for an empty one when null so that later look-ups need no null
// check, and reads its version once, at construction.
ConfigurationData::ConfigurationData(JSON::HashtablePtr raw)
    : rawConfiguration(raw ? std::move(raw) : JSON::Hashtable::Make()) {
    JSON::JsonValue version = rawConfiguration->get("Version");
    if (auto number = version.tryInt()) configurationVersion.Version = *number;
}

core::reflection::Value ConfigurationData::GetJsonObject(std::string_view key, const core::reflection::TypeInfo* type) const {
    JSON::JsonValue member = rawConfiguration->get(key);
    if (!member.isHashtable()) return {};
    core::reflection::Value decoded = JsonSerializer::HashtableToObject(type, member);
    // A decoded null is folded into the empty Value, so a caller needs only HasValue to choose its
    // defaults.
    if (!decoded.HasValue() || decoded.IsNull()) return {};
    return decoded;
}

}  // namespace VantrelModules::Configuration
