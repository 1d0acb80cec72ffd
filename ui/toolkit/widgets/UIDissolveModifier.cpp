// The dissolve modifier's alpha sweep.
#include "ui/toolkit/widgets/UIDissolveModifier.h"

#include "engine/scene/ComponentRegistry.h"

namespace OmbrelUI {

void UIDissolveModifier::SetProgress(float value) {
    progress = value;
    MarkAsChanged();
}

void UIDissolveModifier::SetDissolveWidth(float value) {
    dissolveWidth = value;
    MarkAsChanged();
}

void UIDissolveModifier::Modify(MeshData& meshData) {
    engine::Vector2 min, max;
    GetMinMax(meshData.verts, min, max);
    const float line = progress * (max.x - min.x);
    for (std::size_t i = 0; i < meshData.verts.size() && i < meshData.colors.size(); ++i) {
        const float x = meshData.verts[i].x;
        // Without a width the gradient has no room: a hard edge, as a width tending to 0 gives.
        const float t = dissolveWidth == 0.0f ? (x > line ? 1.0f : 0.0f) : engine::Mathf::Clamp01((x - line) / dissolveWidth);
        meshData.colors[i].a *= t;
    }
}

void UIDissolveModifier::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "progress", &UIDissolveModifier::progress);
    registry.RegisterField(className, "dissolveWidth", &UIDissolveModifier::dissolveWidth);
}

}  // namespace OmbrelUI
