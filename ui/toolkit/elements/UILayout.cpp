// Child queries and the placement arithmetic of each layout.
#include "ui/toolkit/elements/UILayout.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UIUtility.h"

#include <algorithm>
#include <cmath>

namespace OmbrelUI {

using engine::Vector2;
using engine::Vector3;

std::vector<UIElement*> UILayout::GetChildElements(QueryFlags flags) const {
    std::vector<UIElement*> out;
    for (engine::Transform* child : transform()->children()) {
        engine::GameObject* go = child->gameObject();
        // This tests activity in the whole hierarchy, so under an inactive parent the query finds
        // no children.
        if (HasFlag(flags, QueryFlags::NoDisabled) && !go->activeInHierarchy()) continue;
        if (UIElement* element = go->GetComponent<UIElement>()) out.push_back(element);
    }
    if (HasFlag(flags, QueryFlags::SortByName))
        std::stable_sort(out.begin(), out.end(), [](UIElement* a, UIElement* b) { return a->gameObject()->name() < b->gameObject()->name(); });
    return out;
}

Vector2 UILayout::OwnSize() const {
    UIElement* element = gameObject()->GetComponent<UIElement>();
    // Without an element on the same object, layouts work with a size of zero.
    return element ? element->Size() : Vector2::zero();
}

namespace {
void MoveBy(UIElement* element, Vector2 delta) { element->SetLocalPosition(element->LocalPosition() + delta); }
}  // namespace

void UIFlowLayout::Layout() {
    auto children = GetChildElements(QueryFlags::SortByName | QueryFlags::NoDisabled);
    if (children.empty()) return;
    const Vector2 size = OwnSize();
    const float W = size.x, H = size.y;
    // The padding insets the row's left start only; the first row begins at the top edge itself.
    const float x0 = padding.x - W / 2;
    Vector2 cursor{x0, H / 2};
    float R = 0.0f;
    std::size_t rowStart = 0;

    auto finishRow = [&](std::size_t end) {
        for (std::size_t k = rowStart; k < end; ++k) {
            Vector2 delta;
            // The cursor stands one padding past the last child, which balances the padding at the
            // left. With width 200, padding 10 and two children of 50, it ends at 30, so both move
            // by 35 and their centres come to -30 and 30.
            if (center) delta.x += (W / 2 - cursor.x) / 2;
            // Children are placed with their tops aligned. This shift cancels each one's height,
            // so the first row is centred on the element's middle and later rows keep their
            // distance below it.
            if (centerY) delta.y += -(H - R) / 2 + (children[k]->Size().y - R) / 2;
            MoveBy(children[k], delta);
        }
        rowStart = end;
    };

    std::size_t i = 0;
    // A wrap uses up a step without placing a child, so the limit counts wraps as well as
    // children.
    for (int steps = 0; i < children.size() && steps < kMaxSteps; ++steps) {
        Vector2 c = children[i]->Size();
        // At the start of a row the child is placed even if it is too wide. Without that test it
        // would wrap again and again and never be placed.
        if (cursor.x != x0 && cursor.x + c.x > W / 2) {
            finishRow(i);
            cursor = {x0, cursor.y - (R + padding.y)};
            continue;
        }
        children[i]->SetLocalPosition({cursor.x + c.x / 2, cursor.y - c.y / 2});
        R = std::max(R, c.y);
        cursor.x += c.x + padding.x;
        ++i;
    }
    // The last row meets no overflow to close it. Ending at `i` leaves out children that the step
    // limit kept from being placed.
    finishRow(i);
}

void UIAdvancedFlowLayout::Layout() {
    auto children = GetChildElements(QueryFlags::NoDisabled);
    if (children.empty()) return;
    const Vector2 size = OwnSize();
    const float W = size.x, H = size.y;
    const float left = LayoutPadding.x - W / 2, right = W / 2 - LayoutPadding.x;
    const float top = H / 2 - LayoutPadding.y, bottom = LayoutPadding.y - H / 2;
    const bool leftward = HorizontalAlignment == HorizontalFlowAlignment::Right;
    const bool upward = VerticalAlignment == VerticalFlowAlignment::Bottom;
    // Right alignment fills from the right edge leftwards, so the first child of a row is its
    // rightmost.
    const float startX = leftward ? right : left;
    const float rowDirection = upward ? 1.0f : -1.0f;
    Vector2 cursor{startX, upward ? bottom : top};

    std::vector<UIElement*> row;
    float rowWidth = 0.0f, rowHeight = 0.0f, contentHeight = 0.0f;

    auto place = [&](UIElement* child, Vector2 c) {
        // The cursor marks the corner where the child begins, so half its size is added in the
        // direction of flow to get its centre.
        child->SetLocalPosition({cursor.x + (leftward ? -c.x / 2 : c.x / 2), cursor.y + (upward ? c.y / 2 : -c.y / 2)});
    };
    auto centreRow = [&] {
        if (HorizontalAlignment != HorizontalFlowAlignment::Center) return;
        // The row width includes a spacing after its last child, which is taken off here. With
        // width 200, padding 10, spacing 10 and two children of 50, the row counts 120 and the
        // shift is (180 - 110) / 2 = 35.
        float shift = ((W - 2 * LayoutPadding.x) - (rowWidth - HorizontalSpacing)) / 2;
        for (UIElement* child : row) MoveBy(child, {shift, 0.0f});
    };
    auto nextRow = [&](float height) {
        cursor = {startX, cursor.y + rowDirection * (height + VertialSpacing)};
        contentHeight += height + VertialSpacing;
    };

    for (UIElement* child : children) {
        Vector2 c = child->Size();
        // At the start of a row, a child wider than the whole element gets a row to itself. It
        // never enters `row`, so horizontal centring does not move it.
        if (rowWidth == 0.0f && c.x > W) {
            place(child, c);
            nextRow(c.y);
            continue;
        }
        // A child that ends exactly on the padded edge still fits.
        bool overflow = leftward ? cursor.x - c.x < left : cursor.x + c.x > right;
        if (overflow) {
            // Centring reads the finished row and its width, so both are cleared only afterwards.
            centreRow();
            nextRow(rowHeight);
            row.clear();
            rowWidth = rowHeight = 0.0f;
        }
        place(child, c);
        row.push_back(child);
        rowWidth += c.x + HorizontalSpacing;
        cursor.x += (leftward ? -1.0f : 1.0f) * (c.x + HorizontalSpacing);
        rowHeight = std::max(rowHeight, c.y);
    }
    centreRow();
    // The last row adds its height without a spacing, since no nextRow follows it.
    contentHeight += rowHeight;
    if (VerticalAlignment == VerticalFlowAlignment::Center) {
        // Centred content was stacked from the top, so it moves down by half the free height: with
        // height 300, padding 10 and content of 180, by 50. Content taller than the space gives a
        // negative value and moves up.
        float down = ((H - 2 * LayoutPadding.y) - contentHeight) / 2;
        for (UIElement* child : children) MoveBy(child, {0.0f, -down});
    }
}

void UIGridLayout::Layout() {
    auto children = GetChildElements(QueryFlags::SortByName | QueryFlags::NoDisabled);
    const Vector2 size = OwnSize();
    const float W = size.x, H = size.y;
    // The corrected count is written back to the field. At least one column is needed, because the
    // count divides below.
    numColums = std::max(1, numColums);
    const int columns = numColums;
    const int count = static_cast<int>(children.size());
    // Rounds up, so seven children in three columns take three rows. An empty grid still counts
    // one row, which keeps the cell height from dividing by zero.
    const int rows = std::max(1, (count + columns - 1) / columns);

    float gridWidth = W, gridHeight = H;
    if (centerCells) {
        float cellWidth = maxElementSize.x > 0.0f ? maxElementSize.x : H / rows;
        float cellHeight = maxElementSize.y > 0.0f ? maxElementSize.y : W / columns;
        // The grid shrinks around its cells but never exceeds the element. With width 300, a
        // maximum of 50, three columns and padding 10, it is 170 wide. The padding is shared among
        // the cells, each about 56.7 wide.
        gridWidth = std::min(W, cellWidth * columns + centerCellsPadding * (columns - 1));
        gridHeight = std::min(H, cellHeight * rows + centerCellsPadding * (rows - 1));
    }
    const Vector2 cell{gridWidth / columns, gridHeight / rows};
    auto cells = UIUtility::GetRectsForGridLayout(Vector3::zero(), cell, rows, columns, true);
    const int cellCount = static_cast<int>(cells.size());

    for (int k = 0; k < count && k < cellCount; ++k) {
        UIElement* child = children[static_cast<std::size_t>(k)];
        Vector2 childSize = cell;
        // The maximum applies only where it fits in the cell; otherwise the child takes the cell's
        // extent on that axis.
        if (maxElementSize.x > 0.0f && maxElementSize.x <= cell.x) childSize.x = maxElementSize.x;
        if (maxElementSize.y > 0.0f && maxElementSize.y <= cell.y) childSize.y = maxElementSize.y;
        child->SetSize(childSize);
        Vector2 position;
        if (rightAlign) {
            // Cells are taken from the end of the list, so the first child gets the last one.
            position = cells[static_cast<std::size_t>(cellCount - 1 - k)].center();
        } else {
            position = cells[static_cast<std::size_t>(k)].center();
            // Shifts the last row by half its empty cells. Seven children in three columns leave
            // two empty, so the seventh moves one cell width, from the first column to the middle.
            if (centerAlign && k >= (rows - 1) * columns) position.x += cell.x * (columns * rows - count) / 2.0f;
        }
        child->SetLocalPosition(position);
    }
}

void UIVerticalLayout::Layout() {
    auto children = GetChildElements(QueryFlags::SortByName | QueryFlags::NoDisabled);
    if (children.empty()) return;
    const Vector2 size = OwnSize();
    const float W = size.x, H = size.y;
    float y = 0.0f;
    std::size_t stacked = 0;
    for (; stacked < children.size() && stacked < static_cast<std::size_t>(kMaxChildren); ++stacked) {
        UIElement* child = children[stacked];
        // Spacing goes between children only, so the final `y` is the exact height of the stack.
        if (stacked > 0) y += spacing;
        float h = child->Size().y;
        child->SetLocalPosition({0.0f, H / 2 - y - h / 2});
        y += h;
    }
    const float C = y;
    // The stack begins at the top edge and is then moved as a block. With height 300 and content
    // of 100, the offset is 0 for Top, -100 for Center and -200 for Bottom.
    float offset = alignment == VAlignment::Top ? 0.0f : (alignment == VAlignment::Center ? (C - H) / 2 : C - H);
    for (UIElement* child : children) {
        MoveBy(child, {0.0f, offset});
        // Each child is stretched to the full width and keeps its height, so the stacking above
        // stays valid. Its own children are laid out in the same frame.
        child->SetSizeAndDoLayout({W, child->Size().y});
    }
}

void UIAspectLayout::Layout() {
    const Vector2 size = OwnSize();
    for (UIElement* child : GetChildElements(QueryFlags::None)) {
        Vector2 c = child->Size();
        // The proportions come from the child's current size. A child with no height passes 0,
        // which avoids a division by zero.
        float aspect = c.y != 0.0f ? c.x / c.y : 0.0f;
        child->SetSize(UIUtility::CorrectSizeToAspect(size, aspect, correction));
        child->SetLocalPosition(Vector2::zero());
    }
}

void UIContentFitter::Layout() {
    struct ChildElement {
        UIElement* Element;
        Vector3 OriginalPosition;
    };
    std::vector<ChildElement> children;
    // World positions are recorded before this object moves, because its children move with it.
    // The last loop puts them back.
    for (UIElement* child : GetChildElements(QueryFlags::None)) children.push_back({child, child->transform()->position()});

    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vector3 p = children[i].OriginalPosition;
        Vector2 s = children[i].Element->Size();
        float l = p.x - s.x / 2, r = p.x + s.x / 2, b = p.y - s.y / 2, t = p.y + s.y / 2;
        // The first child sets the box, so the world origin is not counted as content.
        if (i == 0) {
            left = l, right = r, bottom = b, top = t;
        } else {
            left = std::min(left, l), right = std::max(right, r), bottom = std::min(bottom, b), top = std::max(top, t);
        }
    }
    // No layout is requested: this already runs inside the element's own layout, and a request
    // would make it run again on a later pass.
    if (UIElement* own = gameObject()->GetComponent<UIElement>()) own->SetNewSize({right - left, top - bottom}, false);
    Vector3 world = transform()->position();
    transform()->SetPosition({(left + right) / 2, (bottom + top) / 2, world.z});
    for (auto& child : children) child.Element->transform()->SetPosition(child.OriginalPosition);
}

// The strings are the registered names and stand apart from the members, so renaming a member does
// not rename its field.
void UIFlowLayout::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "center", &UIFlowLayout::center);
    registry.RegisterField(className, "centerY", &UIFlowLayout::centerY);
    registry.RegisterField(className, "padding", &UIFlowLayout::padding);
}

void UIAdvancedFlowLayout::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "HorizontalAlignment", &UIAdvancedFlowLayout::HorizontalAlignment);
    registry.RegisterField(className, "VerticalAlignment", &UIAdvancedFlowLayout::VerticalAlignment);
    registry.RegisterField(className, "HorizontalSpacing", &UIAdvancedFlowLayout::HorizontalSpacing);
    registry.RegisterField(className, "VertialSpacing", &UIAdvancedFlowLayout::VertialSpacing);
    registry.RegisterField(className, "LayoutPadding", &UIAdvancedFlowLayout::LayoutPadding);
}

void UIGridLayout::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Registered without a range check; Layout raises a value below 1 when it runs.
    registry.RegisterField(className, "numColums", &UIGridLayout::numColums);
    registry.RegisterField(className, "maxElementSize", &UIGridLayout::maxElementSize);
    registry.RegisterField(className, "rightAlign", &UIGridLayout::rightAlign);
    registry.RegisterField(className, "centerAlign", &UIGridLayout::centerAlign);
    registry.RegisterField(className, "centerCells", &UIGridLayout::centerCells);
    registry.RegisterField(className, "centerCellsPadding", &UIGridLayout::centerCellsPadding);
}

void UIVerticalLayout::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "alignment", &UIVerticalLayout::alignment);
    registry.RegisterField(className, "spacing", &UIVerticalLayout::spacing);
}

void UIAspectLayout::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "correction", &UIAspectLayout::correction);
}

}  // namespace OmbrelUI
