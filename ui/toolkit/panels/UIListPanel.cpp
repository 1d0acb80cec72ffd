// Placing cells in the plain and the variable-height lists.
#include "ui/toolkit/panels/UIListPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

namespace OmbrelUI {

namespace {
// Parents new cells to the panel's scroll root and places them at a running insertion point,
// elapsed, which AddToContent then advances. Both lists rely on BeginAdding to reset that point
// and on EndAdding to measure the result and set the scroll.
void Adopt(UIScrollablePanel& panel, UIElement* element) {
    element->transform()->SetParent(panel.ScrollRoot(), false);
    element->SetSizeFlags(UIAutoSizing::LeftAnchor | UIAutoSizing::RightAnchor);
    element->gameObject()->SetLayerRecursively(panel.gameObject()->layer());
}
}  // namespace

void UIListPanel::AddToContent(UIElement* element) {
    const engine::Vector2 size = element->Size();
    Adopt(*this, element);
    element->transform()->SetLocalPosition({size.x / 2 + elapsed.x, size.y / 2 + elapsed.y, cellZPosition + elapsed.z});
    if (scrollAxis == ScrollAxis::Horizontal) {
        element->SetSizeAndDoLayout({size.x, Size().y});
        elapsed.x += size.x + paddingAmount;
    } else {
        element->SetSizeAndDoLayout({Size().x, size.y});
        // With startFromTop, heights of 40 and a padding of 10, the first cell sits at y 20 and
        // the second at -30; EndAdding later lifts the content to start at zero.
        elapsed.y += (startFromTop ? -1.0f : 1.0f) * (size.y + paddingAmount);
    }
}

void UIVerticalListVariableHeightItems::AddToContent(UIElement* element, bool doLayout) {
    Adopt(*this, element);
    if (doLayout) element->SetSizeAndDoLayout({Size().x, element->Size().y});
    const engine::Vector2 size = element->Size();
    const float y = startFromTop ? elapsed.y - size.y / 2 : elapsed.y + size.y / 2;
    element->transform()->SetLocalPosition({size.x / 2, y, cellZPosition});
    // From the top, with heights 40 and 60 and a padding of 10, the centres are -20 and -80.
    const float next = startFromTop ? y - (paddingAmount + size.y / 2) : y + (paddingAmount + size.y / 2);
    elapsed = {size.x / 2, next, cellZPosition};
}

}  // namespace OmbrelUI
