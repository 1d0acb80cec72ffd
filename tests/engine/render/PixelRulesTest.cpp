// The rasteriser's pixel rules: coverage and the fill rule, interpolation, sampling, the shader kinds and blending.
#include "engine/render/TriangleFill.h"
#include "tests/engine/render/RasterSceneSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

using testing::MaterialOf;
using testing::Near;
using testing::TextureOf;

// Draws tiny scenes on a 16 x 8 screen where one world unit is one pixel, and checks the pixels
// against values worked out by hand. The scene tests add a camera, then meshes, then call Draw and
// read the frame by pixel, with y counted up from the bottom. Pixel (x, y) is judged at its
// centre, (x + 0.5, y + 0.5), which is why halves appear throughout. The sampling table calls
// SampleTexture with no scene at all, and the last test uses that same function as the reference
// for a drawn sprite.
class PixelRules : public testing::RasterScene {};

TEST_F(PixelRules, AQuadCoversTheCentresInsideItAndBlendsOnceAlongItsDiagonal) {
    AddCamera(0, LayerMask::Everything, CameraClearFlags::SolidColor, Color(0, 0, 1, 1));
    // Half-transparent red: a pixel drawn twice would come out redder than the rest.
    AddQuad(2, 1, 10, 5, MaterialOf("Unlit/Transparent Colored"), Color(1, 0, 0, 0.5f));
    // A triangle fan over an odd-shaped area: shared edges at every angle.
    AddMesh({{13, 1, 0}, {11, 3, 0}, {13.3f, 6.7f, 0}, {15.5f, 4.2f, 0}, {15, 1.5f, 0}}, std::vector<Color>(5, Color(0, 1, 0, 0.5f)), {},
            {0, 1, 2, 0, 2, 3, 0, 3, 4}, MaterialOf("Unlit/Transparent Colored"));
    const FrameBuffer frame = Draw();
    // Half red over blue gives (128, 0, 128); a pixel on the diagonal blended by both triangles
    // would be near (191, 0, 64).
    const Color32 blue(0, 0, 255, 255), mixed(128, 0, 128, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool inside = x >= 2 && x < 10 && y >= 1 && y < 5;
            EXPECT_TRUE(Near(frame.At(x, y), inside ? mixed : blue)) << x << "," << y;
        }
    for (int y = 0; y < 8; ++y)
        for (int x = 11; x < 16; ++x) {
            const Color32 c = frame.At(x, y);
            // Only double blending is looked for here: a pixel is either untouched or blended
            // once, and which pixels the fan covers is left open. Two blends would give about (0,
            // 191, 64).
            EXPECT_TRUE(c == blue || Near(c, Color32(0, 128, 128, 255))) << x << "," << y;
        }
}

TEST_F(PixelRules, EdgesExactlyThroughCentresFollowTheTopLeftRule) {
    AddCamera();
    // Edges on pixel centres: x = 2.5 (left edge, in) to 5.5 (right edge, out); y = 1.5 (bottom, out) to 3.5 (top, in).
    AddQuad(2.5f, 1.5f, 5.5f, 3.5f, MaterialOf("Unlit/Transparent Colored"));
    const FrameBuffer frame = Draw();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // In pixel indices: column 2 (centre 2.5) is in and column 5 (centre 5.5) out, row 1
            // (centre 1.5) is out and row 3 (centre 3.5) in, which leaves 3 x 2 pixels.
            const bool inside = x >= 2 && x < 5 && y >= 2 && y < 4;
            EXPECT_EQ(frame.At(x, y).r, inside ? 255 : 0) << x << "," << y;
        }
}

TEST_F(PixelRules, VertexColoursAreInterpolatedAcrossTheTriangle) {
    AddCamera();
    AddMesh({{0, 0, 0}, {0, 8, 0}, {16, 8, 0}, {16, 0, 0}}, {Color(1, 0, 0, 1), Color(1, 0, 0, 1), Color(0, 0, 1, 1), Color(0, 0, 1, 1)}, {},
            {0, 1, 2, 0, 2, 3}, MaterialOf("Unlit/Transparent Colored"));
    const FrameBuffer frame = Draw();
    for (int x : {0, 5, 15}) {
        // The colour changes only with x, so both triangles must agree on it. At x = 5, t = 5.5 /
        // 16 = 0.34375, which gives about (167, 0, 88); there row 0 lies below the shared diagonal
        // and rows 4 and 7 above it.
        const float t = (x + 0.5f) / 16.0f;
        for (int y : {0, 4, 7}) EXPECT_TRUE(Near(frame.At(x, y), Color32(Color(1 - t, 0, t, 1)))) << x << "," << y;
    }
}

struct SampleCase {
    const char* name;
    FilterMode filter;
    TextureWrapMode wrap;
    Vector2 uv;
    Color32 expected;
};

TEST(TextureSampling, FilterAndWrapModes) {
    // 2 x 1: black, white.
    const std::vector<Color32> texels = {{0, 0, 0, 255}, {255, 255, 255, 255}};
    // The texel centres lie at u = 0.25 and 0.75. Repeat takes -0.3 to 0.7, the white texel;
    // Mirror folds 1.3 back to 0.7 and takes 2.3 to 0.3; MirrorOnce reflects about zero and then
    // clamps, so -1.8 becomes 1.8 and ends on the right texel. At u = 0 a bilinear Repeat averages
    // the first texel with the last, hence 128. The -3e9 case needs the clamp before any
    // conversion to a 32-bit int, which can't hold that texel position.
    const SampleCase cases[] = {
        {"point left texel", FilterMode::Point, TextureWrapMode::Clamp, {0.4f, 0.5f}, {0, 0, 0, 255}},
        {"point right texel", FilterMode::Point, TextureWrapMode::Clamp, {0.6f, 0.5f}, {255, 255, 255, 255}},
        {"bilinear between centres", FilterMode::Bilinear, TextureWrapMode::Clamp, {0.5f, 0.5f}, {128, 128, 128, 255}},
        {"bilinear on a centre", FilterMode::Bilinear, TextureWrapMode::Clamp, {0.25f, 0.5f}, {0, 0, 0, 255}},
        {"bilinear clamped at the edge", FilterMode::Bilinear, TextureWrapMode::Clamp, {0.0f, 0.5f}, {0, 0, 0, 255}},
        {"bilinear repeats across the edge", FilterMode::Bilinear, TextureWrapMode::Repeat, {0.0f, 0.5f}, {128, 128, 128, 255}},
        {"trilinear as bilinear", FilterMode::Trilinear, TextureWrapMode::Clamp, {0.5f, 0.5f}, {128, 128, 128, 255}},
        {"repeat", FilterMode::Point, TextureWrapMode::Repeat, {1.3f, 0.5f}, {0, 0, 0, 255}},
        {"repeat below zero", FilterMode::Point, TextureWrapMode::Repeat, {-0.3f, 0.5f}, {255, 255, 255, 255}},
        {"clamp far right", FilterMode::Point, TextureWrapMode::Clamp, {7.0f, 0.5f}, {255, 255, 255, 255}},
        {"clamp far out", FilterMode::Point, TextureWrapMode::Clamp, {-3e9f, 0.5f}, {0, 0, 0, 255}},
        {"mirror", FilterMode::Point, TextureWrapMode::Mirror, {1.3f, 0.5f}, {255, 255, 255, 255}},
        {"mirror twice", FilterMode::Point, TextureWrapMode::Mirror, {2.3f, 0.5f}, {0, 0, 0, 255}},
        {"mirror once", FilterMode::Point, TextureWrapMode::MirrorOnce, {-0.3f, 0.5f}, {0, 0, 0, 255}},
        {"mirror once then clamp", FilterMode::Point, TextureWrapMode::MirrorOnce, {-1.8f, 0.5f}, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto texture = TextureOf(2, 1, texels, c.filter, c.wrap);
        EXPECT_TRUE(Near(SampleTexture(*texture, c.uv), c.expected));
    }
}

// One draw of a full-screen quad: the vertex colour goes on all four corners and the texel fills a
// 1 x 1 texture, so any pixel can stand for the whole quad.
struct ShaderCase {
    const char* name;
    const char* shader;
    Color vertex;
    Color32 texel;
    bool setTint;
    Color32 expected;  // over opaque grey (100, 100, 100)
};

TEST_F(PixelRules, ShaderNamesDecideHowPixelsAreMadeAndBlended) {
    // Worked over grey 100: half-transparent white gives 0.5 * 255 + 0.5 * 100 = 177.5. The
    // premultiplied red of 0.5 is added as it is, 127.5 + 50, where multiplying by alpha again
    // would give about 114. The font row has a black texel, yet comes out red because only the
    // texel's alpha is used.
    const ShaderCase cases[] = {
        {"tinted: vertex x texture x tint", "Unlit/Transparent Colored", Color(1, 1, 1, 1), {200, 100, 50, 255}, true, {100, 50, 50, 255}},
        {"tinted, no tint set", "Unlit/Transparent Colored", Color(1, 0.5f, 1, 1), {200, 100, 50, 255}, false, {200, 50, 50, 255}},
        {"alpha blended", "Unlit/Transparent Colored", Color(1, 1, 1, 0.5f), {255, 255, 255, 255}, false, {178, 178, 178, 255}},
        {"premultiplied", "Sprites/Premultiplied Colored", Color(0.5f, 0, 0, 0.5f), {255, 255, 255, 255}, false, {178, 50, 50, 255}},
        {"font: texture alpha as coverage", "Unlit/Font", Color(1, 0, 0, 1), {0, 0, 0, 128}, false, {178, 50, 50, 255}},
        {"missing sprite: emission", "VertexLit", Color(0, 0, 0, 0), {0, 0, 0, 0}, false, {255, 0, 255, 255}},
        {"unknown shader: vertex x texture, blended", "Custom/Whatever", Color(1, 1, 1, 0.5f), {0, 0, 255, 255}, false, {50, 50, 178, 255}},
    };
    AddCamera(0, LayerMask::Everything, CameraClearFlags::SolidColor, Color32(100, 100, 100, 255));
    MeshRenderer* quad = AddQuad(0, 0, 16, 8, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto material = MaterialOf(c.shader, TextureOf(1, 1, {c.texel}));
        if (c.setTint) material->SetColor(Color(0.5f, 0.5f, 1, 1));
        // Set for every shader, so the other rows also show that they ignore it; only the
        // VertexLit row turns magenta, although its vertex and texel alpha are 0.
        material->SetColor("_Emission", Color(1, 0, 1, 1));
        quad->SetSharedMaterial(material);
        auto mesh = quad->GetComponent<MeshFilter>()->sharedMesh();
        // The quad's own mesh is recoloured in place for the next Draw. The list must hold one
        // colour per vertex, since a mesh refuses colours that don't match its vertex count.
        mesh->SetColors(std::vector<Color>(4, c.vertex));
        EXPECT_TRUE(Near(Draw().At(7, 3), c.expected, 2));
    }
}

TEST_F(PixelRules, TheMainTextureOffsetAndScaleMoveTheSamples) {
    AddCamera();
    // 4 x 1 texels: red, green, blue, white; the quad shows the middle two.
    auto material = MaterialOf("Unlit/Transparent Colored",
                               TextureOf(4, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}));
    material->SetMainTextureScale({0.5f, 1});
    material->SetMainTextureOffset({0.25f, 0});
    AddQuad(0, 0, 16, 8, material);
    const FrameBuffer frame = Draw();
    // Pixel 3 has its centre at 3.5 / 16 = 0.21875 of the quad, so u = 0.25 + 0.5 * 0.21875 =
    // 0.359, inside the second texel. Pixel 12 reaches u = 0.641, inside the third. Point sampling
    // mixes nothing, so the match is exact.
    EXPECT_TRUE(Near(frame.At(3, 4), Color32(0, 255, 0, 255), 0));
    EXPECT_TRUE(Near(frame.At(12, 4), Color32(0, 0, 255, 255), 0));
}

// A bilinear sprite square to the screen, its uvs reaching past the texture on every side, under
// each wrap mode: every pixel is the texture's own sample at the pixel's centre (within one step),
// so filtering a row column by column reads the same texels as sampling each pixel.
TEST_F(PixelRules, AFilteredSpriteSquareToTheScreenSamplesAsEachPixelWould) {
    std::vector<Color32> texels;
    // Red differs in each of the 16 texels and alpha differs by column, so a sample taken from the
    // wrong neighbour or with unfiltered alpha moves the result.
    for (int i = 0; i < 16; ++i)
        texels.push_back(Color32(static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 13), static_cast<std::uint8_t>((i % 3) * 100),
                                 static_cast<std::uint8_t>(255 - (i % 4) * 40)));
    AddCamera(0, LayerMask::Everything, CameraClearFlags::SolidColor, Color(0, 0, 0, 1));
    const auto texture = TextureOf(4, 4, texels, FilterMode::Bilinear);
    auto material = MaterialOf("Unlit/Transparent Colored", texture);
    // uv from -0.75 to 1.75 across, -0.5 to 1.6 up: no pixel centre on a texel row or column.
    material->SetMainTextureScale({2.5f, 2.1f});
    material->SetMainTextureOffset({-0.75f, -0.5f});
    AddQuad(0, 0, 16, 8, material);
    for (const TextureWrapMode wrap : {TextureWrapMode::Clamp, TextureWrapMode::Repeat, TextureWrapMode::Mirror, TextureWrapMode::MirrorOnce}) {
        SCOPED_TRACE(static_cast<int>(wrap));
        // The material already holds this texture, so changing the mode here is enough for the
        // next Draw.
        texture->wrapMode = wrap;
        const FrameBuffer frame = Draw();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                // Must repeat the scale and offset set on the material. The centres run from u =
                // -0.672 at x = 0 to 1.672 at x = 15, so columns on both sides fall outside the
                // texture.
                const Vector2 uv{-0.75f + 2.5f * (x + 0.5f) / 16.0f, -0.5f + 2.1f * (y + 0.5f) / 8.0f};
                const Color sample = SampleTexture(*texture, uv);
                // Over opaque black.
                const Color32 want(static_cast<std::uint8_t>(std::lround(sample.r * sample.a * 255)), static_cast<std::uint8_t>(std::lround(sample.g * sample.a * 255)),
                                   static_cast<std::uint8_t>(std::lround(sample.b * sample.a * 255)), 255);
                EXPECT_TRUE(Near(frame.At(x, y), want)) << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace engine
