// Procedural shapes: the rounded rectangle (a rounded border around the element), the two-colour gradient and the PolygonMesh marker.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "ui/toolkit/elements/UIWidget.h"

#include <array>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

// Draws the element's rectangle with a border of `cornerSize` outside it whose corners are fans of
// `cornerSegments` triangles. Writes no colours or uvs: its look is the material's alone.
class UIRoundedRect : public UIWidget {
public:
    static constexpr std::string_view ClassName = "UIRoundedRect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    static constexpr std::array<int, 30> coreIndicies = {0, 2, 4, 0, 4, 3, 3, 5, 7, 3, 7, 6, 6, 8, 10, 6, 10, 9, 9, 11, 1, 9, 1, 0, 0, 3, 6, 0, 6, 9};

    std::shared_ptr<engine::Material> material;
    float cornerSize = 0.0f;
    int cornerSegments = 1;

    std::shared_ptr<engine::Material> GetMaterial() override { return material; }
    // Turns the vector clockwise by a quarter turn `count` times.
    static engine::Vector2 Rotate(engine::Vector2 v, int count);

protected:
    void OnFill(MeshData& meshData) override;
};

enum class GradientDirection { Vertical = 0, Horizontal = 1 };

// Recolours its widget's vertices after every fill: color1 on the left or at the top.
class UIGradient : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "UIGradient";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Color Color1() const { return color1; }
    void SetColor1(engine::Color c);
    engine::Color Color2() const { return color2; }
    void SetColor2(engine::Color c);
    GradientDirection Direction() const { return direction; }
    void SetDirection(GradientDirection d);
    // (0, 0) for both without a vertex.
    static void GetMinMax(const std::vector<engine::Vector3>& verts, engine::Vector2& min, engine::Vector2& max);

    engine::Color color1 = engine::Color::white();
    engine::Color color2 = engine::Color::white();
    GradientDirection direction = GradientDirection::Vertical;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply(MeshData& meshData) const;
    void MarkWidget();
    engine::Ref<UIWidget> widget;
    engine::Subscription subscription;
};

// Marks an object whose mesh is made elsewhere; add a MeshFilter and a MeshRenderer with it.
class PolygonMesh : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "PolygonMesh";
};

}  // namespace OmbrelUI
