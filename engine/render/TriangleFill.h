// The pixel rules: which pixels a triangle covers (top-left fill rule), what colour each gets
// (vertex colour, texture sample, tint, the shader's kind) and how it blends into the frame.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/FrameBuffer.h"
#include "engine/rendering/Material.h"

#include <string_view>

namespace engine {

// What a shader's name makes of a pixel.
enum class SurfaceKind {
    Tinted,         // vertex colour x texture x "_Color", alpha blended (the default for any name)
    Premultiplied,  // the same colour, taken as premultiplied by its alpha
    Font,           // vertex colour x "_Color", with the texture's alpha as coverage
    Emission,       // the emission colour, opaque (the toolkit's missing-sprite material)
};

SurfaceKind SurfaceKindOf(std::string_view shaderName);

// How one material draws: read once per draw, then used for every pixel.
struct Surface {
    SurfaceKind kind = SurfaceKind::Tinted;
    const Texture2D* texture = nullptr;  // none samples as white
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
    Color tint = Color::white();
    Color emission = Color::black();

    static Surface Of(const Material& material);
};

// A vertex in screen pixels (from the frame's bottom-left), with 1/w of its clip position for
// perspective-correct colours and uvs.
struct ScreenVertex {
    float x = 0.0f, y = 0.0f;
    float invW = 1.0f;
    Color color = Color::white();
    Vector2 uv{0.0f, 0.0f};
};

// Samples the texture at uv (after offset and scale) with its wrap and filter modes. Texel
// centres sit at half-integers, as GPUs put them; trilinear filtering samples bilinearly, as
// there are no mip levels.
Color SampleTexture(const Texture2D& texture, Vector2 uv);

// Fills the pixels of the triangle whose centres lie inside it, within `clip`. Either winding
// draws. A pixel centre exactly on an edge belongs to the triangle only when that edge is a top
// or a left edge, so two triangles sharing an edge cover each pixel along it once.
void FillTriangle(FrameBuffer& target, PixelRect clip, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                  const Surface& surface);

}  // namespace engine
