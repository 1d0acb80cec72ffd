// The JSON form of a plain table.
#include "runtime/prefs/JsonTableCodec.h"

#include "runtime/json/MiniJSON.h"

namespace VantrelModules::VantrelPrefs {

// Converts between a table and its JSON text; Decode reports each refusal as nullopt, so a result
// that holds a value holds a non-null table.
std::string JsonObjectCodec<JSON::HashtablePtr>::Encode(const JSON::HashtablePtr& table) {
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table ? table : JSON::Hashtable::Make()));
}

std::optional<JSON::HashtablePtr> JsonObjectCodec<JSON::HashtablePtr>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> value = JSON::MiniJSON::jsonDecodeStrict(text);
    if (!value) return std::nullopt;
    JSON::HashtablePtr table = value->tryHashtable();
    // Text such as [1,2] parses but is no table, so it is refused here like malformed text.
    if (!table) return std::nullopt;
    return table;
}

}  // namespace VantrelModules::VantrelPrefs
