// UISizeModifier: sizes another element to the extent of a widget's geometry plus a margin.
#pragma once

#include "ui/toolkit/widgets/UIWidgetModifier.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {
class UIElement;
}

namespace VantrelModules::OmbrelUi::Modifiers {

// Applied at once (SetSizeAndDoLayout) at every fill; the widget's own geometry is not changed.
// Neither setting refills the widget: they take effect at its next fill.
class UISizeModifier : public ::OmbrelUI::UIWidgetModifier {
public:
    static constexpr std::string_view ClassName = "UISizeModifier";
    // "targetToScale" is a path from this object ("../Frame", "Label").
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    ::OmbrelUI::UIElement* TargetToScale() const { return targetToScale.Get(); }
    void SetTargetToScale(::OmbrelUI::UIElement* element) { targetToScale = element; }
    engine::Vector2 SizeModifier() const { return sizeModifier; }
    void SetSizeModifier(engine::Vector2 value) { sizeModifier = value; }
    void Modify(::OmbrelUI::MeshData& meshData) override;

    engine::Ref<::OmbrelUI::UIElement> targetToScale;
    engine::Vector2 sizeModifier{0.0f, 0.0f};

protected:
    void Awake() override;

private:
    std::string targetPath;
};

}  // namespace VantrelModules::OmbrelUi::Modifiers
