// Small text helpers of the star tournament's views.
#pragma once

#include <string>
#include <vector>

#include "engine/storage/AssetJson.h"

namespace VantrelModules::StarTournament {

// The text with every "{0}" replaced by the number.
inline std::string WithNumber(std::string text, int number) {
    const std::string value = std::to_string(number);
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) text.replace(at, 3, value);
    return text;
}

// A template's list of names; entries that are not text are left out.
inline std::vector<std::string> NamesOf(const engine::AssetValue& value) {
    std::vector<std::string> names;
    if (const engine::AssetValue::Array* list = value.AsArray())
        for (const engine::AssetValue& name : *list)
            if (const std::string* text = name.AsString()) names.push_back(*text);
    return names;
}

}  // namespace VantrelModules::StarTournament
