// The picker's snap positions, its snapping after a release and the index under its centre.
#include "ui/toolkit/panels/UIPickerPanel.h"

#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

#include <algorithm>
#include <cmath>

namespace OmbrelUI {

namespace {
// Turns a horizontal scroll offset into an index and, once the strip is slow enough, eases it onto
// that index's resting offset. ScrollLogic does this after the base class has moved the strip,
// with snapOffsetTarget holding the destination between frames. Presses and SetSnapIndex change
// that destination. Cells are added between BeginAdding and EndAdding.
constexpr float kSnapBelowSpeed = 10.0f;
// A fraction of the panel's width: at 300 wide, the strip lands once it is within 6 units.
constexpr float kLandingFraction = 0.02f;
}  // namespace

void UIPickerPanel::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UIScrollablePanel::DescribeFields(registry, className);
    registry.RegisterField(className, "snapSpeed", &UIPickerPanel::snapSpeed);
    registry.RegisterField(className, "snapSize", &UIPickerPanel::snapSize);
    registry.RegisterField(className, "cellZPosition", &UIPickerPanel::cellZPosition);
    registry.RegisterField(className, "paddingAmount", &UIPickerPanel::paddingAmount);
}

int UIPickerPanel::PositionCount() const {
    // Without a snap width there is nothing to divide by: one position.
    if (snapSize <= 0) return 1;
    // A width of 350 with a snapSize of 100 gives 4 positions, and 250 gives 2. Empty content
    // still counts as one, which keeps Clamp's range valid.
    return std::max(1, static_cast<int>(std::nearbyint(TotalContentSize().x / snapSize)));
}

int UIPickerPanel::Clamp(int index) const { return std::clamp(std::max(index, 0), 0, PositionCount() - 1); }

engine::Rect UIPickerPanel::GetOffsetBoundaries() const { return {snapSize / 2, 0, snapSize, 0}; }

void UIPickerPanel::UpdateSnapIndex() {
    if (scrollAxis != ScrollAxis::Horizontal || snapSize <= 0) return;
    // Reverses IndexToOffset: with a snapSize of 100, an offset of -250 gives index 2. Offsets
    // beyond the strip clamp to an end index.
    currentSnapIndex = Clamp(static_cast<int>(std::floor(-actualScrollOffset().x / snapSize)));
}

void UIPickerPanel::ScrollLogic(engine::Vector2& offset, std::optional<float> verticalEdge, std::optional<float> horizontalEdge) {
    // Compared at the end, so a frame raises at most one event, after the offset has been worked
    // out.
    const int before = currentSnapIndex;
    UIScrollablePanel::ScrollLogic(offset, verticalEdge, horizontalEdge);
    UpdateSnapIndex();
    if (std::fabs(speed.x) < kSnapBelowSpeed) {
        if (dragging) {
            // Keeps the destination current during a slow drag, so a release at rest still has a
            // cell to snap to.
            snapOffsetTarget = IndexToOffset();
        } else if (snapSize > 0) {
            // A coasting strip takes the cell under its centre. At speed 0 the destination stays
            // fixed, which lets SetSnapIndex send the strip past other cells.
            if (speed.x != 0) snapOffsetTarget = IndexToOffset();
            if (scrollAxis == ScrollAxis::Horizontal) {
                speed.x = 0;
                // With 100 to go, a snapSpeed of 20 and a frame of 0.02 s, the strip moves 40.
                if (std::fabs(snapOffsetTarget - offset.x) > Size().x * kLandingFraction)
                    offset.x += (snapOffsetTarget - offset.x) * engine::Time::deltaTime() * static_cast<float>(snapSpeed);
                else
                    offset.x = snapOffsetTarget;
            }
        }
    }
    if (currentSnapIndex != before) indexChanged.Invoke(currentSnapIndex);
}

void UIPickerPanel::OnPressed(bool pressed) {
    // Must run before the base method, which clears the speed when no drag is under way.
    if (pressed && speed.magnitude() > 0.01f) {
        UpdateSnapIndex();
        snapOffsetTarget = IndexToOffset();
    }
    UIScrollablePanel::OnPressed(pressed);
}

void UIPickerPanel::SetSnapIndex(int newIndex, bool animation) {
    currentSnapIndex = Clamp(newIndex);
    // Taken from the requested index before UpdateSnapIndex replaces it with the one under the
    // centre.
    snapOffsetTarget = IndexToOffset();
    if (!animation) {
        SetActualScrollOffset({snapOffsetTarget, actualScrollOffset().y});
        UpdateCellVisibility(false);
    } else {
        // The snapping reports each index the centre passes, from the one under it now.
        UpdateSnapIndex();
    }
}

void UIPickerPanel::BeginAdding() {
    DestroyAllContent();
    elapsed = engine::Vector3{};
}

void UIPickerPanel::AddToContent(UIElement* element) {
    const engine::Vector2 size = element->Size();
    element->transform()->SetParent(ScrollRoot(), false);
    element->SetSizeFlags(UIAutoSizing::LeftAnchor | UIAutoSizing::RightAnchor);
    element->gameObject()->SetLayerRecursively(gameObject()->layer());
    element->transform()->SetLocalPosition({size.x / 2 + elapsed.x, size.y / 2 + elapsed.y, cellZPosition + elapsed.z});
    element->SetSizeAndDoLayout({size.x, Size().y});
    elapsed.x += size.x + paddingAmount;
}

void UIPickerPanel::EndAdding() {
    // Comes before the scroll, whose target and limits depend on the measured size.
    CalculateContentSize();
    SetScrollInternal(startFromTop ? TotalContentSize() * -1.0f : engine::Vector2{}, false);
}

}  // namespace OmbrelUI
