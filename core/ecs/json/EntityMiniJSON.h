// EntityMiniJSON: the framework's own JSON text reader and writer, lenient when reading
// (extra commas pass, text after the first value is ignored), compact or indented when writing.
//
// Positions (the error index and snippet) count bytes of the UTF-8 text. The last-error state
// and the buffers are shared by all callers: single-threaded use, like the worlds.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/ecs/json/JsonValue.h"

namespace ECS {

class EntityMiniJSON {
public:
    // The value of the text, or nothing when it does not read (null reads as a null value, a
    // success). A failure anywhere, an unterminated list or table included, is reported by
    // lastDecodeSuccessful() with the index where reading stopped.
    static std::optional<JsonValue> jsonDecode(std::optional<std::string_view> text);
    // The text of the value, or nothing when some value has no written form (logged once).
    static std::optional<std::string> jsonEncode(const JsonValue& value, bool prettyPrint = false, int indent = 4);

    static bool lastDecodeSuccessful();
    static int getLastErrorIndex();
    // The text around the last failure: from 5 before it to 15 after it, or "" after a success.
    static std::string getLastErrorSnippet();
};

// Compact and indented (4 spaces a level) text, and typed reading of a top-level value.
std::optional<std::string> toJson(const JsonTablePtr& table);
std::optional<std::string> toJson(const JsonListPtr& list);
std::optional<std::string> toJson(const std::map<std::string, std::string>& map);
std::optional<std::string> toPrettyJson(const JsonTablePtr& table);
std::optional<std::string> toPrettyJson(const JsonListPtr& list);
std::optional<std::string> toPrettyJson(const std::map<std::string, std::string>& map);
// The decoded table or list, or null when the text's top value is not one.
JsonTablePtr hashtableFromJson(std::string_view text);
JsonListPtr arrayListFromJson(std::string_view text);

} // namespace ECS
