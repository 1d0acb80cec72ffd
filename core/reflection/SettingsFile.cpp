// The flat settings reader, over the engine's strict asset JSON reader.
#include "core/reflection/SettingsFile.h"

#include "engine/storage/AssetJson.h"

#include <stdexcept>

namespace core::reflection::detail {

// Hands the text to the strict parser, then copies each member into a map ordered by name. The
// first member that does not fit throws, so the caller gets the whole object or nothing; an empty
// object gives an empty map.
std::map<std::string, std::string> ParseFlatJsonObject(std::string_view text) {
    std::string error;
    auto document = engine::AssetValue::Parse(text, &error);
    if (!document) throw std::invalid_argument(error);
    const auto* members = document->AsObject();
    if (!members) throw std::invalid_argument("the settings are not one JSON object");

    std::map<std::string, std::string> values;
    for (const auto& [name, value] : *members) {
        const std::string* textValue = value.AsString();
        if (!textValue) throw std::invalid_argument("the value of " + name + " is not a text");
        // On a repeat, emplace keeps the first value and returns false.
        if (!values.emplace(name, *textValue).second) throw std::invalid_argument(name + " is given twice");
    }
    return values;
}

} // namespace core::reflection::detail
