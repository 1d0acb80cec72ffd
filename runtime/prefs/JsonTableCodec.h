// The JSON form of a plain table, so LocalStorageJSONObject can keep a JSON::HashtablePtr as it is.
#pragma once

#include <optional>
#include <string>

#include "runtime/json/JsonValue.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace VantrelModules::VantrelPrefs {

template <>
struct JsonObjectCodec<JSON::HashtablePtr> {
    // Compact; a null table is written as an empty one.
    static std::string Encode(const JSON::HashtablePtr& table);
    // Nothing unless the whole text is one table (partial data is refused).
    static std::optional<JSON::HashtablePtr> Decode(const std::string& text);
};

}  // namespace VantrelModules::VantrelPrefs
