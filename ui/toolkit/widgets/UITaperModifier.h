// UITaperModifier: narrows a widget towards its bottom edge.
#pragma once

#include "ui/toolkit/widgets/UIWidgetModifier.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

// The top edge stays; the bottom narrows by `height` of the width (1 brings it to a point); a
// vertex never crosses the centre. Geometry of no height is left as it is.
class UITaperModifier : public UIWidgetModifier {
public:
    static constexpr std::string_view ClassName = "UITaperModifier";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float Height() const { return height; }
    void SetHeight(float value);
    void Modify(MeshData& meshData) override { Taper(meshData.verts, height); }
    // The taper of `amount`, shared with the tapered sprite.
    static void Taper(std::vector<engine::Vector3>& verts, float amount);

    float height = 0.0f;
};

}  // namespace OmbrelUI
