/*
 * Hashes UTF-8 text by walking it as UTF-16 units, and reduces such a hash to a list index in two
 * ways. The two reductions can disagree for negative hashes: -1 over 10 entries gives 1 by the
 * signed form and 5 by the unsigned one. Switching a caller from one to the other can therefore
 * change the entry it picks.
 */
#include "runtime/util/text/TextHash.h"

#include "runtime/json/Utf16.h"

namespace runtime::util {

std::int32_t TextHash(std::string_view utf8) {
    // Unsigned arithmetic: the wrap-around is the hash's, not an overflow.
    std::uint32_t first = 5381;
    std::uint32_t second = 5381;
    bool even = true;
    const auto add = [&](std::uint32_t unit) {
        if (unit == 0) return false;
        std::uint32_t& h = even ? first : second;
        h = (h * 33u) ^ unit;
        even = !even;
        return true;
    };
    std::size_t position = 0;
    while (position < utf8.size()) {
        const char32_t point = VantrelModules::JSON::DecodeCodePoint(utf8, position);
        if (point >= 0x10000) {
            // Above U+FFFF a character counts as two units, a surrogate pair, so it feeds both
            // accumulators: U+1F600 adds 0xD83D and then 0xDE00.
            const char32_t rest = point - 0x10000;
            if (!add(static_cast<std::uint32_t>(0xD800 + (rest >> 10)))) break;
            if (!add(static_cast<std::uint32_t>(0xDC00 + (rest & 0x3FF)))) break;
        } else if (!add(static_cast<std::uint32_t>(point))) {
            break;
        }
    }
    return static_cast<std::int32_t>(first + second * 1566083941u);
}

std::size_t IndexForHash(std::int32_t hash, std::size_t count) {
    // In 64 bits, so the smallest hash has an absolute value too.
    const std::int64_t remainder = static_cast<std::int64_t>(hash) % static_cast<std::int64_t>(count);
    return static_cast<std::size_t>(remainder < 0 ? -remainder : remainder);
}

std::size_t UnsignedIndexForHash(std::int32_t hash, std::size_t count) { return static_cast<std::uint32_t>(hash) % count; }

}  // namespace runtime::util
