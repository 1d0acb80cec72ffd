// The curve modifier's bend.
#include "ui/toolkit/widgets/UICurveModifier.h"

#include "engine/scene/ComponentRegistry.h"

#include <cmath>

namespace OmbrelUI {

void UICurveModifier::SetHeight(float value) {
    height = value;
    MarkAsChanged();
}

void UICurveModifier::SetWidth(float value) {
    width = value;
    MarkAsChanged();
}

void UICurveModifier::Modify(MeshData& meshData) {
    engine::Vector2 min, max;
    GetMinMax(meshData.verts, min, max);
    float a = min.x, b = max.x;
    if (width > kMinWidth) {
        a = (min.x + max.x) / 2.0f - width / 2.0f;
        b = a + width;
    }
    // An arc of no width has no shape; dividing by it would write NaN vertices.
    if (b - a == 0.0f) return;
    for (auto& v : meshData.verts) {
        v.y += std::sin((v.x - a) / (b - a) * engine::Mathf::PI) * height;
        v.z = 0.0f;
    }
}

void UICurveModifier::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "height", &UICurveModifier::height);
    registry.RegisterField(className, "width", &UICurveModifier::width);
}

}  // namespace OmbrelUI
