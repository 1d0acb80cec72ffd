// Arranging the grid's cells in rows and columns.
#include "ui/toolkit/panels/UIGridPanel.h"

#include "engine/console/Debug.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

#include <cmath>

namespace OmbrelUI {

// Lays out a list of elements as equal cells under the scroll root. Adding to the list places
// nothing: ArrangeItems must run afterwards, deriving one cell size from the panel size, counts
// and padding and applying it to each item in list order.
void UIGridPanel::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UIListPanelBase::DescribeFields(registry, className);
    registry.RegisterField(className, "showNumColumns", &UIGridPanel::showNumColumns);
    registry.RegisterField(className, "showNumRows", &UIGridPanel::showNumRows);
    registry.RegisterField(className, "paddingX", &UIGridPanel::paddingX);
    registry.RegisterField(className, "paddingY", &UIGridPanel::paddingY);
}

void UIGridPanel::ArrangeItems() {
    if (items.empty()) return;
    const bool vertical = scrollAxis == ScrollAxis::Vertical;
    // A count below 1 would divide by zero (or take a remainder by it).
    int columns = showNumColumns;
    if (columns < 1) {
        engine::Debug::LogError("UIGridPanel " + gameObject()->name() + ": showNumColumns " + std::to_string(columns) +
                                " is below 1; using 1");
        columns = 1;
    }
    int rows = showNumRows;
    if (!vertical && rows < 1) {
        engine::Debug::LogError("UIGridPanel " + gameObject()->name() + ": showNumRows " + std::to_string(rows) +
                                " is below 1 on a grid that fills columns; using 1");
        rows = 1;
    }
    const engine::Vector2 panel = Size();
    // The gaps between columns are shared out over the cells: width 320, 3 columns and padding 10
    // give 100, as 3 * 100 + 2 * 10 = 320.
    const float cellWidth = panel.x / columns - paddingX * (columns - 1) / columns;
    float cellHeight;
    // Only a vertical grid gets here with 0. The first item's size is read before the loop resizes
    // it: a 200 by 100 item has aspect 2, so a cell 100 wide is 50 high. A zero width or height
    // gives height 0.
    if (rows == 0) {
        const engine::Vector2 first = items.front()->Size();
        const float aspect = first.y == 0 ? 0.0f : first.x / first.y;
        cellHeight = aspect == 0 ? 0.0f : cellWidth / aspect;
    } else {
        cellHeight = panel.y / rows - paddingY * (rows - 1) / rows;
    }
    const float sign = vertical && startFromTop ? -1.0f : 1.0f;
    for (size_t i = 0; i < items.size(); ++i) {
        UIElement* item = items[i];
        item->gameObject()->SetActive(true);
        item->transform()->SetParent(scrollRoot, true);
        item->gameObject()->SetLayerRecursively(gameObject()->layer());
        item->SetSize({cellWidth, cellHeight});
        item->transform()->SetLocalScale({1, 1, 1});
        const int index = static_cast<int>(i);
        // With 3 columns, index 4 lands in row 1, column 1; filling columns with 2 rows, it lands
        // in row 0, column 2.
        const int row = vertical ? index / columns : index % rows;
        const int column = vertical ? index % columns : index / rows;
        // Positions are cell centres: width 100 and padding 10 put column 1 at x = 50 + 100 + 10 =
        // 160.
        item->transform()->SetLocalPosition({cellWidth / 2 + cellWidth * column + column * paddingX,
                                             sign * (cellHeight * row + cellHeight / 2 + paddingY * row), 0.0f});
    }
    CalculateContentSize();
}

void UIGridPanel::DestroyAllContent() {
    UIListPanelBase::DestroyAllContent();
    // The list holds plain pointers, so emptying it keeps a later ArrangeItems from touching old
    // elements.
    items.clear();
}

}  // namespace OmbrelUI
