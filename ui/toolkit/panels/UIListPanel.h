// UIListPanel: stacks cells in a vertical (or Both) list of the panel's width, or a horizontal
// list of its height, with `paddingAmount` between them.
#pragma once

#include "ui/toolkit/panels/UIListPanelBase.h"

namespace OmbrelUI {

class UIListPanel : public UIListPanelBase {
public:
    static constexpr std::string_view ClassName = "UIListPanel";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
        UIListPanelBase::DescribeFields(registry, className);
    }
    void AddToContent(UIElement* element) override;
};

// Stacks cells of different heights vertically, each `paddingAmount` below (or above) the last.
class UIVerticalListVariableHeightItems : public UIListPanelBase {
public:
    static constexpr std::string_view ClassName = "UIVerticalListVariableHeightItems";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
        UIListPanelBase::DescribeFields(registry, className);
    }
    void AddToContent(UIElement* element) override { AddToContent(element, true); }
    // Without `doLayout` the cell keeps its size.
    void AddToContent(UIElement* element, bool doLayout);
};

}  // namespace OmbrelUI
