// Reads the app's version code text as a whole number, without throwing.
#pragma once

#include <optional>
#include <string_view>

namespace VantrelModules::Configuration {

// Surrounding blanks and a leading sign are allowed; anything else, or a number outside 32 bits, is nothing.
std::optional<int> TryParseVersionCode(std::string_view text);

}  // namespace VantrelModules::Configuration
