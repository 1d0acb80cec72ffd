// The taper shared by the taper modifier and the tapered sprite.
#include "ui/toolkit/widgets/UITaperModifier.h"

#include "engine/scene/ComponentRegistry.h"

namespace OmbrelUI {

void UITaperModifier::SetHeight(float value) {
    height = value;
    MarkAsChanged();
}

void UITaperModifier::Taper(std::vector<engine::Vector3>& verts, float amount) {
    engine::Vector2 min, max;
    GetMinMax(verts, min, max);
    // Geometry of no height has no bottom to narrow; dividing by it would write NaN vertices.
    if (max.y - min.y == 0.0f) return;
    const float c = (min.x + max.x) / 2.0f;
    const float k = (max.x - min.x) * amount / 2.0f / (max.y - min.y);
    for (auto& v : verts) {
        const float shift = k * (max.y - v.y);
        if (v.x < c) v.x = engine::Mathf::Min(v.x + shift, c);
        else if (v.x > c) v.x = engine::Mathf::Max(v.x - shift, c);
    }
}

void UITaperModifier::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "height", &UITaperModifier::height);
}

}  // namespace OmbrelUI
