// Parameter joining and base64 key-value texts.
#include "runtime/util/text/StringExtensions.h"

#include "runtime/util/text/Utf16.h"
#include "runtime/util/tools/EngineLog.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

namespace runtime::util {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsBase64Char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Decodes padded base64 whose alphabet has been checked; none when the padding is malformed.
std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.empty()) return std::string();
    size_t padding = 0;
    while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) return std::nullopt;
    // Four characters decode to three bytes; IsBase64String has already made sure that the length
    // is a multiple of four.
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes in its result, so they are cut off here: "QQ=="
    // reports 3 bytes, less 2 for the padding, which leaves "A".
    return std::string(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(written) - padding);
}

}  // namespace

std::string StringExtensions::ToConcatenatedString(std::span<const std::optional<std::string>> parameters, int maxLength) {
    if (parameters.empty()) return std::string();
    std::string text;
    for (const auto& parameter : parameters) {
        if (parameter) text += *parameter;
        text += ',';
    }
    // There is a comma to remove because empty parameters returned early. The list "a", none, "b"
    // becomes "a,,b".
    text.pop_back();
    if (maxLength > 0 && static_cast<size_t>(maxLength) < Utf16::Length(text)) {
        // With maxLength 10, a longer text keeps 6 units and gains three dots, 9 in all; below 4,
        // only the dots remain. Prefix leaves out a surrogate pair that would straddle the cut, so
        // the result can be one unit shorter still.
        const size_t keep = maxLength >= 4 ? static_cast<size_t>(maxLength - 4) : 0;
        return std::string(Utf16::Prefix(text, keep)) + "...";
    }
    return text;
}

// Only outer whitespace is ignored; a line break inside the text fails. Empty or blank text
// passes, and Base64StringToDictionary turns it into an empty table.
bool StringExtensions::IsBase64String(std::string_view s) {
    const std::string_view trimmed = Trim(s);
    if (trimmed.size() % 4 != 0) return false;
    size_t pos = 0;
    while (pos < trimmed.size() && IsBase64Char(trimmed[pos])) ++pos;
    const size_t padding = trimmed.size() - pos;
    if (padding > 3) return false;
    for (; pos < trimmed.size(); ++pos)
        if (trimmed[pos] != '=') return false;
    return true;
}

std::optional<std::unordered_map<std::string, std::string>> StringExtensions::Base64StringToDictionary(std::string_view data) {
    const auto fail = [&data]() {
        EngineLog::Error("StringExtensions::Base64StringToDictionary - Failed to Convert String. It looks like the string is not Base64 format. Length " +
                         std::to_string(data.size()) + " data: " + std::string(data));
        return std::nullopt;
    };
    if (!IsBase64String(data)) return fail();
    // The pattern lets through padding that no encoder writes ("===="); that is not base64 either.
    const std::optional<std::string> decoded = DecodeBase64(Trim(data));
    if (!decoded) return fail();

    std::string text;
    // Braces and quotes are dropped wherever they stand, inside values too, so no key or value can
    // carry them.
    for (const char c : *decoded)
        if (c != '{' && c != '}' && c != '"') text += c;
    std::string_view body = Trim(text);
    while (!body.empty() && body.back() == ';') body.remove_suffix(1);

    std::unordered_map<std::string, std::string> result;
    size_t start = 0;
    // In "k1=v1; k2=v2" the ';' is at 5, so the second part starts at 6 with a space that the
    // filter removes. The last part ends at the body's size, and end + 1 then stops the loop.
    while (start <= body.size()) {
        size_t end = body.find(';', start);
        if (end == std::string_view::npos) end = body.size();
        std::string part;
        for (const char c : body.substr(start, end - start))
            if (!IsSpace(c)) part += c;
        start = end + 1;
        // The first '=' splits the part, so "k=a=b" gives key "k" and value "a=b". Parts without
        // '=' are skipped silently, while "=v" is stored under the empty key.
        const size_t equals = part.find('=');
        if (part.empty() || equals == std::string::npos) continue;
        std::string key = part.substr(0, equals);
        // A repeated key throws instead of returning none, so callers have two kinds of failure to
        // handle.
        if (!result.emplace(key, part.substr(equals + 1)).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
    return result;
}

}  // namespace runtime::util
