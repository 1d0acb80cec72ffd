// The filled sprite's linear and radial fills.
#include "ui/toolkit/text/UIFilledSprite.h"

#include "engine/scene/ComponentRegistry.h"

#include <array>
#include <cmath>

namespace OmbrelUI {

using engine::Vector2;
using engine::Vector3;

// Stores how much of the sprite shows and turns it into quads. The setters clamp or compare first
// and call MarkAsChanged on a real change, and OnFill later reads the three fields to build the
// geometry. A linear fill is one quad, while a radial fill is cut into one, two or four wedges,
// each given its own share of the amount. Everything is worked out in unit space and passes
// through one Emitter, which scales it to the sprite and counts quads, so that the triangles can
// be added once at the end.
void UIFilledSprite::SetFillAmount(float value) {
    // Clamping comes before the comparison, so 1.7 on a full sprite becomes 1, compares equal and
    // causes no rebuild.
    value = engine::Mathf::Clamp01(value);
    if (value == mFillAmount) return;
    mFillAmount = value;
    MarkAsChanged();
}

void UIFilledSprite::SetFillDirection(FillDirection value) {
    if (value == mFillDirection) return;
    mFillDirection = value;
    MarkAsChanged();
}

void UIFilledSprite::SetInvert(bool value) {
    if (value == mInvert) return;
    mInvert = value;
    MarkAsChanged();
}

namespace {

// A point of the sprite in unit space: (0, 0) its bottom-left corner, (1, 1) its top-right.
using Unit = Vector2;

// Appends four vertices, texture coordinates and colours per quad to `data` and counts them in
// `quads`; triangles are left to the caller. It holds the mesh by reference, so it must not
// outlive it.
struct Emitter {
    MeshData& data;
    Vector2 size;
    engine::Rect uv;
    engine::Color color;
    int quads = 0;

    // Four corners in unit space, wound clockwise as the camera sees them.
    void Quad(std::array<Unit, 4> corners) {
        // Shoelace sum, twice the signed area. With y up a positive sum means counter-clockwise,
        // and swapping corners 1 and 3 reverses the order while keeping the shape. The unit square
        // (0,0), (1,0), (1,1), (0,1) sums to 2 and is flipped, so mirrored fills need no corner
        // order of their own.
        float area = 0.0f;
        for (std::size_t i = 0; i < 4; ++i) {
            const Unit& a = corners[i];
            const Unit& b = corners[(i + 1) % 4];
            area += a.x * b.y - b.x * a.y;
        }
        if (area > 0.0f) std::swap(corners[1], corners[3]);
        for (const Unit& c : corners) {
            // The origin is the top-left corner with y up, so unit y 0..1 maps to -height..0: (0,
            // 1) lands on (0, 0) and (1, 0) on (width, -height).
            data.verts.emplace_back(c.x * size.x, (c.y - 1.0f) * size.y, 0.0f);
            // The same unit point picks the texture position, which is why a partial fill crops
            // the picture instead of scaling it.
            data.uvs.emplace_back(uv.xMin() + c.x * uv.width, uv.yMin() + c.y * uv.height);
            data.colors.push_back(color);
        }
        ++quads;
    }

    // The quarter-radial rule on the parallelogram pivot, pivot + (a - pivot), pivot + (b - pivot):
    // the wedge swept from the direction of `a` towards `b` by `amount` of a right angle.
    void Wedge(Unit pivot, Unit a, Unit b, float amount) {
        // Negative amounts end here too, so callers can pass the raw share of a part that the
        // sweep has not reached yet. Shares above 1 draw the whole part below.
        if (amount < UIFilledSprite::kRadialEpsilon) return;
        const Unit ea = a - pivot, eb = b - pivot;
        auto at = [&](float s, float t) { return pivot + ea * s + eb * t; };
        if (amount > 1.0f - UIFilledSprite::kRadialEpsilon) {
            Quad({at(0, 0), at(1, 0), at(1, 1), at(0, 1)});
            return;
        }
        // In units of the two edges, the ray at this angle leaves the square through the side s =
        // 1 at t = tan up to 45 degrees, and through t = 1 at s = 1/tan beyond. An amount of 1/3
        // is 30 degrees and ends at (1, 0.577); 2/3 is 60 degrees and ends at (0.577, 1).
        const float angle = amount * engine::Mathf::PI / 2.0f;
        const float tangent = std::tan(angle);
        // Up to 45 degrees the shape is a triangle; its last corner is repeated because each
        // emitted shape must have four vertices.
        if (tangent <= 1.0f) Quad({at(0, 0), at(1, 0), at(1, tangent), at(1, tangent)});
        else Quad({at(0, 0), at(1, 0), at(1, 1), at(1.0f / tangent, 1)});
    }
};

}  // namespace

void UIFilledSprite::OnFill(MeshData& meshData) {
    if (!Sprite()) return;
    UpdateUVs(false);
    const float f = mFillAmount;
    Emitter out{meshData, Size(), mOuterUV, color};
    switch (mFillDirection) {
        case FillDirection::Horizontal: {
            // With f = 0.25 the visible span is 0..0.25, or 0.75..1 when inverted.
            const float left = mInvert ? 1.0f - f : 0.0f, right = mInvert ? 1.0f : f;
            out.Quad({Unit(right, 1), Unit(right, 0), Unit(left, 0), Unit(left, 1)});
            break;
        }
        case FillDirection::Vertical: {
            const float bottom = mInvert ? 1.0f - f : 0.0f, top = mInvert ? 1.0f : f;
            out.Quad({Unit(1, top), Unit(1, bottom), Unit(0, bottom), Unit(0, top)});
            break;
        }
        case FillDirection::Radial90:
            if (mInvert) out.Wedge(Unit(0, 0), Unit(0, 1), Unit(1, 0), f);
            else out.Wedge(Unit(0, 0), Unit(1, 0), Unit(0, 1), f);
            break;
        case FillDirection::Radial180: {
            // Each half of the sprite takes half of the amount. At f = 0.75 the first wedge gets
            // 1.5 and is drawn whole, the second gets 0.5 and stops at 45 degrees.
            const Unit pivot(0, 0.5f);
            if (mInvert) {
                out.Wedge(pivot, Unit(0, 1), Unit(1, 0.5f), 2.0f * f);
                out.Wedge(pivot, Unit(1, 0.5f), Unit(0, 0), 2.0f * f - 1.0f);
            } else {
                out.Wedge(pivot, Unit(0, 0), Unit(1, 0.5f), 2.0f * f);
                out.Wedge(pivot, Unit(1, 0.5f), Unit(0, 1), 2.0f * f - 1.0f);
            }
            break;
        }
        case FillDirection::Radial360: {
            const Unit c(0.5f, 0.5f);
            // Twelve, nine, six and three o'clock, in the order of the sweep.
            static constexpr std::array<Unit, 5> kCounterClockwise = {Unit(0.5f, 1), Unit(0, 0.5f), Unit(0.5f, 0), Unit(1, 0.5f), Unit(0.5f, 1)};
            // The fifth entry repeats the first, so that the last quarter can read edges[q + 1].
            static constexpr std::array<Unit, 5> kClockwise = {Unit(0.5f, 1), Unit(1, 0.5f), Unit(0.5f, 0), Unit(0, 0.5f), Unit(0.5f, 1)};
            const auto& edges = mInvert ? kClockwise : kCounterClockwise;
            // Quarter q receives 4f - q. At f = 0.6 the shares are 2.4, 1.4, 0.4 and -0.6: two
            // whole quarters, a partial one and nothing.
            for (int q = 0; q < 4; ++q)
                out.Wedge(c, edges[static_cast<std::size_t>(q)], edges[static_cast<std::size_t>(q + 1)], 4.0f * f - static_cast<float>(q));
            break;
        }
    }
    meshData.AddTrianglesForQuads(out.quads);
}

void UIFilledSprite::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UISprite::DescribeFields(registry, className);
    // These setters write the fields directly, without MarkAsChanged. The amount is clamped here
    // as well, since OnFill relies on 0..1 for its linear spans.
    registry.RegisterSetter<UIFilledSprite, int>(className, "mFillDirection",
                                                 [](UIFilledSprite& s, int d) { s.mFillDirection = static_cast<FillDirection>(d); });
    registry.RegisterSetter<UIFilledSprite, float>(className, "mFillAmount",
                                                   [](UIFilledSprite& s, float a) { s.mFillAmount = engine::Mathf::Clamp01(a); });
    registry.RegisterField(className, "mInvert", &UIFilledSprite::mInvert);
}

}  // namespace OmbrelUI
