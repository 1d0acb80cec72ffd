#include "services/content/automatic/AssetIdentifier.h"

#include "runtime/json/Utf16.h"

#include <algorithm>

namespace VantrelModules::AutomaticAssetBundles {

namespace {

// The word class, written by hand since the standard library's is ASCII-only: letters, marks
// and digits of the common scripts, and connector punctuation. Coarse ranges suffice: the ids are
// feature names, and a character outside every range is simply made "_".
bool IsWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    // Connector punctuation beyond the underscore.
    if (c == 0x203F || c == 0x2040 || c == 0x2054 || c == 0xFE33 || c == 0xFE34 || (c >= 0xFE4D && c <= 0xFE4F) || c == 0xFF3F) return true;
    // Latin-1: letters only (not × or ÷), plus ª, µ and º.
    if (c < 0x100) return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    // Punctuation, symbols and spaces of the general and CJK blocks.
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F && c != 0x3005 && c != 0x3006 && c != 0x3007) ||
        (c >= 0xFE10 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) ||
        (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65) || (c >= 0xD800 && c <= 0xDFFF) ||
        (c >= 0xE000 && c <= 0xF8FF) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF) || (c >= 0x1F000 && c <= 0x1FAFF))
        return false;
    // Greek and Coptic, Armenian, Hebrew, Arabic punctuation.
    if (c == 0x37E || c == 0x387 || c == 0x55A || c == 0x55B || c == 0x55C || c == 0x55D || c == 0x55E || c == 0x55F ||
        c == 0x589 || c == 0x5BE || c == 0x5C0 || c == 0x5C3 || c == 0x5C6 || c == 0x5F3 || c == 0x5F4 || c == 0x60C ||
        c == 0x60D || c == 0x61B || c == 0x61F || c == 0x66A || c == 0x66B || c == 0x66C || c == 0x66D || c == 0x6D4)
        return false;
    // Spacing modifier symbols that are not letters.
    if ((c >= 0x2C2 && c <= 0x2C5) || (c >= 0x2D2 && c <= 0x2DF) || (c >= 0x2E5 && c <= 0x2EB) || c == 0x2ED || (c >= 0x2EF && c <= 0x2FF))
        return false;
    // Devanagari and Thai sentence marks.
    if (c == 0x964 || c == 0x965 || c == 0x970 || c == 0xE3F || c == 0xE4F || c == 0xE5A || c == 0xE5B) return false;
    return true;
}

}  // namespace

std::int32_t GetDeterministicHashCode(std::string_view text) {
    // The two chains take the UTF-16 units in turn; a unit is kept back until the next one shows
    // whether it was the last, which leaves the second chain untouched.
    std::uint32_t h1 = (5381u << 16) + 5381u;
    std::uint32_t h2 = h1;
    bool second = false;
    const auto feed = [&](std::uint32_t unit) {
        if (second) h2 = (h2 * 33u) ^ unit;
        else h1 = (h1 * 33u) ^ unit;
        second = !second;
    };
    std::size_t position = 0;
    while (position < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[position]);
        if (byte < 0x80) {
            feed(byte);
            ++position;
            continue;
        }
        char32_t cp = JSON::DecodeCodePoint(text, position);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            feed(0xD800u + (static_cast<std::uint32_t>(cp) >> 10));
            feed(0xDC00u + (static_cast<std::uint32_t>(cp) & 0x3FFu));
        } else {
            feed(static_cast<std::uint32_t>(cp));
        }
    }
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::string MakeFileSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        const char32_t cp = JSON::DecodeCodePoint(text, position);
        if (IsWordCharacter(cp)) out.append(text.substr(start, position - start));
        else out.push_back('_');
    }
    return out;
}

bool AssetIdentifier::IsValid() const {
    return !id.empty() && std::none_of(tags.begin(), tags.end(), [](const std::string& tag) { return tag.empty(); });
}

std::int32_t AssetIdentifier::GetHashCode() const {
    std::int32_t hash = GetDeterministicHashCode(id);
    for (const std::string& tag : tags) hash ^= GetDeterministicHashCode(tag);
    return hash;
}

std::string AssetIdentifier::GetFilenameId() const {
    std::string out = MakeFileSafe(id);
    if (tags.empty()) return out;
    std::vector<std::string> safe;
    safe.reserve(tags.size());
    for (const std::string& tag : tags) safe.push_back(MakeFileSafe(tag));
    // Ordinal order: byte order of UTF-8 matches code-point order, and differs from UTF-16 order
    // only above the surrogates, which feature tags do not use.
    std::sort(safe.begin(), safe.end());
    out += "-";
    for (std::size_t i = 0; i < safe.size(); ++i) {
        if (i) out += "-";
        out += safe[i];
    }
    return out;
}

}  // namespace VantrelModules::AutomaticAssetBundles
