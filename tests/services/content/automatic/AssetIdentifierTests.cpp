// The identifier hash must match the bundle build bit for bit, and file ids must stay readable
// for analytics in every script the feature names use.
#include <gtest/gtest.h>

#include "services/content/automatic/AssetIdentifier.h"

namespace {

namespace Auto = VantrelModules::AutomaticAssetBundles;

// The sums are unsigned so that they wrap modulo 2^32, and the cast then reads the same bits as a
// signed value. The literal rows do not repeat the formula, so a changed seed or multiplier shows
// up here.
TEST(DeterministicHashTest, MatchesTheBuildsValues) {
    struct Case {
        const char* text;
        std::int32_t hash;
    };
    // Worked out by hand from the two chains (h1 and h2 both start at 352654597).
    const Case cases[] = {
        {"", static_cast<std::int32_t>(352654597u + 352654597u * 1566083941u)},
        {"a", -842352707},
        {"ab", 938310215},
        {"season-pass", 218245469},
        {"main-map-overlay", -1236672595},
    };
    for (const Case& c : cases) EXPECT_EQ(Auto::GetDeterministicHashCode(c.text), c.hash) << c.text;
}

// In numbers: 352654597 * 33 wraps to 3047667109, and the XOR with 0x61 makes it 3047667140. The
// idle chain adds 352654597 * 1566083941, which wraps to 404947449. The sum 3452614589, read as
// signed, is the -842352707 of the table above.
TEST(DeterministicHashTest, OneUnitLeavesTheSecondChainAtItsStart) {
    // h1 = 352654597 * 33 ^ 'a'; h2 untouched.
    const std::uint32_t h1 = (352654597u * 33u) ^ 'a';
    EXPECT_EQ(Auto::GetDeterministicHashCode("a"), static_cast<std::int32_t>(h1 + 352654597u * 1566083941u));
}

TEST(DeterministicHashTest, CountsUtf16UnitsNotBytes) {
    // "é" is one unit (0xE9) though two bytes; a character beyond the BMP is a surrogate pair.
    const std::uint32_t h1 = (352654597u * 33u) ^ 0xE9u;
    EXPECT_EQ(Auto::GetDeterministicHashCode("\xC3\xA9"), static_cast<std::int32_t>(h1 + 352654597u * 1566083941u));
    // The pair's first unit goes into the first chain and its second unit into the other, so both
    // chains move one step.
    const std::uint32_t p1 = (352654597u * 33u) ^ 0xD83Du, p2 = (352654597u * 33u) ^ 0xDE00u;
    EXPECT_EQ(Auto::GetDeterministicHashCode("\xF0\x9F\x98\x80"), static_cast<std::int32_t>(p1 + p2 * 1566083941u));
}

TEST(AssetIdentifierTest, TagOrderChangesNeitherHashNorFileId) {
    const Auto::AssetIdentifier one("season-pass", {"spring", "big screen"});
    const Auto::AssetIdentifier other("season-pass", {"big screen", "spring"});
    EXPECT_EQ(one.GetHashCode(), other.GetHashCode());
    // The id and tag hashes are joined with XOR, which gives the same result in whatever order the
    // tags come.
    EXPECT_EQ(one.GetHashCode(), Auto::GetDeterministicHashCode("season-pass") ^ Auto::GetDeterministicHashCode("spring") ^
                                     Auto::GetDeterministicHashCode("big screen"));
    EXPECT_EQ(one.GetFilenameId(), other.GetFilenameId());
    EXPECT_EQ(static_cast<std::int32_t>(one), one.GetHashCode());
}

TEST(AssetIdentifierTest, FileIds) {
    struct Case {
        std::string id;
        std::vector<std::string> tags;
        std::string expected;
    };
    // A dash inside an id or tag becomes an underscore, which leaves the dash free to separate the
    // parts: "offer" with "b tag" and "a-tag" gives offer-a_tag-b_tag, tags sorted. Some literals
    // are split before the last "e" because the hex escape would otherwise take it as one more
    // digit.
    const Case cases[] = {
        {"season-pass", {}, "season_pass"},
        {"season-pass", {"spring"}, "season_pass-spring"},
        {"offer", {"b tag", "a-tag"}, "offer-a_tag-b_tag"},
        {"offer", {"Zed", "alpha"}, "offer-Zed-alpha"},  // ordinal: capitals first
        {"caf\xC3\xA9 stra\xC3\x9F" "e", {}, "caf\xC3\xA9_stra\xC3\x9F" "e"},
        {"\xE3\x82\xA4\xE3\x83\x99\xE3\x83\xB3\xE3\x83\x88!", {}, "\xE3\x82\xA4\xE3\x83\x99\xE3\x83\xB3\xE3\x83\x88_"},
        {"a/b\\c.d:e", {}, "a_b_c_d_e"},
        {"snake_case", {}, "snake_case"},
    };
    for (const Case& c : cases) EXPECT_EQ(Auto::AssetIdentifier(c.id, c.tags).GetFilenameId(), c.expected) << c.id;
}

// An invalid identifier can still be constructed, so callers have to ask IsValid. One bad tag
// spoils the whole identifier, even beside a good one.
TEST(AssetIdentifierTest, ValidityNeedsAnIdAndNoEmptyTag) {
    EXPECT_TRUE(Auto::AssetIdentifier("x").IsValid());
    EXPECT_TRUE(Auto::AssetIdentifier("x", {"t"}).IsValid());
    EXPECT_FALSE(Auto::AssetIdentifier("").IsValid());
    EXPECT_FALSE(Auto::AssetIdentifier("", {"t"}).IsValid());
    EXPECT_FALSE(Auto::AssetIdentifier("x", {"t", ""}).IsValid());
}

TEST(AssetIdentifierTest, ClonesAreIndependent) {
    Auto::AssetIdentifier original("x", {"t"});
    const auto copy = original.Clone();
    original.SetId("y");
    EXPECT_EQ(copy->Id(), "x");
    EXPECT_EQ(copy->Tags(), std::vector<std::string>{"t"});
}

}  // namespace
