// Triangle coverage in fixed point, attribute interpolation, texture sampling and blending.
#include "engine/render/TriangleFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

SurfaceKind SurfaceKindOf(std::string_view shaderName) {
    if (shaderName.find("Premultiplied") != std::string_view::npos) return SurfaceKind::Premultiplied;
    // The engine's own font material uses the text shader; both read coverage from alpha.
    if (shaderName == "Unlit/Font" || shaderName == "GUI/Text Shader") return SurfaceKind::Font;
    if (shaderName == "VertexLit") return SurfaceKind::Emission;
    return SurfaceKind::Tinted;
}

Surface Surface::Of(const Material& material) {
    Surface s;
    s.kind = SurfaceKindOf(material.shader() ? std::string_view(material.shader()->name()) : std::string_view{});
    s.texture = dynamic_cast<const Texture2D*>(material.mainTexture().get());
    s.offset = material.mainTextureOffset();
    s.scale = material.mainTextureScale();
    if (material.HasColor("_Color")) s.tint = material.GetColor("_Color");
    if (material.HasColor("_Emission")) s.emission = material.GetColor("_Emission");
    return s;
}

namespace {

inline int FastFloor(float v) {
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

inline int WrapIndex(int i, int size, TextureWrapMode mode) {
    if (static_cast<unsigned>(i) < static_cast<unsigned>(size)) return i;
    switch (mode) {
        case TextureWrapMode::Repeat: {
            int m = i % size;
            return m < 0 ? m + size : m;
        }
        case TextureWrapMode::Mirror: {
            int period = 2 * size;
            int m = i % period;
            if (m < 0) m += period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::MirrorOnce: {
            if (i < 0) i = -i - 1;
            return std::min(i, size - 1);
        }
        case TextureWrapMode::Clamp:
        default: return std::clamp(i, 0, size - 1);
    }
}

// Coordinates far outside the texture are brought near it first, so the float-to-int conversion
// stays in range, in a way that keeps the texel each wrap mode picks.
float Tame(float texels, int size, TextureWrapMode mode) {
    if (!std::isfinite(texels)) return 0.0f;
    const float limit = 4.0f * static_cast<float>(size) + 1e6f;
    if (texels <= limit && texels >= -limit) return texels;
    if (mode == TextureWrapMode::Repeat || mode == TextureWrapMode::Mirror) return std::fmod(texels, 2.0f * static_cast<float>(size));
    return std::clamp(texels, -2.0f * static_cast<float>(size), 2.0f * static_cast<float>(size));
}

// A texture read for one draw: texels filtered in fixed point (8 bits of weight each way).
struct Sampler {
    explicit Sampler(const Texture2D& t)
        : texels(t.pixels().data()), w(t.width()), h(t.height()), fw(static_cast<float>(t.width())), fh(static_cast<float>(t.height())),
          wrap(t.wrapMode), point(t.filterMode == FilterMode::Point) {}

    const Color32* texels;
    int w, h;
    float fw, fh;
    TextureWrapMode wrap;
    bool point;
    // Every read of this draw falls well inside the texture: no wrapping to do.
    bool interior = false;

    const Color32& At(int x, int y) const { return texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; }

    Color Sample(Vector2 uv) const {
        constexpr float k = 1.0f / 255.0f;
        if (w == 1 && h == 1) {
            const Color32 c = texels[0];
            return {c.r * k, c.g * k, c.b * k, c.a * k};
        }
        const float fx = interior ? uv.x * fw : Tame(uv.x * fw, w, wrap), fy = interior ? uv.y * fh : Tame(uv.y * fh, h, wrap);
        if (point) {
            const Color32 c = At(WrapIndex(FastFloor(fx), w, wrap), WrapIndex(FastFloor(fy), h, wrap));
            return {c.r * k, c.g * k, c.b * k, c.a * k};
        }
        const int sx = FastFloor((fx - 0.5f) * 256.0f), sy = FastFloor((fy - 0.5f) * 256.0f);
        const int x0 = sx >> 8, y0 = sy >> 8;
        const int tx = sx & 255, ty = sy & 255;
        const int xa = WrapIndex(x0, w, wrap), xb = WrapIndex(x0 + 1, w, wrap);
        const int ya = WrapIndex(y0, h, wrap), yb = WrapIndex(y0 + 1, h, wrap);
        const Color32 c00 = At(xa, ya), c10 = At(xb, ya), c01 = At(xa, yb), c11 = At(xb, yb);
        const int ux = 256 - tx, uy = 256 - ty;
        const auto mix = [&](int p00, int p10, int p01, int p11) {
            return static_cast<float>((p00 * ux + p10 * tx) * uy + (p01 * ux + p11 * tx) * ty);
        };
        constexpr float scale = 1.0f / (255.0f * 65536.0f);
        return {mix(c00.r, c10.r, c01.r, c11.r) * scale, mix(c00.g, c10.g, c01.g, c11.g) * scale, mix(c00.b, c10.b, c01.b, c11.b) * scale,
                mix(c00.a, c10.a, c01.a, c11.a) * scale};
    }
};

inline int ToByte(float v) {
    v = v <= 0.0f ? 0.0f : (v >= 1.0f ? 1.0f : v);
    return static_cast<int>(v * 255.0f + 0.5f);
}

// The pixel's colour before blending, from interpolated vertex colour and uv.
inline Color Shade(const Surface& s, const Sampler* sampler, Color vertex, Vector2 uv) {
    switch (s.kind) {
        case SurfaceKind::Emission: return {s.emission.r, s.emission.g, s.emission.b, 1.0f};
        case SurfaceKind::Font: {
            const float coverage = sampler ? sampler->Sample(uv).a : 1.0f;
            return {vertex.r * s.tint.r, vertex.g * s.tint.g, vertex.b * s.tint.b, vertex.a * s.tint.a * coverage};
        }
        case SurfaceKind::Tinted:
        case SurfaceKind::Premultiplied:
        default: {
            Color c = vertex * s.tint;
            if (sampler) c = c * sampler->Sample(uv);
            return c;
        }
    }
}

// x / 255, rounded, for x in [0, 255 * 255].
inline int Div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// In 8-bit integers once the source is rounded, as an 8-bit target blends; a fully opaque
// source replaces the pixel and a fully clear one leaves it.
inline void Blend(Color32& dst, Color src, SurfaceKind kind, bool opaque) {
    const int sa = ToByte(src.a);
    if (kind == SurfaceKind::Emission) {
        dst = Color32(ToByte(src.r), ToByte(src.g), ToByte(src.b), 255);
        return;
    }
    if (kind == SurfaceKind::Premultiplied) {
        const int keep = 255 - sa;
        const auto add = [keep](float s, std::uint8_t d) { return static_cast<std::uint8_t>(std::min(255, ToByte(s) + Div255(d * keep))); };
        dst = Color32(add(src.r, dst.r), add(src.g, dst.g), add(src.b, dst.b), opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(std::min(255, sa + Div255(dst.a * keep))));
        return;
    }
    if (sa == 0) return;
    if (sa == 255) {
        dst = Color32(ToByte(src.r), ToByte(src.g), ToByte(src.b), 255);
        return;
    }
    const int keep = 255 - sa;
    const auto mix = [sa, keep](float s, std::uint8_t d) { return static_cast<std::uint8_t>(Div255(ToByte(s) * sa + d * keep)); };
    dst = Color32(mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(sa + Div255(dst.a * keep)));
}

#if defined(__SSE2__)
// The tinted and font kinds, four channels at a time: the same rules as Shade and Blend, with
// the blend done in float before the one rounding to 8 bits.
inline __m128 Unpack(const Color32& c) {
    std::int32_t bits;
    std::memcpy(&bits, &c, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bits), zero), zero));
}

[[gnu::always_inline]] inline __m128 SampleSse(const Sampler& t, Vector2 uv) {
    const __m128 k = _mm_set1_ps(1.0f / 255.0f);
    if (t.w == 1 && t.h == 1) return _mm_mul_ps(Unpack(t.texels[0]), k);
    if (t.interior) {
        const float sx = uv.x * t.fw - 0.5f, sy = uv.y * t.fh - 0.5f;
        const int x0 = FastFloor(sx), y0 = FastFloor(sy);
        if (t.point) return _mm_mul_ps(Unpack(t.At(FastFloor(uv.x * t.fw), FastFloor(uv.y * t.fh))), k);
        const __m128 tx = _mm_set1_ps(sx - static_cast<float>(x0)), ty = _mm_set1_ps(sy - static_cast<float>(y0));
        const Color32* r0 = &t.At(x0, y0);
        const Color32* r1 = r0 + t.w;
        const __m128 c00 = Unpack(r0[0]), c10 = Unpack(r0[1]), c01 = Unpack(r1[0]), c11 = Unpack(r1[1]);
        const __m128 bottom = _mm_add_ps(c00, _mm_mul_ps(_mm_sub_ps(c10, c00), tx));
        const __m128 top = _mm_add_ps(c01, _mm_mul_ps(_mm_sub_ps(c11, c01), tx));
        return _mm_mul_ps(_mm_add_ps(bottom, _mm_mul_ps(_mm_sub_ps(top, bottom), ty)), k);
    }
    const float fx = Tame(uv.x * t.fw, t.w, t.wrap), fy = Tame(uv.y * t.fh, t.h, t.wrap);
    if (t.point) return _mm_mul_ps(Unpack(t.At(WrapIndex(FastFloor(fx), t.w, t.wrap), WrapIndex(FastFloor(fy), t.h, t.wrap))), k);
    const float sx = fx - 0.5f, sy = fy - 0.5f;
    const int x0 = FastFloor(sx), y0 = FastFloor(sy);
    const __m128 tx = _mm_set1_ps(sx - static_cast<float>(x0)), ty = _mm_set1_ps(sy - static_cast<float>(y0));
    const int xa = WrapIndex(x0, t.w, t.wrap), xb = WrapIndex(x0 + 1, t.w, t.wrap);
    const int ya = WrapIndex(y0, t.h, t.wrap), yb = WrapIndex(y0 + 1, t.h, t.wrap);
    const __m128 c00 = Unpack(t.At(xa, ya)), c10 = Unpack(t.At(xb, ya)), c01 = Unpack(t.At(xa, yb)), c11 = Unpack(t.At(xb, yb));
    const __m128 bottom = _mm_add_ps(c00, _mm_mul_ps(_mm_sub_ps(c10, c00), tx));
    const __m128 top = _mm_add_ps(c01, _mm_mul_ps(_mm_sub_ps(c11, c01), tx));
    return _mm_mul_ps(_mm_add_ps(bottom, _mm_mul_ps(_mm_sub_ps(top, bottom), ty)), k);
}

// The shaded colour c (0..1) blended over the pixel.
[[gnu::always_inline]] inline void BlendShadedSse(Color32& dst, __m128 c, bool opaque) {
    c = _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, c);
    const float a = lanes[3];
    if (a * 255.0f < 0.5f) return;
    // Premultiplied source with alpha 1 in its own lane, so the alpha blends as "over".
    const __m128 rgbMask = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    const __m128 source = _mm_mul_ps(_mm_or_ps(_mm_and_ps(c, rgbMask), _mm_setr_ps(0, 0, 0, 1)), _mm_set1_ps(255.0f * a));
    __m128 out = source;
    if (a * 255.0f < 254.5f) out = _mm_add_ps(source, _mm_mul_ps(Unpack(dst), _mm_set1_ps(1.0f - a)));
    __m128i bytes = _mm_cvtps_epi32(out);
    bytes = _mm_packus_epi16(_mm_packs_epi32(bytes, bytes), bytes);
    const auto packed = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
    dst = Color32(static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8), static_cast<std::uint8_t>(packed >> 16),
                  opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(packed >> 24));
}

// Vertex colour x tint x the sampled texel (its alpha alone for a font), blended.
template <bool kFont>
[[gnu::always_inline]] inline void ShadeTexelAndBlendSse(Color32& dst, __m128 tint, __m128 texel, __m128 vertex, bool opaque) {
    if constexpr (kFont) {
        // The texture gives coverage only.
        texel = _mm_shuffle_ps(texel, texel, _MM_SHUFFLE(3, 3, 3, 3));
        texel = _mm_or_ps(_mm_and_ps(texel, _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1))), _mm_setr_ps(1, 1, 1, 0));
    }
    BlendShadedSse(dst, _mm_mul_ps(_mm_mul_ps(vertex, tint), texel), opaque);
}

template <bool kSampled, bool kFont>
[[gnu::always_inline]] inline void ShadeAndBlendSse(Color32& dst, __m128 tint, const Sampler* sampler, __m128 vertex, Vector2 uv, bool opaque) {
    if constexpr (kSampled) ShadeTexelAndBlendSse<kFont>(dst, tint, SampleSse(*sampler, uv), vertex, opaque);
    else BlendShadedSse(dst, _mm_mul_ps(vertex, tint), opaque);
}

// Less than this many texels of drift in v along a row (float rounding of a sprite square to the
// screen) reads as none: it moves a filtered colour by far less than one step of 255.
constexpr float kSteadyTexels = 1e-3f;

// A row along which v stays put (a sprite square to the screen), filtered bilinearly inside the
// texture: each texel column is blended between its two rows once, and each pixel then mixes two
// columns. False, with nothing drawn, when the row reads too many columns for the buffer.
template <bool kFont>
bool SampledRowSse(Color32* row, int xs, int xe, const Sampler& t, float u, float du, float v, __m128 colour, __m128 colourStep,
                   __m128 tint, bool opaque) {
    constexpr int kMaxColumns = 512;
    const float uLast = u + du * static_cast<float>(xe - xs);
    const float uLo = std::min(u, uLast) * t.fw, uHi = std::max(u, uLast) * t.fw, vt = v * t.fh;
    // Near the texture, where wrapping is a matter of indices (farther uvs take the general path).
    if (!(uLo > -t.fw && uHi < 2.0f * t.fw && vt > -t.fh && vt < 2.0f * t.fh)) return false;
    const int lo = FastFloor(uLo - 0.5f) - 1, hi = FastFloor(uHi - 0.5f) + 2;
    if (hi - lo + 1 > kMaxColumns) return false;
    const float sy = vt - 0.5f;
    const int y0 = FastFloor(sy);
    const __m128 ty = _mm_set1_ps(sy - static_cast<float>(y0));
    alignas(16) __m128 columns[kMaxColumns];
    const int ya = WrapIndex(y0, t.h, t.wrap), yb = WrapIndex(y0 + 1, t.h, t.wrap);
    for (int x = 0; x <= hi - lo; ++x) {
        const int column = WrapIndex(lo + x, t.w, t.wrap);
        const __m128 below = Unpack(t.At(column, ya)), above = Unpack(t.At(column, yb));
        columns[x] = _mm_add_ps(below, _mm_mul_ps(_mm_sub_ps(above, below), ty));
    }
    const __m128 k = _mm_set1_ps(1.0f / 255.0f);
    __m128 c = colour;
    for (int x = xs; x <= xe; ++x, u += du, c = _mm_add_ps(c, colourStep)) {
        const float sx = u * t.fw - 0.5f;
        const int x0 = FastFloor(sx);
        const __m128 tx = _mm_set1_ps(sx - static_cast<float>(x0));
        const __m128 left = columns[x0 - lo], right = columns[x0 + 1 - lo];
        const __m128 texel = _mm_mul_ps(_mm_add_ps(left, _mm_mul_ps(_mm_sub_ps(right, left), tx)), k);
        ShadeTexelAndBlendSse<kFont>(row[x], tint, texel, c, opaque);
    }
    return true;
}
#endif

// The uvs a flat triangle's drawn pixels can read: [u0, u1] x [v0, v1].
struct UvBox {
    float u0, u1, v0, v1;
};

#if defined(__SSE2__)
// One colour blended alike over a span: ShadeAndBlendSse's source and its keep of the pixel below,
// worked out once.
struct ConstantSource {
    __m128 source;
    __m128 keep;
    bool clear;  // leaves the pixels as they are
    bool replaces;

    static ConstantSource Of(__m128 tint, __m128 vertex) {
        __m128 c = _mm_min_ps(_mm_max_ps(_mm_mul_ps(vertex, tint), _mm_setzero_ps()), _mm_set1_ps(1.0f));
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, c);
        const float a = lanes[3];
        const __m128 rgbMask = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
        const __m128 source = _mm_mul_ps(_mm_or_ps(_mm_and_ps(c, rgbMask), _mm_setr_ps(0, 0, 0, 1)), _mm_set1_ps(255.0f * a));
        return {source, _mm_set1_ps(1.0f - a), a * 255.0f < 0.5f, !(a * 255.0f < 254.5f)};
    }
};

void BlendConstantSpan(Color32* first, Color32* end, const ConstantSource& s, bool opaque) {
    if (s.clear) return;
    for (Color32* p = first; p != end; ++p) {
        const __m128 out = s.replaces ? s.source : _mm_add_ps(s.source, _mm_mul_ps(Unpack(*p), s.keep));
        __m128i bytes = _mm_cvtps_epi32(out);
        bytes = _mm_packus_epi16(_mm_packs_epi32(bytes, bytes), bytes);
        const auto packed = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
        *p = Color32(static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8), static_cast<std::uint8_t>(packed >> 16),
                     opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(packed >> 24));
    }
}
#endif

// Looks at the texels a flat triangle can read (the uvs of its drawn pixels, widened by the
// filter's reach). When they lie well inside the texture the sampler skips wrapping; when they
// are all one colour that colour goes into the tint and nothing is sampled (the plain quads of
// fills and backfills, and a sprite stretched past the screen, of which only the inside shows).
const Surface& FoldTexture(const Surface& surface, Sampler& sampler, UvBox box, bool flat, const Sampler*& sample, Surface& folded) {
    const auto fold = [&](Color texel) -> const Surface& {
        folded = surface;
        folded.tint = surface.kind == SurfaceKind::Font ? Color(surface.tint.r, surface.tint.g, surface.tint.b, surface.tint.a * texel.a)
                                                        : surface.tint * texel;
        folded.texture = nullptr;
        sample = nullptr;
        return folded;
    };
    // A one-texel texture reads as that texel everywhere, whatever the wrap and filter.
    if (sample && sampler.w == 1 && sampler.h == 1) return fold(sampler.texels[0]);
    if (!sample || !flat || sampler.w < 4 || sampler.h < 4) return surface;
    const float u0 = box.u0, u1 = box.u1, v0 = box.v0, v1 = box.v1;
    if (!(std::isfinite(u0) && std::isfinite(u1) && std::isfinite(v0) && std::isfinite(v1))) return surface;
    const float reach = 2.0f;  // texels: the bilinear neighbour and a margin for rounding along a row
    const float x0f = u0 * sampler.fw - reach, x1f = u1 * sampler.fw + reach, y0f = v0 * sampler.fh - reach, y1f = v1 * sampler.fh + reach;
    if (x0f < 0.0f || y0f < 0.0f || x1f > sampler.fw - 1.0f || y1f > sampler.fh - 1.0f) return surface;
    sampler.interior = true;
    // Only the texels the filter reads count for the one-colour test.
    const int xa = std::max(0, FastFloor(u0 * sampler.fw - 0.5f)), xb = std::min(sampler.w - 1, FastFloor(u1 * sampler.fw - 0.5f) + 1);
    const int ya = std::max(0, FastFloor(v0 * sampler.fh - 0.5f)), yb = std::min(sampler.h - 1, FastFloor(v1 * sampler.fh - 0.5f) + 1);
    if (static_cast<long long>(xb - xa + 1) * (yb - ya + 1) > 16384) return surface;
    const Color32 first = sampler.At(xa, ya);
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x)
            if (sampler.At(x, y) != first) return surface;
    return fold(first);
}

constexpr int kSubBits = 8;
constexpr std::int64_t kSub = std::int64_t{1} << kSubBits;

std::int64_t Snap(float v) { return std::llround(static_cast<double>(v) * static_cast<double>(kSub)); }

// Twice the signed area of (a, b, p): positive when p lies left of a->b (y up).
inline std::int64_t Edge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, std::int64_t px, std::int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

Color SampleTexture(const Texture2D& t, Vector2 uv) {
    if (t.width() <= 0 || t.height() <= 0) return Color::white();
    return Sampler(t).Sample(uv);
}

void FillTriangle(FrameBuffer& target, PixelRect clip, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                  const Surface& surface) {
    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, target.width);
    clip.y1 = std::min(clip.y1, target.height);
    if (clip.empty()) return;

    const ScreenVertex* v[3] = {&a, &b, &c};
    std::int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(v[i]->x) || !std::isfinite(v[i]->y)) return;
        X[i] = Snap(v[i]->x);
        Y[i] = Snap(v[i]->y);
    }
    std::int64_t area = Edge(X[0], Y[0], X[1], Y[1], X[2], Y[2]);
    if (area == 0) return;
    if (area < 0) {  // make it counter-clockwise, so "inside" is the left of every edge
        std::swap(v[1], v[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }

    // Pixel bounds: centres (x + 0.5) inside the snapped box.
    const std::int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
    const std::int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
    const auto firstCentre = [](std::int64_t lo) { return static_cast<int>((lo - kSub / 2 + kSub - 1) >> kSubBits); };
    const auto lastCentre = [](std::int64_t hi) { return static_cast<int>((hi - kSub / 2) >> kSubBits); };
    const int px0 = std::max(clip.x0, firstCentre(minX)), px1 = std::min(clip.x1 - 1, lastCentre(maxX));
    const int py0 = std::max(clip.y0, firstCentre(minY)), py1 = std::min(clip.y1 - 1, lastCentre(maxY));
    if (px0 > px1 || py0 > py1) return;

    // Edge i lies opposite vertex i. Top edge (counter-clockwise, y up): horizontal, running left;
    // left edge: running down. Other edges leave out centres exactly on them, via a bias of one.
    struct EdgeEq {
        std::int64_t stepX, stepY, atRow, bias;
    } e[3];
    const std::int64_t cx = (std::int64_t{px0} << kSubBits) + kSub / 2, cy = (std::int64_t{py0} << kSubBits) + kSub / 2;
    for (int i = 0; i < 3; ++i) {
        const int s = (i + 1) % 3, t = (i + 2) % 3;
        const std::int64_t dx = X[t] - X[s], dy = Y[t] - Y[s];
        const bool topLeft = (dy == 0 && dx < 0) || dy < 0;
        e[i].stepX = -dy * kSub;
        e[i].stepY = dx * kSub;
        e[i].atRow = Edge(X[s], Y[s], X[t], Y[t], cx, cy);
        e[i].bias = topLeft ? 0 : -1;
    }

    // Perspective-correct attributes: interpolate attribute/w and 1/w, divide per pixel. With equal
    // w everywhere (orthographic cameras) the division is skipped.
    const bool flat = v[0]->invW == v[1]->invW && v[1]->invW == v[2]->invW;
    float attr[3][7];
    for (int i = 0; i < 3; ++i) {
        const float iw = flat ? 1.0f : v[i]->invW;
        attr[i][0] = v[i]->color.r * iw;
        attr[i][1] = v[i]->color.g * iw;
        attr[i][2] = v[i]->color.b * iw;
        attr[i][3] = v[i]->color.a * iw;
        attr[i][4] = (v[i]->uv.x * surface.scale.x + surface.offset.x) * iw;
        attr[i][5] = (v[i]->uv.y * surface.scale.y + surface.offset.y) * iw;
        attr[i][6] = iw;
    }
    const bool sameColour = v[0]->color == v[1]->color && v[1]->color == v[2]->color && flat;
    const float invArea = 1.0f / static_cast<float>(area);
    const bool needsUv = surface.texture != nullptr && surface.kind != SurfaceKind::Emission;

    Sampler sampler = surface.texture && surface.texture->width() > 0 && surface.texture->height() > 0 ? Sampler(*surface.texture)
                                                                                                        : Sampler(*Texture2D::whiteTexture());
    const Sampler* sample = needsUv ? &sampler : nullptr;
    Surface folded;
    // The uvs read: within the triangle's own uv hull and, as uv is linear in the pixel, within
    // the hull of its values at the corners of the pixels drawn (which the clip may cut short).
    UvBox box{attr[0][4], attr[0][4], attr[0][5], attr[0][5]};
    for (int i = 1; i < 3; ++i) {
        box.u0 = std::min(box.u0, attr[i][4]), box.u1 = std::max(box.u1, attr[i][4]);
        box.v0 = std::min(box.v0, attr[i][5]), box.v1 = std::max(box.v1, attr[i][5]);
    }
    if (flat) {
        const float l1 = static_cast<float>(e[1].atRow) * invArea, l2 = static_cast<float>(e[2].atRow) * invArea;
        float at[2], stepX[2], stepY[2];
        for (int k = 0; k < 2; ++k) {
            const float d1 = attr[1][4 + k] - attr[0][4 + k], d2 = attr[2][4 + k] - attr[0][4 + k];
            at[k] = attr[0][4 + k] + l1 * d1 + l2 * d2;
            stepX[k] = (static_cast<float>(e[1].stepX) * d1 + static_cast<float>(e[2].stepX) * d2) * invArea;
            stepY[k] = (static_cast<float>(e[1].stepY) * d1 + static_cast<float>(e[2].stepY) * d2) * invArea;
        }
        const float nx = static_cast<float>(px1 - px0), ny = static_cast<float>(py1 - py0);
        for (int k = 0; k < 2; ++k) {
            const float c[4] = {at[k], at[k] + stepX[k] * nx, at[k] + stepY[k] * ny, at[k] + stepX[k] * nx + stepY[k] * ny};
            const float lo = std::min({c[0], c[1], c[2], c[3]}), hi = std::max({c[0], c[1], c[2], c[3]});
            float& boxLo = k == 0 ? box.u0 : box.v0;
            float& boxHi = k == 0 ? box.u1 : box.v1;
            if (std::max(boxLo, lo) <= std::min(boxHi, hi)) boxLo = std::max(boxLo, lo), boxHi = std::min(boxHi, hi);
        }
    }
    const Surface& used = FoldTexture(surface, sampler, box, flat, sample, folded);
    [[maybe_unused]] const bool fast = used.kind == SurfaceKind::Tinted || used.kind == SurfaceKind::Font;
#if defined(__SSE2__)
    const __m128 tint = _mm_setr_ps(used.tint.r, used.tint.g, used.tint.b, used.tint.a);
#endif
#if defined(__SSE2__)
    // One opaque colour over the whole triangle: every pixel it covers is that colour, as the
    // blend of a fully opaque source replaces the pixel.
    std::optional<Color32> solid;
    // Else one colour blended over every pixel alike (a backfill, a fade).
    std::optional<ConstantSource> constant;
    if (fast && flat && sameColour && !sample && used.kind == SurfaceKind::Tinted) {
        Color32 probe(0, 0, 0, 0);
        ShadeAndBlendSse<false, false>(probe, tint, nullptr, _mm_setr_ps(v[0]->color.r, v[0]->color.g, v[0]->color.b, v[0]->color.a),
                                       Vector2{}, target.opaque);
        Color32 other(255, 255, 255, 255);
        ShadeAndBlendSse<false, false>(other, tint, nullptr, _mm_setr_ps(v[0]->color.r, v[0]->color.g, v[0]->color.b, v[0]->color.a),
                                       Vector2{}, target.opaque);
        if (probe == other && probe.a == 255) solid = probe;
        else constant = ConstantSource::Of(tint, _mm_setr_ps(v[0]->color.r, v[0]->color.g, v[0]->color.b, v[0]->color.a));
    }
#endif
    // Each attribute changes by a fixed step from pixel to pixel along a row.
    float dq[7];
    for (int k = 0; k < 7; ++k)
        dq[k] = (static_cast<float>(e[1].stepX) * (attr[1][k] - attr[0][k]) + static_cast<float>(e[2].stepX) * (attr[2][k] - attr[0][k])) * invArea;

    for (int y = py0; y <= py1; ++y) {
        // The row's span: where every edge function (plus its bias) is at least 0. The triangle is
        // convex, so that is one run of pixels, found exactly in integers.
        int xs = px0, xe = px1;
        for (int i = 0; i < 3 && xs <= xe; ++i) {
            const std::int64_t at = e[i].atRow + e[i].bias, step = e[i].stepX;
            if (step > 0) {
                if (at < 0) xs = static_cast<int>(std::min<std::int64_t>(xe + 1, std::max<std::int64_t>(xs, px0 + (-at + step - 1) / step)));
            } else if (step < 0) {
                if (at < 0) xe = px0 - 1;
                else xe = static_cast<int>(std::max<std::int64_t>(xs - 1, std::min<std::int64_t>(xe, px0 + at / -step)));
            } else if (at < 0) {
                xe = px0 - 1;
            }
        }
        if (xs <= xe) {
            const std::int64_t w1 = e[1].atRow + e[1].stepX * (xs - px0), w2 = e[2].atRow + e[2].stepX * (xs - px0);
            const float l1 = static_cast<float>(w1) * invArea, l2 = static_cast<float>(w2) * invArea;
            const float l0 = 1.0f - l1 - l2;
            float q[7];
            for (int k = 0; k < 7; ++k) q[k] = l0 * attr[0][k] + l1 * attr[1][k] + l2 * attr[2][k];
            Color32* row = &target.At(0, y);
#if defined(__SSE2__)
            if (fast && flat) {
                // Orthographic: no divide; colour steps as one vector.
                __m128 colour = sameColour ? _mm_setr_ps(v[0]->color.r, v[0]->color.g, v[0]->color.b, v[0]->color.a) : _mm_loadu_ps(q);
                const __m128 colourStep = sameColour ? _mm_setzero_ps() : _mm_loadu_ps(dq);
                const float du = dq[4], dv = dq[5];
                const bool opaque = target.opaque;
                auto span = [&]<bool kSampled, bool kFont>() {
                    float u = q[4], w = q[5];
                    if constexpr (kSampled)
                        if (std::fabs(dv) * static_cast<float>(xe - xs + 1) * sample->fh < kSteadyTexels && !sample->point &&
                            sample->w > 1 && sample->h > 1 &&
                            SampledRowSse<kFont>(row, xs, xe, *sample, u, du, w, colour, colourStep, tint, opaque))
                            return;
                    __m128 c = colour;
                    for (int x = xs; x <= xe; ++x, u += du, w += dv, c = _mm_add_ps(c, colourStep))
                        ShadeAndBlendSse<kSampled, kFont>(row[x], tint, sample, c, Vector2{u, w}, opaque);
                };
                const bool font = used.kind == SurfaceKind::Font;
                if (sample) font ? span.template operator()<true, true>() : span.template operator()<true, false>();
                else if (solid) std::fill(row + xs, row + xe + 1, *solid);
                else if (constant) BlendConstantSpan(row + xs, row + xe + 1, *constant, opaque);
                else span.template operator()<false, false>();
                goto nextRow;
            }
#endif
            for (int x = xs; x <= xe; ++x) {
                Color vertex = sameColour ? v[0]->color : Color{q[0], q[1], q[2], q[3]};
                Vector2 uv{q[4], q[5]};
                if (!flat && q[6] != 0.0f) {
                    const float inv = 1.0f / q[6];
                    vertex = Color{q[0] * inv, q[1] * inv, q[2] * inv, q[3] * inv};
                    uv = Vector2{q[4] * inv, q[5] * inv};
                }
#if defined(__SSE2__)
                if (fast) {
                    const __m128 vc = _mm_setr_ps(vertex.r, vertex.g, vertex.b, vertex.a);
                    if (!sample) ShadeAndBlendSse<false, false>(row[x], tint, sample, vc, uv, target.opaque);
                    else if (used.kind == SurfaceKind::Font) ShadeAndBlendSse<true, true>(row[x], tint, sample, vc, uv, target.opaque);
                    else ShadeAndBlendSse<true, false>(row[x], tint, sample, vc, uv, target.opaque);
                } else
#endif
                    Blend(row[x], Shade(used, sample, vertex, uv), used.kind, target.opaque);
                for (int k = 0; k < 7; ++k) q[k] += dq[k];
            }
        }
#if defined(__SSE2__)
    nextRow:
#endif
        e[0].atRow += e[0].stepY;
        e[1].atRow += e[1].stepY;
        e[2].atRow += e[2].stepY;
    }
}

}  // namespace engine
