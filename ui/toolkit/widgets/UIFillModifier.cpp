// The fill modifier's cuts, quad by quad.
#include "ui/toolkit/widgets/UIFillModifier.h"

#include "engine/scene/ComponentRegistry.h"

namespace OmbrelUI {

using engine::Vector2;
using engine::Vector3;

void UIFillModifier::SetFillAmount(float value) {
    fillAmount = value;
    // The cut is made only while the geometry is filled, so a new amount has to ask for another
    // fill.
    MarkAsChanged();
}

void UIFillModifier::SetFillAmountVertical(float value) {
    fillAmountVertical = value;
    MarkAsChanged();
}

namespace {
constexpr std::size_t TR = 0, BR = 1, BL = 2, TL = 3;

void Vanish(MeshData& d, std::size_t base) {
    for (std::size_t k = 0; k < 4; ++k) d.colors[base + k].a = 0.0f;
    // Stops at 3 because TL is the last index: the other three corners move onto it.
    for (std::size_t k = 0; k < 3; ++k) d.verts[base + k] = d.verts[base + TL];
}

void MoveTo(MeshData& d, std::size_t target, std::size_t from, std::size_t to, float t) {
    // Position and texture coordinate move by the same share, which is what cuts the image instead
    // of squeezing it.
    d.verts[target] = Vector3::LerpUnclamped(d.verts[from], d.verts[to], t);
    d.uvs[target] = Vector2::LerpUnclamped(d.uvs[from], d.uvs[to], t);
}
}  // namespace

void UIFillModifier::Modify(MeshData& d) {
    Vector2 min, max;
    GetMinMax(d.verts, min, max);
    // Geometry from x 0 to 200 with a fill of 0.25 is cut at 50.
    const float sliceX = min.x + (max.x - min.x) * fillAmount;
    const float sliceY = min.y + (max.y - min.y) * fillAmountVertical;
    // The shortest list sets the limit, and vertices beyond the last whole quad are left alone.
    const std::size_t quads = std::min({d.verts.size(), d.uvs.size(), d.colors.size()}) / 4;
    for (std::size_t q = 0; q < quads; ++q) {
        const std::size_t b = 4 * q;
        const float left = d.verts[b + TL].x, right = d.verts[b + TR].x;
        if (sliceX < left) {
            Vanish(d, b);
        } else if (!(sliceX > right)) {
            // For a quad from 40 to 80 and a cut at 50, t is 0.25: both right corners move to 50
            // and keep the first quarter of the texture. A quad wholly left of the cut skips this.
            const float t = engine::Mathf::InverseLerp(left, right, sliceX);
            MoveTo(d, b + TR, b + TL, b + TR, t);
            MoveTo(d, b + BR, b + BL, b + BR, t);
        }
        // Read after the horizontal cut. A quad that vanished there has no height left, and
        // nothing below raises its alpha again.
        const float bottom = d.verts[b + BR].y, top = d.verts[b + TR].y;
        if (sliceY < bottom) {
            Vanish(d, b);
        } else if (!(sliceY > top)) {
            const float t = engine::Mathf::InverseLerp(bottom, top, sliceY);
            MoveTo(d, b + TR, b + BR, b + TR, t);
            MoveTo(d, b + TL, b + BL, b + TL, t);
        }
    }
}

void UIFillModifier::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "fillAmount", &UIFillModifier::fillAmount);
    registry.RegisterField(className, "fillAmountVertical", &UIFillModifier::fillAmountVertical);
}

}  // namespace OmbrelUI
