#include "game/leaderboards/placeholders/StableTextHash.h"

#include <string>

#include "runtime/json/Utf16.h"

namespace VantrelModules::PuzzleCloud {

namespace {

// One UTF-16 unit or a surrogate pair per code point, in order.
template <class Unit> void ForEachUtf16Unit(std::string_view text, Unit unit) {
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t point = JSON::DecodeCodePoint(text, position);
        if (point >= 0x10000) {
            const char32_t rest = point - 0x10000;
            if (!unit(static_cast<std::uint32_t>(0xD800 + (rest >> 10)))) return;
            if (!unit(static_cast<std::uint32_t>(0xDC00 + (rest & 0x3FF)))) return;
        } else if (!unit(static_cast<std::uint32_t>(point))) {
            return;
        }
    }
}

}  // namespace

std::int32_t StableTextHash(std::string_view text) {
    std::uint32_t h1 = 5381;
    std::uint32_t h2 = 5381;
    bool first = true;
    ForEachUtf16Unit(text, [&](std::uint32_t unit) {
        if (unit == 0) return false;
        std::uint32_t& h = first ? h1 : h2;
        h = (h * 33u) ^ unit;
        first = !first;
        return true;
    });
    return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

std::size_t IndexForSeed(std::int32_t seed, std::size_t count) {
    // In 64 bits, so the smallest seed has an absolute value too.
    const std::int64_t remainder = static_cast<std::int64_t>(seed) % static_cast<std::int64_t>(count);
    return static_cast<std::size_t>(remainder < 0 ? -remainder : remainder);
}

}  // namespace VantrelModules::PuzzleCloud
