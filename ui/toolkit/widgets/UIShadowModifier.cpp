// The shadow modifier's stroke and shadow copies.
#include "ui/toolkit/widgets/UIShadowModifier.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace OmbrelUI {

void UIShadowModifier::SetShadow(engine::Vector2 value) {
    shadow = value;
    MarkAsChanged();
}
void UIShadowModifier::SetStroke(float value) {
    stroke = value;
    MarkAsChanged();
}
void UIShadowModifier::SetStrokeColor(engine::Color value) {
    strokeColor = value;
    MarkAsChanged();
}
void UIShadowModifier::SetShadowColor(engine::Color value) {
    shadowColor = value;
    MarkAsChanged();
}

bool UIShadowModifier::StrokeEnabled() const { return !(std::fabs(stroke) < 8.0f * engine::Mathf::Epsilon); }

void UIShadowModifier::ApplyShadow(MeshData& d, int vertexCount, const std::vector<int>& counts, float x, float y, engine::Color c) {
    const std::size_t v = static_cast<std::size_t>(vertexCount);
    for (std::size_t i = 0; i < v; ++i) {
        // Indexed each time: the lists grow (and may move) while the copy is appended.
        const engine::Vector3 p = d.verts[i];
        const engine::Vector2 uv = d.uvs[i];
        const float alpha = d.colors[i].a;
        d.verts.emplace_back(p.x + x, p.y + y, p.z);
        d.uvs.push_back(uv);
        d.colors.emplace_back(c.r, c.g, c.b, c.a * c.a * alpha);
    }
    for (std::size_t s = 0; s < counts.size(); ++s) {
        std::vector<int>& list = d.GetIndices(static_cast<int>(s));
        const std::size_t n = static_cast<std::size_t>(counts[s]);
        if (n == 0 || n > list.size()) continue;
        // The front entries are always the latest copy's, so raising them by the vertex count
        // points at the copy just appended. A range of a vector cannot be inserted into itself:
        // it is copied first, into a buffer that keeps its capacity.
        static thread_local std::vector<int> front;
        front.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
        for (int& index : front) index += vertexCount;
        list.insert(list.begin(), front.begin(), front.end());
    }
}

void UIShadowModifier::Modify(MeshData& d) {
    bool anyIndex = false;
    for (int s = 0; s < d.numSubmeshes; ++s) anyIndex = anyIndex || !d.GetIndices(s).empty();
    // Triangles made later for every four vertices would put the copies above the widget.
    if (!anyIndex) d.AddTrisAutomatically();
    indexCounts.clear();
    for (int s = 0; s < d.numSubmeshes; ++s) indexCounts.push_back(static_cast<int>(d.GetIndices(s).size()));
    const int vertexCount = static_cast<int>(std::min({d.verts.size(), d.uvs.size(), d.colors.size()}));
    const engine::Vector3 scale = transform()->localScale();
    if (scale.x == 0.0f || scale.y == 0.0f || vertexCount == 0) return;
    if (StrokeEnabled()) {
        const float s = stroke;
        const engine::Vector2 offsets[] = {{s, -s}, {-s, -s}, {s, s}, {-s, s}, {-s, 0}, {s, 0}, {0, -s}, {0, s}};
        for (const auto& o : offsets) ApplyShadow(d, vertexCount, indexCounts, o.x, o.y, strokeColor);
    }
    if (ShadowEnabled()) ApplyShadow(d, vertexCount, indexCounts, shadow.x, -shadow.y, shadowColor);
}

void UIShadowModifier::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "shadow", &UIShadowModifier::shadow);
    registry.RegisterField(className, "stroke", &UIShadowModifier::stroke);
    registry.RegisterField(className, "strokeColor", &UIShadowModifier::strokeColor);
    registry.RegisterField(className, "shadowColor", &UIShadowModifier::shadowColor);
}

}  // namespace OmbrelUI
