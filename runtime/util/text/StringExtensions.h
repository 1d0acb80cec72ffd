// Joining parameters into one text, and the base64 key-value texts of campaign payloads.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace runtime::util {

class StringExtensions {
public:
    // Each element's text (none counts as empty) followed by ",", the last "," removed; when
    // maxLength > 0 and shorter than the result, its first maxLength − 4 UTF-16 units and "...".
    static std::string ToConcatenatedString(std::span<const std::optional<std::string>> parameters, int maxLength = 0);
    static bool IsBase64String(std::string_view s);
    // "{k1=v1; k2=v2}" encoded in base64 to a table; none (with an engine error line) for text
    // that is not base64; std::invalid_argument for a key given twice.
    static std::optional<std::unordered_map<std::string, std::string>> Base64StringToDictionary(std::string_view data);
};

}  // namespace runtime::util
