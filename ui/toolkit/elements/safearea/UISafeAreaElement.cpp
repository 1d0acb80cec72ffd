// Placement of a safe-area element in view units.
#include "ui/toolkit/elements/safearea/UISafeAreaElement.h"

#include "engine/scene/Engine.h"
#include "ui/toolkit/elements/IUIViewSizing.h"

namespace OmbrelUI {

// Scales the safe rectangle from pixels to view units and centres the element on it. Both
// rectangles start as the whole screen, and later ones take effect at the next SetNewSize. A call
// made with no view above is kept for OnEnable.
void UISafeAreaElement::Awake() {
    const engine::ScreenState& screen = engine().screen();
    ScreenRect = SafeAreaRect = engine::Rect(0.0f, 0.0f, float(screen.width), float(screen.height));
    UIElement::Awake();
}

void UISafeAreaElement::SetNewSize(engine::Vector2 ignored, bool markForLayout) {
    const IUIViewSizing* view = GetComponentInParent<IUIViewSizing>();
    if (!view) {
        pendingSizeChange = true;
        pendingSizeChangeParams = {ignored, markForLayout};
        return;
    }
    engine::Vector2 v = view->CalculateViewSizeForScreen(ScreenRect.size());
    // A zone without pixels has no scale; nothing sensible can be placed in it.
    if (ScreenRect.width == 0.0f || ScreenRect.height == 0.0f) return;
    engine::Vector2 f{v.x / ScreenRect.width, v.y / ScreenRect.height};
    // With a zone 1000 pixels wide, a view width of 500 and a safe centre 40 pixels to the right,
    // x becomes 20.
    engine::Vector2 offset = SafeAreaRect.center() - ScreenRect.center();
    transform()->SetLocalPosition({f.x * offset.x, f.y * offset.y, 0.0f});
    UIElement::SetNewSize({f.x * SafeAreaRect.width, f.y * SafeAreaRect.height}, markForLayout);
}

void UISafeAreaElement::OnEnable() {
    MarkParentNeedsLayout();
    if (pendingSizeChange) {
        // Cleared first, because SetNewSize sets it again when there is still no view.
        pendingSizeChange = false;
        SetNewSize(pendingSizeChangeParams.Size, pendingSizeChangeParams.MarkForLayout);
    }
}

}  // namespace OmbrelUI
