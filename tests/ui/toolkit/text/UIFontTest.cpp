// Glyph printing: measures, line breaks, corners, alignment, the typewriter reveal, the "?"
// stand-in and embedded sprites; word wrapping and the fit search.
#include "FontTestSupport.h"

#include <cmath>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Vector2;
using engine::Vector3;

class UIFontTest : public ToolkitTest {
protected:
    FixedFont font;
    MeshData mesh;
};

TEST_F(UIFontTest, PrintedSizes) {
    struct Case {
        const char* text;
        float spacing;
        Vector2 size;
    };
    const Case cases[] = {
        {"", 0, {0, 0}},
        {"   ", 0, {0, 20}},        // spaces never widen a line
        {"AB", 0, {20, 20}},
        {"AB  ", 0, {20, 20}},
        {"A\nBCD", 0, {30, 40}},    // N lines: size + (N - 1) x size x (1 + spacing)
        {"A\nB\nC", 0.5f, {10, 80}},
        {"A\n", 0, {10, 40}},       // a trailing line feed adds a line
        {"A\rB", 0, {20, 20}},      // only the line feed breaks; "\r" has no glyph here
    };
    for (const Case& c : cases) {
        font.lineSpacingModifier = c.spacing;
        mesh.Clear();
        EXPECT_EQ(font.Print(U(c.text), 20, Options(), &mesh), c.size) << c.text;
        EXPECT_EQ(font.Print(U(c.text), 20, Options(), nullptr), c.size) << c.text << " measured";
    }
    font.valid = false;
    mesh.Clear();
    EXPECT_EQ(font.Print(u"AB", 20, Options(), &mesh), Vector2(0, 0));
    EXPECT_TRUE(mesh.IsEmpty());
}

TEST_F(UIFontTest, GlyphQuadsRunBottomLeftTopLeftTopRightBottomRight) {
    auto options = Options();
    options.colorTop = engine::Color(1, 0, 0, 1);
    options.colorBottom = engine::Color(0, 0, 1, 1);
    font.Print(u"AB", 20, options, &mesh);
    ASSERT_EQ(mesh.verts.size(), 8u);
    // The first line lies below y = 0: baseline at -16, boxes from -20 to 0.
    const Vector3 expected[] = {{0, -20, 0}, {0, 0, 0}, {10, 0, 0}, {10, -20, 0}, {10, -20, 0}, {10, 0, 0}, {20, 0, 0}, {20, -20, 0}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(mesh.verts[i], expected[i]) << i;
    EXPECT_EQ(mesh.uvs[0], Vector2('A', 0));
    EXPECT_EQ(mesh.uvs[1], Vector2('A', 1));
    EXPECT_EQ(mesh.uvs[7], Vector2('B', 0));
    const engine::Color corners[] = {options.colorBottom, options.colorTop, options.colorTop, options.colorBottom};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh.colors[i], corners[i]) << i;
    EXPECT_EQ(mesh.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(mesh.numSubmeshes, 1);
}

TEST_F(UIFontTest, AlignmentIgnoresTrailingSpacesAndMovesOnlyThisPrint) {
    struct Case {
        UIFont::Alignment h;
        UIFont::VAlignment v;
        Vector2 firstCorner;  // bottom-left of "A"
    };
    const Case cases[] = {
        {UIFont::Alignment::Left, UIFont::VAlignment::Top, {0, -20}},
        {UIFont::Alignment::Right, UIFont::VAlignment::Top, {80, -20}},
        {UIFont::Alignment::Center, UIFont::VAlignment::Center, {40, -60}},
        {UIFont::Alignment::Center, UIFont::VAlignment::Bottom, {40, -100}},
    };
    for (const Case& c : cases) {
        auto options = Options(100, 100);
        options.alignment = c.h;
        options.vAlignment = c.v;
        mesh.Clear();
        // Another print's quad already in the mesh stays where it is.
        mesh.verts.push_back({5, 5, 0});
        mesh.verts.push_back({5, 5, 0});
        mesh.verts.push_back({5, 5, 0});
        mesh.verts.push_back({5, 5, 0});
        font.Print(u"AB  ", 20, options, &mesh);
        // Spaces print empty quads at the pen.
        ASSERT_EQ(mesh.verts.size(), 20u);
        EXPECT_EQ(mesh.verts[0], Vector3(5, 5, 0));
        EXPECT_EQ(Vector2(mesh.verts[4].x, mesh.verts[4].y), c.firstCorner) << static_cast<int>(c.h) << static_cast<int>(c.v);
    }
    // Each line is aligned by its own width.
    auto options = Options(100, 100);
    options.alignment = UIFont::Alignment::Right;
    mesh.Clear();
    font.Print(u"AB\nC", 20, options, &mesh);
    EXPECT_EQ(mesh.verts[0].x, 80);
    EXPECT_EQ(mesh.verts[8].x, 90);
    EXPECT_EQ(mesh.verts[8].y, -40);
}

TEST_F(UIFontTest, TypewriterReveal) {
    struct Case {
        float progress;
        int lookahead;
        std::vector<float> alphas;  // of each printed glyph, in order
    };
    const Case cases[] = {
        {0, 1, {}},
        {1, 1, {1, 1, 1, 1}},
        {2, 3, {1, 1, 1, 1}},
        {0.5f, 0, {1, 1}},  // a hard edge
        {0.5f, 2, {1, 2.0f / 3, 1.0f / 3}},
        {0, -1, {}},  // no soft edge: a hard one
        {0.5f, -1, {1, 1}},
    };
    for (const Case& c : cases) {
        auto options = Options();
        options.typeWriterProgress = c.progress;
        options.typeWriterLookahead = c.lookahead;
        mesh.Clear();
        // Hidden glyphs still take their place.
        EXPECT_EQ(font.Print(u"ABCD", 20, options, &mesh), Vector2(40, 20));
        ASSERT_EQ(mesh.verts.size(), 4 * c.alphas.size()) << c.progress << " " << c.lookahead;
        for (std::size_t g = 0; g < c.alphas.size(); ++g) {
            const float v = c.alphas[g];
            EXPECT_NEAR(mesh.colors[4 * g].a, v, 1e-5f);
            // A fading glyph grows about its centre by 2 - v.
            EXPECT_NEAR(mesh.verts[4 * g + 2].x - mesh.verts[4 * g].x, 10 * (2 - v), 1e-4f);
            EXPECT_NEAR(mesh.verts[4 * g + 2].y - mesh.verts[4 * g].y, 20 * (2 - v), 1e-4f);
            EXPECT_NEAR((mesh.verts[4 * g + 2].x + mesh.verts[4 * g].x) / 2, 10.0f * g + 5, 1e-4f);
        }
    }
}

TEST_F(UIFontTest, PrivateUseCharactersWithoutASpritePrintAsQuestionMarks) {
    font.Print(u"\uE000\uF000", 20, Options(), &mesh);
    ASSERT_EQ(mesh.verts.size(), 8u);
    EXPECT_EQ(mesh.uvs[0].x, '?');
    EXPECT_EQ(mesh.uvs[4].x, '?');
    EXPECT_EQ(font.GetWidth(u'\uE000', 20), 10);
}

TEST_F(UIFontTest, EmbeddedSpritesAreWhiteQuadsInTheSecondSubMesh) {
    auto settings = std::make_shared<UIProjectSettings>();
    settings->defaultAtlas = MakeTestAtlas();
    UIProjectSettings::SetInstance(settings);
    font.embeddedSprites = {{"Missing", "[M]", 0}, {"Plain", "[P]", 0.5f}};

    std::u16string text = u"A[P] [M]";
    font.ConvertSpriteEncodingToUnicode(text);
    EXPECT_EQ(text, u"A\uE001 \uE000");

    auto options = Options();
    options.colorTop = options.colorBottom = engine::Color(1, 0, 0, 1);
    const Vector2 size = font.Print(text, 20, options, &mesh);
    ASSERT_EQ(mesh.verts.size(), 16u);  // the space's quad is empty
    // "Plain" is 20 x 10 pixels: drawn at 30 (scale 1.5), descent 0 to ascent 24, 48 wide.
    EXPECT_EQ(mesh.verts[4], Vector3(10, -16, 0));
    EXPECT_EQ(mesh.verts[6], Vector3(58, 8, 0));
    for (int i = 4; i < 8; ++i) EXPECT_EQ(mesh.colors[i], engine::Color(1, 1, 1, 1));
    EXPECT_EQ(mesh.colors[0], options.colorTop);
    // Its uvs: the sprite's outer rectangle of the 100 x 100 texture.
    EXPECT_EQ(mesh.uvs[4], Vector2(0.5f, 0.9f));
    EXPECT_EQ(mesh.uvs[6], Vector2(0.7f, 1.0f));
    // A missing sprite: aspect 1, an empty rectangle.
    EXPECT_EQ(mesh.verts[14], Vector3(58 + 10 + 16, 0, 0));
    EXPECT_EQ(size, Vector2(84, 20));
    EXPECT_EQ(mesh.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0, 8, 9, 10, 10, 11, 8}));
    EXPECT_EQ(mesh.GetIndices(1), (std::vector<int>{4, 5, 6, 6, 7, 4, 12, 13, 14, 14, 15, 12}));
    EXPECT_EQ(mesh.numSubmeshes, 2);

    std::shared_ptr<engine::Material> material;
    EXPECT_TRUE(font.GetMaterials(0, material));
    EXPECT_EQ(material, font.material);
    EXPECT_TRUE(font.GetMaterials(1, material));
    EXPECT_EQ(material, settings->defaultAtlas->spriteMaterial());
    EXPECT_FALSE(font.GetMaterials(2, material));
    font.embeddedSprites.clear();
    EXPECT_FALSE(font.GetMaterials(1, material));
    EXPECT_EQ(material, nullptr);
}

TEST_F(UIFontTest, AnEncodingHoldingAnEarlierOneIsMatchedAfterIt) {
    font.embeddedSprites = {{"A", "C]", 0}, {"B", "[C]", 0}, {"C", "", 0}};
    std::u16string text = u"[C] C]";
    font.ConvertSpriteEncodingToUnicode(text);
    EXPECT_EQ(text, u"[\uE000 \uE000");
}

TEST_F(UIFontTest, WordWrap) {
    struct Case {
        const char* text;
        const char* wrapped;
    };
    // Advance 10 at size 20 in an area 45 wide: four characters to a line.
    const Case cases[] = {
        {"ABCDEFG", "ABCD\nEFG"},      // a word wider than the area is cut before the overflow
        {"AB CD EF", "AB\nCD\nEF"},    // at the last space
        {"AB-CDEF", "AB-\nCDEF"},      // after the hyphen
        {"ABCD EF", "ABCD\nEF"},       // an overflowing space becomes the break
        {"ABCD-EF", "ABCD-\nEF"},      // an overflowing hyphen breaks after itself
        {"AB\r\nCD\r", "AB\nCD"},      // "\r" disappears
        {"A B\nCDEFG", "A B\nCDEF\nG"},  // a line feed forgets the space before it
        {"A-B\nCDEFG", "A-B\nCDEF\nG"},  // and the hyphen
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Narrow(font.WordWrapText(U(c.text), 45, 20)), c.wrapped) << c.text;
}

TEST_F(UIFontTest, FitText) {
    struct Case {
        const char* text;
        Vector2 area;
        float maxFontSize;
        bool wrap;
        float size;
        const char* finalText;
    };
    const Case cases[] = {
        // Five glyphs advancing half the size: at 40 the text is 100 wide, 1.25 times too wide.
        {"ABCDE", {80, 40}, 0, false, 32, "ABCDE"},
        {"A", {10000, 10000}, 0, false, 1000, "A"},  // 0 means 1000
        {"A", {10000, 10000}, 50, false, 50, "A"},
        // Bisection from 40: 20 fits, 30 and 25 break the line; it ends at 22.1875, on one line.
        {"AAAA AAAA", {100, 40}, 0, true, 22.1875f, "AAAA AAAA"},
        {"AAAA AAAA", {45, 1000}, 20, true, 20, "AAAA\nAAAA"},
        // Nothing fits an area without width or height.
        {"ABC", {0, 40}, 0, false, 0, ""},
        {"ABC", {80, 0}, 0, true, 0, ""},
    };
    for (const Case& c : cases) {
        float size = -1;
        std::u16string finalText;
        font.FitText(U(c.text), Options(c.area.x, c.area.y), c.maxFontSize, c.wrap, size, finalText);
        EXPECT_FALSE(std::isnan(size));
        EXPECT_FLOAT_EQ(size, c.size) << c.text;
        EXPECT_EQ(Narrow(finalText), c.finalText) << c.text;
    }
}

TEST_F(UIFontTest, ATextThatFitsAtNoSizeIsScaledDownByItsOverflow) {
    // Every glyph is 100 wide whatever the size: ten halvings from 40, then the next size
    // (40 / 2^10) divided by the overflow of the last try (100 / 50).
    font.fixedAdvance = 100;
    float size = 0;
    std::u16string finalText;
    font.FitText(u"A", Options(50, 40), 0, true, size, finalText);
    EXPECT_FLOAT_EQ(size, 40.0f / 1024 / 2);
    EXPECT_EQ(finalText, u"A");
}

TEST_F(UIFontTest, FittingConvertsEncodingsFirst) {
    auto settings = std::make_shared<UIProjectSettings>();
    settings->defaultAtlas = MakeTestAtlas();
    UIProjectSettings::SetInstance(settings);
    font.embeddedSprites = {{"Frame", "[C]", 0}};
    auto options = Options(1000, 20);
    options.useEmbeddedSprites = true;
    float size = 0;
    std::u16string finalText;
    font.FitText(u"5 [C]", options, 0, false, size, finalText);
    EXPECT_EQ(finalText, u"5 \uE000");
    EXPECT_FLOAT_EQ(size, 20);
}

}  // namespace
}  // namespace toolkit_test
