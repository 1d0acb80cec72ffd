// Triangle coverage in fixed point, attribute interpolation, texture sampling and blending.
#include "engine/render/TriangleFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

int WrapIndex(int i, int size, TextureWrapMode mode) {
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

Color Texel(const Texture2D& t, int x, int y) {
    const Color32 c = t.pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(x)];
    constexpr float k = 1.0f / 255.0f;
    return {c.r * k, c.g * k, c.b * k, c.a * k};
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

std::uint8_t ToByte(float v) {
    v = v <= 0.0f ? 0.0f : (v >= 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

// The pixel's colour before blending, from interpolated vertex colour and uv.
inline Color Shade(const Surface& s, Color vertex, Vector2 uv) {
    switch (s.kind) {
        case SurfaceKind::Emission: return {s.emission.r, s.emission.g, s.emission.b, 1.0f};
        case SurfaceKind::Font: {
            const float coverage = s.texture ? SampleTexture(*s.texture, uv).a : 1.0f;
            return {vertex.r * s.tint.r, vertex.g * s.tint.g, vertex.b * s.tint.b, vertex.a * s.tint.a * coverage};
        }
        case SurfaceKind::Tinted:
        case SurfaceKind::Premultiplied:
        default: {
            Color c = vertex * s.tint;
            if (s.texture) c = c * SampleTexture(*s.texture, uv);
            return c;
        }
    }
}

inline void Blend(Color32& dst, Color src, SurfaceKind kind, bool opaque) {
    constexpr float k = 1.0f / 255.0f;
    const float dr = dst.r * k, dg = dst.g * k, db = dst.b * k, da = dst.a * k;
    float r, g, b, a;
    switch (kind) {
        case SurfaceKind::Emission:
            r = src.r, g = src.g, b = src.b, a = 1.0f;
            break;
        case SurfaceKind::Premultiplied: {
            const float keep = 1.0f - std::clamp(src.a, 0.0f, 1.0f);
            r = src.r + dr * keep, g = src.g + dg * keep, b = src.b + db * keep, a = src.a + da * keep;
            break;
        }
        default: {
            const float sa = std::clamp(src.a, 0.0f, 1.0f), keep = 1.0f - sa;
            r = src.r * sa + dr * keep, g = src.g * sa + dg * keep, b = src.b * sa + db * keep, a = sa + da * keep;
            break;
        }
    }
    dst = Color32(ToByte(r), ToByte(g), ToByte(b), opaque ? std::uint8_t{255} : ToByte(a));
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
    const int w = t.width(), h = t.height();
    if (w <= 0 || h <= 0) return Color::white();
    if (w == 1 && h == 1) return Texel(t, 0, 0);
    const TextureWrapMode wrap = t.wrapMode;
    const float fx = Tame(uv.x * static_cast<float>(w), w, wrap), fy = Tame(uv.y * static_cast<float>(h), h, wrap);
    if (t.filterMode == FilterMode::Point) {
        const int x = WrapIndex(static_cast<int>(std::floor(fx)), w, wrap);
        const int y = WrapIndex(static_cast<int>(std::floor(fy)), h, wrap);
        return Texel(t, x, y);
    }
    const float sx = fx - 0.5f, sy = fy - 0.5f;
    const float x0f = std::floor(sx), y0f = std::floor(sy);
    const float tx = sx - x0f, ty = sy - y0f;
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    const int xa = WrapIndex(x0, w, wrap), xb = WrapIndex(x0 + 1, w, wrap);
    const int ya = WrapIndex(y0, h, wrap), yb = WrapIndex(y0 + 1, h, wrap);
    const Color c00 = Texel(t, xa, ya), c10 = Texel(t, xb, ya), c01 = Texel(t, xa, yb), c11 = Texel(t, xb, yb);
    return Color::LerpUnclamped(Color::LerpUnclamped(c00, c10, tx), Color::LerpUnclamped(c01, c11, tx), ty);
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

    for (int y = py0; y <= py1; ++y) {
        std::int64_t w0 = e[0].atRow, w1 = e[1].atRow, w2 = e[2].atRow;
        Color32* row = &target.At(0, y);
        for (int x = px0; x <= px1; ++x, w0 += e[0].stepX, w1 += e[1].stepX, w2 += e[2].stepX) {
            if ((w0 + e[0].bias) < 0 || (w1 + e[1].bias) < 0 || (w2 + e[2].bias) < 0) continue;
            const float l1 = static_cast<float>(w1) * invArea, l2 = static_cast<float>(w2) * invArea;
            const float l0 = 1.0f - l1 - l2;
            float q[7];
            for (int k = 0; k < 7; ++k) q[k] = l0 * attr[0][k] + l1 * attr[1][k] + l2 * attr[2][k];
            if (!flat && q[6] != 0.0f) {
                const float inv = 1.0f / q[6];
                for (int k = 0; k < 6; ++k) q[k] *= inv;
            }
            const Color vertex = sameColour ? v[0]->color : Color{q[0], q[1], q[2], q[3]};
            const Vector2 uv = needsUv ? Vector2{q[4], q[5]} : Vector2{};
            Blend(row[x], Shade(surface, vertex, uv), surface.kind, target.opaque);
        }
        e[0].atRow += e[0].stepY;
        e[1].atRow += e[1].stepY;
        e[2].atRow += e[2].stepY;
    }
}

}  // namespace engine
