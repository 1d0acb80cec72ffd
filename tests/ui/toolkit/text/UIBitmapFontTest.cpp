// Bitmap fonts: glyph boxes and uvs from the glyph table and the atlas sprite, the replacement
// chain, the older glyph layout, removing the atlas, trimming, and the shipped pixel font.
#include "FontTestSupport.h"

#include "ui/toolkit/text/UIBitmapFont.h"

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

BMGlyph Glyph(int index, int x, int y, int w, int h, int offsetX, int offsetY, int advance) {
    BMGlyph g;
    g.index = index;
    g.x = x;
    g.y = y;
    g.width = w;
    g.height = h;
    g.offsetX = offsetX;
    g.offsetY = offsetY;
    g.advance = advance;
    return g;
}

void ExpectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-6f);
    EXPECT_NEAR(a.y, b.y, 1e-6f);
    EXPECT_NEAR(a.width, b.width, 1e-6f);
    EXPECT_NEAR(a.height, b.height, 1e-6f);
}

class UIBitmapFontTest : public ToolkitTest {
protected:
    // A 40 x 40 font texture held by the sprite "Font" at (0, 50) of the 100 x 100 test atlas;
    // glyphs made at size 10 with the baseline 8 below the top of the line.
    std::shared_ptr<UIBitmapFont> MakeFont(const std::string& name = "Font") {
        auto font = std::make_shared<UIBitmapFont>();
        font->SetName(name);
        font->mFont.mSize = 10;
        font->mFont.mBase = 8;
        font->mFont.mWidth = 40;
        font->mFont.mHeight = 40;
        font->mFont.mSpriteName = "Font";
        font->mFont.mSaved = {Glyph('A', 0, 0, 5, 7, 0, 1, 6), Glyph('g', 10, 20, 4, 9, 1, 3, 5), Glyph(' ', 0, 0, 0, 0, 0, 0, 3)};
        if (!atlas) {
            atlas = MakeTestAtlas();
            auto sprite = std::make_shared<UIAtlas::Sprite>();
            sprite->name = "Font";
            sprite->outer = Rect(0, 50, 40, 40);
            sprite->inner = sprite->outer;
            atlas->sprites.push_back(sprite);
        }
        font->SetAtlas(atlas);
        return font;
    }
    std::shared_ptr<UIAtlas> atlas;
};

TEST_F(UIBitmapFontTest, GlyphBoxesAndUVsComeFromTheTableAndTheSprite) {
    auto font = MakeFont();
    ASSERT_TRUE(font->IsValid());
    EXPECT_EQ(font->Material(), atlas->spriteMaterial());
    // The sprite's rectangle in texture coordinates (y up): 0..0.4 across, 0.1..0.5 up.
    ExpectNear(font->uvRect(), Rect(0, 0.1f, 0.4f, 0.4f));
    EXPECT_FLOAT_EQ(font->GetAscentFromFontSize(20), 16);
    EXPECT_FLOAT_EQ(font->GetLineHeightFromFontSize(20), 20);

    struct Case {
        char16_t ch;
        float advance;
        Vector2 min, max;
        Vector2 uvBottomLeft, uvTopRight;
    };
    // At size 20, k = 2: min = k (offsetX, base - offsetY - height), max = k (offsetX + width, base - offsetY).
    const Case cases[] = {
        {u'A', 12, {0, 0}, {10, 14}, {0, 0.43f}, {0.05f, 0.5f}},
        {u'g', 10, {2, -8}, {10, 10}, {0.1f, 0.21f}, {0.14f, 0.3f}},
    };
    for (const Case& c : cases) {
        UIFont::GlyphInfo info;
        ASSERT_TRUE(font->GetGlyphInfo(c.ch, info, 20, false));
        EXPECT_FLOAT_EQ(info.advance, c.advance);
        EXPECT_EQ(info.min, c.min) << static_cast<char>(c.ch);
        EXPECT_EQ(info.max, c.max) << static_cast<char>(c.ch);
        EXPECT_EQ(info.uvBottomLeft, c.uvBottomLeft) << static_cast<char>(c.ch);
        EXPECT_EQ(info.uvTopRight, c.uvTopRight) << static_cast<char>(c.ch);
        EXPECT_EQ(info.uvTopLeft, Vector2(c.uvBottomLeft.x, c.uvTopRight.y));
        EXPECT_EQ(info.subMesh, 0);
    }

    // A missing character gives no glyph, and printing skips it.
    UIFont::GlyphInfo info;
    EXPECT_FALSE(font->GetGlyphInfo(u'Z', info, 20, false));
    MeshData mesh;
    EXPECT_EQ(font->Print(u"AZg", 20, Options(), &mesh), Vector2(22, 20));
    EXPECT_EQ(mesh.verts.size(), 8u);
    // "g" hangs below the baseline (at -16): its box runs from -24 to -6.
    EXPECT_EQ(mesh.verts[4], Vector3(14, -24, 0));
    EXPECT_EQ(mesh.verts[6], Vector3(22, -6, 0));
}

TEST_F(UIBitmapFontTest, ReplacementRules) {
    auto a = MakeFont("A"), b = MakeFont("B"), c = MakeFont("C");
    int marks = 0;
    engine::Subscription counting = UIFont::fontChanged().Subscribe([&](UIFont& font) { marks += &font == a.get(); });

    a->SetReplacement(a);  // itself clears it
    EXPECT_EQ(a->replacement(), nullptr);
    EXPECT_EQ(marks, 0);

    a->SetReplacement(b);
    EXPECT_EQ(marks, 1);
    a->SetReplacement(b);  // unchanged: nothing
    EXPECT_EQ(marks, 1);
    a->SetReplacement(c);  // marked before and after
    EXPECT_EQ(marks, 3);

    // C for A while A is C's: A's is cleared first, so the two never point at each other.
    c->SetReplacement(a);
    EXPECT_EQ(a->replacement(), nullptr);
    EXPECT_EQ(c->replacement(), a);

    // Reads and writes act on the chain's end: B -> C -> A.
    b->SetReplacement(c);
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Other"));
    b->SetAtlas(nullptr);
    EXPECT_EQ(a->atlas(), nullptr);
    b->SetMaterial(material);
    EXPECT_EQ(b->Material(), material);
    EXPECT_EQ(c->Material(), material);
    EXPECT_EQ(a->mMat, material);
    b->SetHorizontalSpacing(3);
    EXPECT_EQ(a->mSpacingX, 3);
    EXPECT_EQ(b->mSpacingX, 0);
    a->mFont.mBase = 5;
    EXPECT_FLOAT_EQ(b->GetAscentFromFontSize(20), 10);
    // A font without glyphs of its own prints with its replacement's.
    UIBitmapFont stand;
    stand.SetReplacement(a);
    UIFont::GlyphInfo info;
    ASSERT_TRUE(stand.IsValid());
    ASSERT_TRUE(stand.GetGlyphInfo(u'A', info, 20, false));
    EXPECT_EQ(info.max, Vector2(10, 8));  // A's table, baseline 5
    EXPECT_EQ(stand.uvRect(), a->uvRect());
    // Italic and upper-case settings do nothing on a font that has a replacement.
    b->SetUppercaseOnly(true);
    EXPECT_FALSE(b->mUppercaseOnly);
    EXPECT_FALSE(a->mUppercaseOnly);
    a->SetUppercaseOnly(true);
    EXPECT_TRUE(b->uppercaseOnly());
}

TEST_F(UIBitmapFontTest, RemovingTheAtlasKeepsMaterialAndUVRectangle) {
    auto font = MakeFont();
    const std::shared_ptr<engine::Material> material = font->Material();
    ASSERT_TRUE(material);
    // Never read before: the rectangle is worked out as the atlas goes.
    font->SetAtlas(nullptr);
    EXPECT_EQ(font->atlas(), nullptr);
    EXPECT_EQ(font->Material(), material);
    ExpectNear(font->uvRect(), Rect(0, 0.1f, 0.4f, 0.4f));
    EXPECT_TRUE(font->IsValid());
    // Without an atlas the uv rectangle and the material can be set.
    font->SetUVRect(Rect(0, 0, 1, 1));
    EXPECT_EQ(font->uvRect(), Rect(0, 0, 1, 1));
}

TEST_F(UIBitmapFontTest, TheSpriteIsLookedUpByTheTableNameThenByTheFontName) {
    auto byTable = MakeFont("Other");
    EXPECT_EQ(byTable->sprite()->name, "Font");
    auto byFontName = MakeFont("Frame");
    byFontName->mFont.mSpriteName = "Nothing";
    EXPECT_EQ(byFontName->sprite()->name, "Frame");
    auto none = MakeFont("Nothing");
    none->mFont.mSpriteName = "Nothing";
    EXPECT_EQ(none->sprite(), nullptr);
    EXPECT_EQ(none->spriteName(), "");  // later lookups end at once
}

TEST_F(UIBitmapFontTest, TheOlderGlyphArrayConvertsOnFirstUse) {
    BMFont table;
    table.mGlyphs.resize(70);
    table.mGlyphs[65] = Glyph(0, 1, 2, 3, 4, 0, 0, 5);
    table.mGlyphs[66] = Glyph(0, 9, 2, 3, 4, 0, 0, 5);
    EXPECT_TRUE(table.isValid());
    EXPECT_TRUE(table.mGlyphs.empty());
    ASSERT_EQ(table.mSaved.size(), 2u);
    EXPECT_EQ(table.mSaved[0].index, 65);
    EXPECT_EQ(table.GetGlyph(66)->x, 9);
    EXPECT_EQ(table.GetGlyph(67), nullptr);
    EXPECT_EQ(table.GetGlyph(67, true)->index, 67);
    EXPECT_EQ(table.glyphCount(), 3);
    EXPECT_FALSE(BMFont().isValid());

    BMGlyph glyph;
    EXPECT_EQ(glyph.GetKerning('A'), 0);
    glyph.SetKerning('A', -2);
    glyph.SetKerning('A', -1);
    EXPECT_EQ(glyph.GetKerning('A'), -1);
    EXPECT_EQ(glyph.kerning.size(), 1u);
}

TEST_F(UIBitmapFontTest, TrimmingClipsRectanglesAndMovesOffsets) {
    struct Case {
        BMGlyph before;
        BMGlyph after;
    };
    // Clipped to the box (2, 3) .. (10, 12).
    const Case cases[] = {
        {Glyph(1, 4, 5, 3, 3, 0, 0, 4), Glyph(1, 4, 5, 3, 3, 0, 0, 4)},  // inside
        {Glyph(1, 0, 0, 5, 5, 1, 1, 4), Glyph(1, 2, 3, 3, 2, 3, 4, 4)},  // cut at the left and top
        {Glyph(1, 8, 10, 5, 5, 0, 0, 4), Glyph(1, 8, 10, 2, 2, 0, 0, 4)},  // cut at the right and bottom
    };
    for (const Case& c : cases) {
        BMGlyph g = c.before;
        g.Trim(2, 3, 10, 12);
        EXPECT_EQ(std::make_tuple(g.x, g.y, g.width, g.height, g.offsetX, g.offsetY),
                  std::make_tuple(c.after.x, c.after.y, c.after.width, c.after.height, c.after.offsetX, c.after.offsetY));
    }

    // A padded sprite: the uv rectangle grows by the padding and the table is trimmed to the
    // part the sprite keeps.
    auto font = MakeFont();
    auto sprite = atlas->GetSprite("Font");
    sprite->outer = Rect(4, 50, 36, 40);
    sprite->paddingLeft = 4.0f / 36;  // 4 clear columns were cut when packing
    font->ForgetSprite();
    ExpectNear(font->uvRect(), Rect(0, 0.1f, 0.4f, 0.4f));
    EXPECT_EQ(font->mFont.GetGlyph('A')->x, 4);
    EXPECT_EQ(font->mFont.GetGlyph('A')->width, 1);
    EXPECT_EQ(font->mFont.GetGlyph('A')->offsetX, 4);
}

TEST_F(UIBitmapFontTest, MarkingTheAtlasDirtyRebuildsItsLoadedFonts) {
    engine.application().dataPath = BUBBLES_DATA_DIR;
    auto font = std::dynamic_pointer_cast<UIBitmapFont>(UIFont::Load("Fonts/DefaultFont"));
    ASSERT_TRUE(font);
    int marks = 0;
    engine::Subscription counting = UIFont::fontChanged().Subscribe([&](UIFont& f) { marks += &f == font.get(); });
    font->atlas()->MarkAsDirty();
    EXPECT_EQ(marks, 1);
    std::make_shared<UIAtlas>()->MarkAsDirty();
    EXPECT_EQ(marks, 1);
}

TEST_F(UIBitmapFontTest, TheShippedPixelFontIsTheDefaultFont) {
    engine.application().dataPath = BUBBLES_DATA_DIR;
    auto font = std::dynamic_pointer_cast<UIBitmapFont>(UIFont::Default());
    ASSERT_TRUE(font);
    EXPECT_EQ(font, UIFont::Load("Fonts/DefaultFont"));
    EXPECT_EQ(font->name(), "DefaultFont");
    ASSERT_TRUE(font->IsValid());
    EXPECT_EQ(font->atlas(), UIAtlas::Default());
    for (int ch = 32; ch < 127; ++ch) EXPECT_TRUE(font->mFont.GetGlyph(ch)) << static_cast<char>(ch);

    // Sizes are whole multiples of the table's pixels (size 10): the same mesh on every machine.
    MeshData mesh;
    EXPECT_EQ(font->Print(u"Hi, 42", 20, Options(), &mesh), Vector2(54, 20));
    // "H": 5 x 7 pixels on the baseline (at -16), k = 2.
    EXPECT_EQ(mesh.verts[0], Vector3(0, -16, 0));
    EXPECT_EQ(mesh.verts[2], Vector3(10, -2, 0));
    // Its uvs lie inside the font's sprite (x 256..512 of the 512 x 64 atlas).
    for (const Vector2& uv : mesh.uvs) {
        EXPECT_GE(uv.x, 0.5f);
        EXPECT_LE(uv.x, 1.0f);
    }
    // Every pixel of "H"'s left column is drawn in the atlas.
    const UIAtlas::Sprite& sprite = *font->sprite();
    const BMGlyph& h = *font->mFont.GetGlyph('H');
    auto* texture = dynamic_cast<engine::Texture2D*>(font->atlas()->texture().get());
    ASSERT_TRUE(texture);
    for (int row = 0; row < h.height; ++row)
        EXPECT_EQ(texture->GetPixel(static_cast<int>(sprite.outer.x) + h.x, texture->height() - 1 - (h.y + row)).a, 255) << row;

    // The embedded sprites of the dialogs' texts.
    auto options = Options(400, 40);
    options.useEmbeddedSprites = true;
    float size = 0;
    std::u16string text;
    font->FitText(u"99 [C] [A] 5m[NW]", options, 20, false, size, text);
    EXPECT_EQ(text, u"99 \uE000 \uE001 5m\uE002");
    EXPECT_FLOAT_EQ(size, 20);
    mesh.Clear();
    font->Print(text, size, options, &mesh);
    EXPECT_EQ(mesh.numSubmeshes, 2);
    EXPECT_EQ(mesh.GetIndices(1).size(), 18u);
    std::shared_ptr<engine::Material> material;
    ASSERT_TRUE(font->GetMaterials(1, material));
    EXPECT_EQ(material, UIAtlas::Default()->spriteMaterial());
}

TEST_F(UIBitmapFontTest, BrokenFontAssetsAreRefused) {
    const char* tables[] = {"[1]", R"({"mSize": 0})", R"({"mSaved": [{"index": "A"}]})", R"({"mSaved": [{"width": -1}]})", R"({"mSaved": 3})"};
    for (const char* json : tables) {
        std::string error;
        EXPECT_FALSE(BMFont::FromJson(json, &error)) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
    engine.application().dataPath = BUBBLES_DATA_DIR;
    EXPECT_EQ(UIFont::Load("Fonts/Nothing"), nullptr);
}

}  // namespace
}  // namespace toolkit_test
