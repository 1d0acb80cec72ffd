// UIGridPanel: rows and columns of equal cells; a vertical panel fills each row left to right,
// others fill each column before the next.
#pragma once

#include "ui/toolkit/panels/UIListPanelBase.h"

#include <vector>

namespace OmbrelUI {

class UIGridPanel : public UIListPanelBase {
public:
    static constexpr std::string_view ClassName = "UIGridPanel";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // At least 1; a smaller value is taken as 1, with an error logged.
    int showNumColumns = 1;
    // Rows in view; 0 makes the cell height follow the first item's aspect ratio. A non-vertical
    // grid needs at least 1 (a smaller value is taken as 1, with an error logged).
    int showNumRows = 0;
    float paddingX = 0.0f;
    float paddingY = 0.0f;
    std::vector<UIElement*> items;

    void AddToContent(UIElement* element) override { items.push_back(element); }
    void AddToContent(const std::vector<UIElement*>& elements) { items.insert(items.end(), elements.begin(), elements.end()); }
    void ArrangeItems();
    void DestroyAllContent() override;
};

}  // namespace OmbrelUI
