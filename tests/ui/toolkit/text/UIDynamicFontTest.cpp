// Dynamic fonts: render sizes, requests at the measure size, scaled engine metrics, the material
// that follows the engine texture, long texts requested piece by piece, and DejaVu Sans through
// FreeType (compared within tolerances: FreeType versions differ slightly).
#include "FontTestSupport.h"

#include "engine/text/FreeTypeFont.h"
#include "engine/text/SyntheticFont.h"
#include "ui/toolkit/text/UIDynamicFont.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Vector2;
using engine::Vector3;

class UIDynamicFontTest : public ToolkitTest {
protected:
    UIDynamicFontTest() {
        font.engineFont = synthetic;
        font.renderSizes = {16, 32, 64};
    }
    std::shared_ptr<engine::SyntheticFont> synthetic = std::make_shared<engine::SyntheticFont>(20);
    UIDynamicFont font;
    MeshData mesh;
};

TEST_F(UIDynamicFontTest, RequestSizeIsTheFirstListedSizeNotBelowTheWantedOne) {
    struct Case {
        std::vector<int> sizes;
        float wanted;
        int size;
    };
    const Case cases[] = {
        {{16, 32, 64}, 20, 32}, {{16, 32, 64}, 100, 64}, {{16, 32, 64}, 16, 16}, {{16, 32, 64}, 1, 16}, {{}, 100, 20}, {{}, 5, 20},
    };
    for (const Case& c : cases) {
        font.renderSizes = c.sizes;
        EXPECT_EQ(font.RequestSize(c.wanted), c.size) << c.wanted;
    }
}

TEST_F(UIDynamicFontTest, GlyphsAreRenderedAtARenderSizeAndScaled) {
    font.sizeModifier = 0.5f;
    // Printing at 20 renders at 32: advance 16 there, scaled by 20 / 32 x 1.5.
    EXPECT_EQ(font.Print(u"AB", 20, Options(), &mesh), Vector2(30, 20));
    engine::CharacterInfo info;
    EXPECT_FALSE(synthetic->GetCharacterInfo(u'A', info, 20));
    ASSERT_TRUE(synthetic->GetCharacterInfo(u'A', info, 32));
    ASSERT_EQ(mesh.verts.size(), 8u);
    // The box from -6 to 26 at 32, scaled by 0.9375, on the baseline at -16.
    EXPECT_EQ(mesh.verts[0], Vector3(0, -16 - 5.625f, 0));
    EXPECT_EQ(mesh.verts[2], Vector3(15, -16 + 24.375f, 0));
    EXPECT_EQ(mesh.uvs[1], info.uvTopLeft);
    EXPECT_EQ(mesh.uvs[3], info.uvBottomRight);

    // Ascent ratio 16 / 20 less the baseline adjustment; line height scaled from the face's.
    font.baselineAdjust = 0.1f;
    EXPECT_FLOAT_EQ(font.GetAscentFromFontSize(50), 35);
    EXPECT_FLOAT_EQ(font.GetLineHeightFromFontSize(50), 50);
}

TEST_F(UIDynamicFontTest, MeasuringRequestsOnlyAtTheMeasureSize) {
    EXPECT_EQ(font.Print(u"ABC", 50, Options(), nullptr), Vector2(75, 50));
    font.RequestCharactersInTexture(u"XY", &mesh);
    float size = 0;
    std::u16string text;
    font.FitText(u"Q R", Options(100, 100), 0, true, size, text);
    engine::CharacterInfo info;
    for (char16_t ch : std::u16string(u"ABCXYQR")) {
        EXPECT_TRUE(synthetic->GetCharacterInfo(ch, info, UIDynamicFont::measureSize)) << static_cast<char>(ch);
        for (int renderSize : font.renderSizes) EXPECT_FALSE(synthetic->GetCharacterInfo(ch, info, renderSize));
    }
    // Only a print into a mesh renders at the label's render size.
    font.Print(u"A", 50, Options(), &mesh);
    EXPECT_TRUE(synthetic->GetCharacterInfo(u'A', info, 64));
}

TEST_F(UIDynamicFontTest, TheMaterialFollowsTheEngineTextureAfterARebuild) {
    std::shared_ptr<engine::Material> material = font.Material();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader()->name(), "Unlit/Font");
    EXPECT_EQ(material->mainTexture(), synthetic->texture());

    int rebuilds = 0;
    engine::Subscription listening = engine::Font::textureRebuilt().Subscribe([&](engine::Font& f) { rebuilds += &f == synthetic.get(); });
    const std::shared_ptr<engine::Texture> before = synthetic->texture();
    // 26 glyphs at 64 (32 x 64 each) overflow the first 256 x 256 texture.
    font.Print(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 64, Options(), &mesh);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_NE(synthetic->texture(), before);
    EXPECT_EQ(font.Material(), material);
    EXPECT_EQ(material->mainTexture(), synthetic->texture());
}

TEST_F(UIDynamicFontTest, WithoutAnEngineFontNothingPrints) {
    UIDynamicFont empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.Material(), nullptr);
    EXPECT_EQ(empty.GetAscentFromFontSize(20), 0);
    EXPECT_EQ(empty.GetLineHeightFromFontSize(20), 0);
    UIFont::GlyphInfo info;
    EXPECT_FALSE(empty.GetGlyphInfo(u'A', info, 20, false));
    EXPECT_EQ(empty.Print(u"AB", 20, Options(), &mesh), Vector2(0, 0));
    EXPECT_TRUE(mesh.IsEmpty());
    empty.RequestCharactersInTexture(u"AB", &mesh);
}

TEST_F(UIDynamicFontTest, LongTextsAreRequestedInFull) {
    // 3000 characters never printed before: those past the request buffer's length must reach
    // the texture too, or they would vanish from the mesh.
    std::u16string text;
    for (int i = 0; i < 3000; ++i) text.push_back(static_cast<char16_t>(0x4E00 + i));
    font.renderSizes.clear();
    font.Print(text, 20, Options(100000, 100), &mesh);
    EXPECT_EQ(mesh.verts.size(), 4u * 3000);
    engine::CharacterInfo info;
    EXPECT_TRUE(synthetic->GetCharacterInfo(text.back(), info, 20));
    EXPECT_EQ(synthetic->glyphCount(), 3000u);

    // The same through the emoji-safe road.
    auto other = std::make_shared<engine::SyntheticFont>(20);
    font.engineFont = other;
    font.requiresEmojiSafeEncoding = true;
    mesh.Clear();
    font.Print(text, 20, Options(100000, 100), &mesh);
    EXPECT_EQ(mesh.verts.size(), 4u * 3000);
}

TEST_F(UIDynamicFontTest, DejaVuSansThroughFreeType) {
    std::string error;
    auto dejavu = engine::FreeTypeFont::LoadDefault(16, &error);
    ASSERT_TRUE(dejavu) << error;
    font.engineFont = dejavu;
    // DejaVu Sans: line pitch about 1.16 em, ascent about 0.93 em.
    EXPECT_NEAR(dejavu->lineHeight(), 18.6f, 1.5f);
    EXPECT_NEAR(dejavu->ascent(), 14.9f, 1.5f);
    EXPECT_NEAR(font.GetAscentFromFontSize(32), 32 * 0.8f, 2.0f);

    const Vector2 size = font.Print(u"Hello", 32, Options(), &mesh);
    // About 2.6 em wide at 32; the capital is about 0.73 em high and stands on the baseline.
    EXPECT_NEAR(size.x, 84, 6);
    EXPECT_EQ(size.y, 32);
    ASSERT_EQ(mesh.verts.size(), 20u);
    const float baseline = -font.GetAscentFromFontSize(32);
    EXPECT_NEAR(mesh.verts[0].y, baseline, 1.5f);
    EXPECT_NEAR(mesh.verts[1].y - mesh.verts[0].y, 23.3f, 2.0f);
    // The glyph's coverage is in the texture, under its uvs.
    engine::CharacterInfo h;
    ASSERT_TRUE(dejavu->GetCharacterInfo(u'H', h, 32));
    const auto& texture = *dejavu->texture();
    const int x = static_cast<int>(h.uvTopLeft.x * texture.width()) + 1;
    const int y = static_cast<int>(h.uvBottomLeft.y * texture.height()) + 2;
    EXPECT_GT(texture.GetPixel(x, y).a, 128);
    // A character the face lacks gives no glyph.
    UIFont::GlyphInfo info;
    EXPECT_FALSE(font.GetGlyphInfo(u'\uFFFF', info, 20, false));

    EXPECT_EQ(engine::FreeTypeFont::Load("/nowhere/Missing.ttf", 16, &error), nullptr);
    EXPECT_NE(error.find("/nowhere/Missing.ttf"), std::string::npos) << error;
    EXPECT_EQ(engine::FreeTypeFont::Load(std::string(BUBBLES_DATA_DIR) + "/Fonts/DefaultFont.json", 16, &error), nullptr);
    EXPECT_NE(error.find("DefaultFont.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace toolkit_test

namespace toolkit_test {
namespace {

TEST_F(UIDynamicFontTest, DynamicFontAssetsNameTheirFaceFile) {
    engine.application().dataPath = BUBBLES_DATA_DIR;
    auto settings = UIProjectSettings::Get();
    ASSERT_TRUE(settings);
    auto sans = std::dynamic_pointer_cast<UIDynamicFont>(UIFont::Load(settings->secondaryFontPath));
    ASSERT_TRUE(sans);
    EXPECT_EQ(sans->name(), "Sans");
    EXPECT_EQ(sans->renderSizes, (std::vector<int>{16, 32, 64}));
    ASSERT_TRUE(sans->IsValid());
    EXPECT_EQ(sans->engineFont->fontSize(), 16);
    EXPECT_EQ(sans->embeddedSprites.size(), 3u);

    // A face file that is not installed is refused, and the error names it.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bubbles-fonts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Fonts");
    std::ofstream(folder / "Fonts" / "Gone.json") << R"({"engineFont": "NoSuchFace.ttf"})";
    engine.application().dataPath = folder.string();
    EXPECT_EQ(UIFont::Load("Fonts/Gone"), nullptr);
    EXPECT_TRUE(engine.console().Contains("NoSuchFace.ttf"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace toolkit_test
