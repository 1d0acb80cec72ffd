// A reader for the flat settings files of the foundation: one JSON object of texts.
//
// The full JSON reader sits above this library, so the foundation reads them with the engine's
// strict asset reader.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace core::reflection::detail {

// Parses {"NAME": "text", ...}; throws std::invalid_argument on anything else
// (nested values, numbers, repeated names, trailing text).
std::map<std::string, std::string> ParseFlatJsonObject(std::string_view text);

} // namespace core::reflection::detail
