// Byte encodings: hex text, padded Base64 (RFC 4648), and version-4 UUIDs from an injectable random source.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

class Encoding {
public:
    static std::string ToHex(const Bytes& bytes, bool upperCase = false);
    // Nothing for an odd length or a non-hex digit.
    static std::optional<Bytes> FromHex(std::string_view text);

    static std::string Base64Encode(const Bytes& bytes);
    static std::string Base64Encode(std::string_view bytes);
    // Padded standard alphabet only; nothing for anything else (whitespace included).
    static std::optional<Bytes> Base64Decode(std::string_view text);

    static Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
    static std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
};

// Appends one Unicode code point as UTF-8 (code points above U+10FFFF and lone surrogates become U+FFFD).
void AppendUtf8(std::string& out, std::uint32_t codePoint);
// The same without the check, for a code point up to U+10FFFF: a lone surrogate keeps its
// three-byte form, as JSON text read from a "\ud800" escape needs to write it back the same.
void AppendUtf8Unchecked(std::string& out, std::uint32_t codePoint);

// Lower-case "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" from 16 random bytes; `nextByte` supplies them,
// so tests and replays get the same ids.
std::string NewUuidV4(const std::function<std::uint8_t()>& nextByte);

}  // namespace engine
