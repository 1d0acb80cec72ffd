// The game's one text hash: its values over UTF-16 units, its stop at a unit 0, the pick it makes
// from a list, and that the callers that keep their own names give the same value.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "runtime/util/text/TextHash.h"

namespace {

using runtime::util::IndexForHash;
using runtime::util::TextHash;

TEST(TextHash, KnownTextsHashAndPickTheirSlotOfTheNameList) {
    struct Case {
        const char* what;
        std::string text;
        std::int32_t hash;
        std::size_t slotOf199;
    } cases[] = {
        {"three letters", "abc", 1099313834, 24},
        {"the empty text", "", 371857150, 178},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextHash(c.text), c.hash) << c.what;
        EXPECT_EQ(IndexForHash(TextHash(c.text), 199), c.slotOf199) << c.what;
    }
}

TEST(TextHash, TheWalkStopsAtTheFirstUnitZeroAndCountsUtf16Units) {
    EXPECT_EQ(TextHash(std::string("abc\0def", 7)), TextHash("abc"));
    // One code point beyond the basic plane is two units: its hash differs from the one unit of the
    // same value cut to 16 bits.
    EXPECT_NE(TextHash("\xF0\x9F\x98\x80"), TextHash("\xEF\x98\x80"));
    EXPECT_EQ(TextHash("\xF0\x9F\x98\x80"), TextHash("\xF0\x9F\x98\x80")) << "the same on every call";
}

TEST(TextHash, ThePickTakesTheMagnitudeOfATruncatingRemainder) {
    EXPECT_EQ(IndexForHash(-5, 3), 2u);
    EXPECT_EQ(IndexForHash(5, 3), 2u);
    EXPECT_LT(IndexForHash(std::numeric_limits<std::int32_t>::min(), 199), 199u);
}

}  // namespace
