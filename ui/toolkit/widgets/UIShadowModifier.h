// UIShadowModifier: adds an outline of eight offset copies and a drop shadow below a widget.
#pragma once

#include "ui/toolkit/widgets/UIWidgetModifier.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

// Copies are drawn before the widget (the shadow first), so the widget stays on top. A copy's
// alpha is its colour's alpha squared times the source's. A widget whose fill adds no triangles
// of its own gets its quads' triangles first, so that the copies can be ordered below it.
class UIShadowModifier : public UIWidgetModifier {
public:
    static constexpr std::string_view ClassName = "UIShadowModifier";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Vector2 Shadow() const { return shadow; }
    void SetShadow(engine::Vector2 value);
    float Stroke() const { return stroke; }
    void SetStroke(float value);
    engine::Color StrokeColor() const { return strokeColor; }
    void SetStrokeColor(engine::Color value);
    engine::Color ShadowColor() const { return shadowColor; }
    void SetShadowColor(engine::Color value);
    bool ShadowEnabled() const { return shadow != engine::Vector2(0.0f, 0.0f); }
    // Unless `stroke` is 0 within the engine's approximate equality.
    bool StrokeEnabled() const;
    void Modify(MeshData& meshData) override;

    // Appends the first `vertexCount` vertices again, moved and recoloured, and puts their
    // triangles in front of each sub-mesh's list.
    static void ApplyShadow(MeshData& meshData, int vertexCount, const std::vector<int>& indexCounts, float x, float y, engine::Color color);

    engine::Vector2 shadow{6.0f, 6.0f};
    float stroke = 6.0f;
    engine::Color strokeColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

private:
    std::vector<int> indexCounts;
};

}  // namespace OmbrelUI
