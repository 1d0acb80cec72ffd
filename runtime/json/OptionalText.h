// Optional text members of a JSON object, as stored records keep them: a member that is missing
// or not a text reads as nothing, and nothing is written as no member at all.
#pragma once

#include "runtime/json/JsonValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::JSON {

inline std::optional<std::string> OptionalText(const Hashtable& table, std::string_view key) {
    const JsonValue* member = table.find(key);
    const std::string* text = member ? member->tryString() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

inline void SetOptionalText(Hashtable& table, std::string key, const std::optional<std::string>& text) {
    if (text) table.set(std::move(key), *text);
}

}  // namespace VantrelModules::JSON
