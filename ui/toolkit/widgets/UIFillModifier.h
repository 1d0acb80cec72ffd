// UIFillModifier: clips a widget to a share of its width and height, for progress bars.
#pragma once

#include "ui/toolkit/widgets/UIWidgetModifier.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

// Shows the widget from the left up to `fillAmount` of its width and from the bottom up to
// `fillAmountVertical` of its height. Works quad by quad (corners top-right, bottom-right,
// bottom-left, top-left), cutting the texture rather than squeezing it; a quad wholly outside the
// cut collapses onto its top-left corner with alpha 0.
class UIFillModifier : public UIWidgetModifier {
public:
    static constexpr std::string_view ClassName = "UIFillModifier";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    float FillAmountVertical() const { return fillAmountVertical; }
    void SetFillAmountVertical(float value);
    void Modify(MeshData& meshData) override;

    float fillAmount = 1.0f;
    float fillAmountVertical = 1.0f;
};

}  // namespace OmbrelUI
