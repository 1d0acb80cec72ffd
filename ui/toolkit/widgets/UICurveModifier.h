// UICurveModifier: bends a widget along half a sine wave.
#pragma once

#include "ui/toolkit/widgets/UIWidgetModifier.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

// Lifts the middle of the arc by `height` (a negative height bends down); the arc spans the
// geometry, or `width` centred on it when set. Geometry of no width is left as it is.
class UICurveModifier : public UIWidgetModifier {
public:
    static constexpr std::string_view ClassName = "UICurveModifier";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    static constexpr float kMinWidth = 1e-5f;

    float Height() const { return height; }
    void SetHeight(float value);
    float Width() const { return width; }
    void SetWidth(float value);
    void Modify(MeshData& meshData) override;

    float height = 0.0f;
    float width = 0.0f;
};

}  // namespace OmbrelUI
