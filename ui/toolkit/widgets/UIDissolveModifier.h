// UIDissolveModifier: fades a widget away from its left edge as a sweep line moves right.
#pragma once

#include "ui/toolkit/widgets/UIWidgetModifier.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

// The sweep line lies at `progress` times the geometry's width from the element's left edge:
// vertices left of it are transparent, those more than `dissolveWidth` right of it keep their
// alpha. A `dissolveWidth` of 0 makes a hard edge.
class UIDissolveModifier : public UIWidgetModifier {
public:
    static constexpr std::string_view ClassName = "UIDissolveModifier";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float Progress() const { return progress; }
    void SetProgress(float value);
    float DissolveWidth() const { return dissolveWidth; }
    void SetDissolveWidth(float value);
    void Modify(MeshData& meshData) override;

    float progress = 0.0f;
    float dissolveWidth = 0.1f;
};

}  // namespace OmbrelUI
