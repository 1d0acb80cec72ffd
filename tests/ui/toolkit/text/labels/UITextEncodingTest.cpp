// The bracket syntax: colour codes pushed and popped, colours parsed and encoded, symbols
// stripped, and the symbol-block list; and the UTF-16 conversions under the text widgets.
#include "ui/toolkit/text/labels/UITextEncoding.h"
#include "ui/toolkit/text/labels/Utf16Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using OmbrelUI::UITextEncoding;
using engine::Color;
using Block = UITextEncoding::Block;
using Type = UITextEncoding::SymbolType;

TEST(UITextEncoding, ParseSymbolPopsAndPushesColours) {
    struct Case {
        const char16_t* text;
        int index;
        int length;
        std::size_t stackAfter;  // starting from one half-transparent white
    };
    const Case cases[] = {
        {u"[-]", 0, 3, 1},              // the only colour stays
        {u"ab[FF0000]cd", 2, 8, 2},
        {u"[-x", 0, 0, 1},              // a hyphen never starts a colour code
        {u"[-FFFFF]", 0, 0, 1},
        {u"[FF000]", 0, 0, 1},          // fewer than seven characters after the bracket
        {u"[FF0000", 0, 0, 1},
        {u"[-", 0, 0, 1},
        {u"x[FF0000]", 0, 0, 1},        // no bracket at the index
        {u"[FF0000]", 5, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<Color> colors = {Color(1, 1, 1, 0.5f)};
        EXPECT_EQ(UITextEncoding::ParseSymbol(c.text, c.index, &colors), c.length) << c.index;
        EXPECT_EQ(colors.size(), c.stackAfter);
        // Without a stack the length is the same.
        EXPECT_EQ(UITextEncoding::ParseSymbol(c.text, c.index, nullptr), c.length);
        const std::u16string_view view(c.text);
        EXPECT_EQ(UITextEncoding::ParseSymbol(std::vector<char16_t>(view.begin(), view.end()), c.index, nullptr), c.length);
    }
    // Red with the alpha of the previous top colour; "[-]" then pops it.
    std::vector<Color> colors = {Color(1, 1, 1, 0.5f)};
    ASSERT_EQ(UITextEncoding::ParseSymbol(u"[FF0000]", 0, &colors), 8);
    EXPECT_EQ(colors.back(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(UITextEncoding::ParseSymbol(u"[-]", 0, &colors), 3);
    EXPECT_EQ(colors, std::vector<Color>{Color(1, 1, 1, 0.5f)});
}

TEST(UITextEncoding, ParseAndEncodeColours) {
    EXPECT_EQ(UITextEncoding::ParseColor(u"FF8000", 0), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(UITextEncoding::ParseColor(u"x0a0B0c", 1), Color(10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 1));
    EXPECT_EQ(UITextEncoding::ParseColor(u"zz0000", 0), Color(1, 0, 0, 1)) << "other characters count as 15";
    EXPECT_EQ(UITextEncoding::ParseColor(u"00", 0), Color(0, 1, 1, 1)) << "so do missing ones";
    EXPECT_EQ(UITextEncoding::EncodeColor(Color(1, 0, 0.5f, 0.25f)), "FF0080");  // 127.5 to the even 128
    EXPECT_EQ(UITextEncoding::EncodeColor(Color(2, -1, 0, 1)), "FF0000");
    // Every channel whose product with 255 is exactly a half goes to the even neighbour.
    int downwards = 0;
    for (int k = 0; k < 255; ++k) {
        const float v = (k + 0.5f) / 255.0f;
        if (v * 255.0f != k + 0.5f) continue;
        const int even = k % 2 == 0 ? k : k + 1;
        downwards += even == k;
        static constexpr char kDigits[] = "0123456789ABCDEF";
        const std::string two = {kDigits[even >> 4], kDigits[even & 15]};
        EXPECT_EQ(UITextEncoding::EncodeColor(Color(v, 0, 0, 1)), two + "0000") << k;
    }
    EXPECT_GT(downwards, 0) << "some half rounds down, which rounding away from zero would not";
    for (const char* code : {"000000", "FFFFFF", "12AB7F"}) {
        const std::u16string units(code, code + 6);
        EXPECT_EQ(UITextEncoding::EncodeColor(UITextEncoding::ParseColor(units, 0)), code);
    }
}

TEST(UITextEncoding, StripSymbolsRemovesColourCodesOnly) {
    struct Case {
        const char* text;
        const char* stripped;
    };
    const Case cases[] = {
        {"[FF0000]Red[-] and [C]", "Red and [C]"},  // a bracketed single letter stays
        {"a\\nb", "a\nb"},
        {"[-x] [12345] [ab]", "[-x] [12345] [ab]"},
        {"\xC3\xA9[00FF00]\xF0\x9F\x98\x80[-]", "\xC3\xA9\xF0\x9F\x98\x80"},  // positions count UTF-16 units
        {"[\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9]", "[\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9]"},  // four characters, not a code
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UITextEncoding::StripSymbols(std::string(c.text)), c.stripped) << c.text;
    EXPECT_EQ(UITextEncoding::StripSymbols(std::nullopt), std::nullopt);
}

TEST(UITextEncoding, SymbolListSplitsTextAndBlocks) {
    struct Case {
        const char16_t* text;
        std::vector<Block> blocks;
    };
    const Case cases[] = {
        {u"ab[#FF0000]cd[i]e[@Coin]",
         {{Type::Text, 0, 2}, {Type::SetColor, 4, 6}, {Type::Text, 11, 2}, {Type::Italic, 15, 0}, {Type::Text, 16, 1},
          {Type::Sprite, 19, 4}}},
        {u"[#12]", {{Type::Text, 0, 0}, {Type::SetColor, 2, 2}}},  // the text before a bracket, even empty
        {u"ab[#12", {{Type::Text, 0, 2}}},                          // an unterminated block is dropped
        {u"ab[x]cd", {{Type::Text, 0, 2}}},                         // any other bracket ends the parse
        {u"plain", {{Type::Text, 0, 5}}},
        {u"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(UITextEncoding::CreateSymbolList(c.text), c.blocks);
    // The list is shared, and long texts are read only so far.
    const std::u16string longText(UITextEncoding::kMaxSymbolListCharacters + 50, u'a');
    const auto& blocks = UITextEncoding::CreateSymbolList(longText);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].length, UITextEncoding::kMaxSymbolListCharacters);
    EXPECT_EQ(&blocks, &UITextEncoding::CreateSymbolList(u"x"));
}

TEST(Utf16Text, ConvertsBothWaysAndNeverLeavesALoneSurrogate) {
    namespace U = OmbrelUI::Utf16Text;
    EXPECT_EQ(U::FromUtf8("a\xC3\xA9\xF0\x9F\x98\x80"), (std::u16string{u'a', 0xE9, 0xD83D, 0xDE00}));
    EXPECT_EQ(U::ToUtf8(u"a\u00E9\U0001F600"), "a\xC3\xA9\xF0\x9F\x98\x80");
    // Malformed, truncated, overlong and surrogate bytes become U+FFFD each.
    EXPECT_EQ(U::FromUtf8("\xFF" "a\xE2\x82" "b\xC0\xAF\xED\xA0\x80"),
              (std::u16string{0xFFFD, u'a', 0xFFFD, 0xFFFD, u'b', 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(U::ToUtf8(std::u16string{u'a', 0xD83D}), "a\xEF\xBF\xBD");
    EXPECT_EQ(U::ToUtf8(std::u16string{0xDE00, u'b'}), "\xEF\xBF\xBD" "b");
    const std::u16string smile = u"ab\U0001F600c";
    EXPECT_EQ(U::Prefix(smile, 3), u"ab");
    EXPECT_EQ(U::Prefix(smile, 4), u"ab\U0001F600");
    EXPECT_EQ(U::Prefix(smile, 10), smile);
}

}  // namespace
