// Engine fonts: the synthetic face's exact metrics and uvs, packing, the rebuilt notice and the
// largest texture, and loading faces through FreeType.
#include "engine/text/FreeTypeFont.h"
#include "engine/text/SyntheticFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

using engine::CharacterInfo;
using engine::Font;
using engine::SyntheticFont;
using engine::Vector2;

TEST(SyntheticFontTest, MetricsAndUVsAreExact) {
    SyntheticFont font(20);
    EXPECT_EQ(font.fontSize(), 20);
    EXPECT_EQ(font.lineHeight(), 20);
    EXPECT_EQ(font.ascent(), 16);
    EXPECT_EQ(font.material()->shader()->name(), "GUI/Text Shader");
    EXPECT_EQ(font.material()->mainTexture(), font.texture());

    CharacterInfo info;
    EXPECT_FALSE(font.GetCharacterInfo(u'A', info, 20));  // never requested
    font.RequestCharactersInTexture(u"AB \u0001\uE000", 20);
    EXPECT_EQ(font.glyphCount(), 3u);  // the control and private-use characters are not in the face
    EXPECT_FALSE(font.GetCharacterInfo(u'\uE000', info, 20));

    ASSERT_TRUE(font.GetCharacterInfo(u'A', info, 20));
    EXPECT_EQ(info.size, 20);
    EXPECT_EQ(info.advance, 10);
    EXPECT_EQ(std::make_tuple(info.minX, info.maxX, info.minY, info.maxY), std::make_tuple(0, 10, -4, 16));
    // Packed from the top-left corner of the 256 x 256 texture.
    EXPECT_EQ(info.uvTopLeft, Vector2(0, 1));
    EXPECT_EQ(info.uvBottomRight, Vector2(10.0f / 256, 1 - 20.0f / 256));
    ASSERT_TRUE(font.GetCharacterInfo(u'B', info, 20));
    EXPECT_EQ(info.uvTopLeft, Vector2(11.0f / 256, 1));  // one clear pixel between glyphs
    ASSERT_TRUE(font.GetCharacterInfo(u' ', info, 20));
    EXPECT_EQ(info.advance, 10);
    EXPECT_EQ(info.glyphWidth(), 0);

    // Coverage is alpha over white; the gap stays clear.
    const auto& texture = *font.texture();
    EXPECT_EQ(texture.GetPixel(5, 255 - 10), engine::Color32(255, 255, 255, 255));
    EXPECT_EQ(texture.GetPixel(10, 255 - 10).a, 0);

    // A NUL ends a request; sizes below 1 request nothing.
    font.RequestCharactersInTexture(std::u16string_view(u"C\0D", 3), 20);
    font.RequestCharactersInTexture(u"E", 0);
    EXPECT_TRUE(font.GetCharacterInfo(u'C', info, 20));
    EXPECT_FALSE(font.GetCharacterInfo(u'D', info, 20));
    EXPECT_FALSE(font.GetCharacterInfo(u'E', info, 0));
}

TEST(SyntheticFontTest, AFullTextureIsRepackedLargerWithOneNotice) {
    SyntheticFont font(20);
    std::vector<Font*> notices;
    engine::Subscription listening = Font::textureRebuilt().Subscribe([&](Font& f) { notices.push_back(&f); });
    font.RequestCharactersInTexture(u"AB", 20);
    const auto first = font.texture();
    EXPECT_TRUE(notices.empty());

    // 64 glyphs 50 x 100 do not fit 256 x 256.
    std::u16string many;
    for (int i = 0; i < 64; ++i) many.push_back(static_cast<char16_t>(0x100 + i));
    font.RequestCharactersInTexture(many, 100);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], &font);
    EXPECT_NE(font.texture(), first);
    EXPECT_EQ(font.material()->mainTexture(), font.texture());
    EXPECT_GT(font.texture()->width() * font.texture()->height(), 256 * 256);
    EXPECT_EQ(font.glyphCount(), 66u);

    // Every glyph kept its place in the new texture: uvs inside it, no two overlapping.
    std::vector<CharacterInfo> infos;
    for (char16_t ch : many) {
        CharacterInfo info;
        ASSERT_TRUE(font.GetCharacterInfo(ch, info, 100));
        infos.push_back(info);
    }
    CharacterInfo a;
    ASSERT_TRUE(font.GetCharacterInfo(u'A', a, 20));
    infos.push_back(a);
    for (std::size_t i = 0; i < infos.size(); ++i) {
        EXPECT_GE(infos[i].uvBottomLeft.x, 0);
        EXPECT_LE(infos[i].uvTopRight.x, 1);
        EXPECT_GE(infos[i].uvBottomLeft.y, 0);
        EXPECT_LE(infos[i].uvTopRight.y, 1);
        for (std::size_t j = 0; j < i; ++j) {
            const bool apart = infos[i].uvTopRight.x <= infos[j].uvBottomLeft.x || infos[j].uvTopRight.x <= infos[i].uvBottomLeft.x ||
                               infos[i].uvTopRight.y <= infos[j].uvBottomLeft.y || infos[j].uvTopRight.y <= infos[i].uvBottomLeft.y;
            EXPECT_TRUE(apart) << i << " " << j;
        }
    }
    // Requesting what is held changes nothing.
    font.RequestCharactersInTexture(many, 100);
    EXPECT_EQ(notices.size(), 1u);
}

TEST(SyntheticFontTest, TheLargestTextureKeepsOnlyTheLatestRequest) {
    SyntheticFont font(20);
    font.RequestCharactersInTexture(u"ab", 20);
    // Glyphs 500 x 1000: a 2048 x 2048 texture holds eight.
    font.RequestCharactersInTexture(u"ABCDEFGHIJ", 1000);
    EXPECT_EQ(font.texture()->width(), Font::kMaxTextureSize);
    EXPECT_EQ(font.glyphCount(), 8u);
    CharacterInfo info;
    EXPECT_FALSE(font.GetCharacterInfo(u'a', info, 20));
    EXPECT_TRUE(font.GetCharacterInfo(u'A', info, 1000));
    EXPECT_FALSE(font.GetCharacterInfo(u'J', info, 1000));
    // A glyph taller than the largest texture is never packed, and costs the others nothing.
    const auto texture = font.texture();
    font.RequestCharactersInTexture(u"Z", 3000);
    EXPECT_FALSE(font.GetCharacterInfo(u'Z', info, 3000));
    EXPECT_EQ(font.glyphCount(), 8u);
    EXPECT_EQ(font.texture(), texture);
    // A glyph dropped by the repack is rendered again when asked for.
    font.RequestCharactersInTexture(u"a", 20);
    EXPECT_TRUE(font.GetCharacterInfo(u'a', info, 20));
}

TEST(FreeTypeFontTest, LoadsFacesAndNamesTheFileItCannotRead) {
    std::string error;
    auto font = engine::FreeTypeFont::LoadDefault(16, &error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->name(), "DejaVuSans");
    EXPECT_EQ(font->fontSize(), 16);
    font->RequestCharactersInTexture(u"Ag", 40);
    CharacterInfo a, g;
    ASSERT_TRUE(font->GetCharacterInfo(u'A', a, 40));
    ASSERT_TRUE(font->GetCharacterInfo(u'g', g, 40));
    // Within tolerances: about 0.68 em wide, the capital 0.73 em high on the baseline, "g" hanging below.
    EXPECT_NEAR(a.advance, 27, 2);
    EXPECT_NEAR(a.maxY, 29, 2);
    EXPECT_NEAR(a.minY, 0, 1);
    EXPECT_LT(g.minY, -5);

    const std::string missing = "/nowhere/NoSuchFace.ttf";
    EXPECT_EQ(engine::FreeTypeFont::Load(missing, 16, &error), nullptr);
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_EQ(engine::FreeTypeFont::FindFontFile("NoSuchFace.ttf"), "");

    const std::string junk = (std::filesystem::temp_directory_path() / ("bubbles-not-a-face-" + std::to_string(::getpid()) + ".ttf")).string();
    std::ofstream(junk) << "not a font";
    EXPECT_EQ(engine::FreeTypeFont::Load(junk, 16, &error), nullptr);
    EXPECT_NE(error.find(junk), std::string::npos) << error;
    std::filesystem::remove(junk);
}

// The glyph's coverage as the texture holds it, rows from the glyph's top.
std::vector<std::uint8_t> Coverage(const Font& font, const CharacterInfo& info) {
    const auto& texture = *font.texture();
    const int x0 = static_cast<int>(info.uvTopLeft.x * texture.width() + 0.5f);
    const int top = static_cast<int>(info.uvTopLeft.y * texture.height() + 0.5f) - 1;
    std::vector<std::uint8_t> alpha;
    for (int row = 0; row < info.glyphHeight(); ++row)
        for (int col = 0; col < info.glyphWidth(); ++col) alpha.push_back(texture.GetPixel(x0 + col, top - row).a);
    return alpha;
}

TEST(FreeTypeFontTest, SwitchingSizesRendersWhatOneSizeAloneRenders) {
    // Each size keeps its own hinting state: going back and forth between sizes, as labels do
    // between measuring and drawing, must give the glyphs a face used at that size alone gives.
    const std::u16string text = u"Ag0W%jy";
    const int sizes[] = {20, 16, 32, 20, 64, 16};
    auto mixed = engine::FreeTypeFont::LoadDefault(16);
    ASSERT_TRUE(mixed);
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int size : sizes) mixed->RequestCharactersInTexture(text.substr(i, 1), size);
    for (int size : {16, 20, 32, 64}) {
        auto alone = engine::FreeTypeFont::LoadDefault(16);
        ASSERT_TRUE(alone);
        alone->RequestCharactersInTexture(text, size);
        for (char16_t ch : text) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", character " << static_cast<char>(ch));
            CharacterInfo a, b;
            ASSERT_TRUE(mixed->GetCharacterInfo(ch, a, size));
            ASSERT_TRUE(alone->GetCharacterInfo(ch, b, size));
            EXPECT_EQ(std::tie(a.advance, a.minX, a.maxX, a.minY, a.maxY), std::tie(b.advance, b.minX, b.maxX, b.minY, b.maxY));
            const std::vector<std::uint8_t> coverage = Coverage(*mixed, a);
            EXPECT_NE(std::count(coverage.begin(), coverage.end(), 0), static_cast<std::ptrdiff_t>(coverage.size())) << "an inked glyph";
            EXPECT_EQ(coverage, Coverage(*alone, b));
        }
    }
}

}  // namespace
