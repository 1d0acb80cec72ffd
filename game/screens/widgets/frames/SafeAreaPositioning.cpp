// Moving elements clear of the screen's insets.
#include "game/screens/widgets/frames/SafeAreaPositioning.h"

#include "engine/device/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/safearea/SafeArea.h"
#include "ui/toolkit/elements/UIElement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace widgets {

namespace {
// Decides whether the safe area really differs from the screen, and shifts an element by the inset
// if it does. HasSafeArea compares sizes with a tolerance relative to the larger value: for 1920
// it is about 0.002, so a difference of one pixel counts. HandleSafeAreaPositioning then uses
// either the fixed offset or one computed from the inset. ToggleBySafeArea does not take part in
// this check and sets its pivots the same way at each enabling.
bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}
}  // namespace

void SafeAreaPositioning::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "addedSafeAreaPosition", &SafeAreaPositioning::addedSafeAreaPosition);
    registry.RegisterField(className, "topSafeArea", &SafeAreaPositioning::topSafeArea);
}

bool SafeAreaPositioning::HasSafeArea() {
    const engine::Rect screen(0.0f, 0.0f, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    const engine::Rect safe = OmbrelUI::SafeArea::GetSafeArea();
    return !Approximately(screen.height, safe.height) || !Approximately(screen.width, safe.width);
}

void SafeAreaPositioning::HandleSafeAreaPositioning() {
    if (!HasSafeArea()) return;
    engine::Vector3 position = transform()->localPosition();
    if (addedSafeAreaPosition.x == 0.0f && addedSafeAreaPosition.y == 0.0f) {
        const OmbrelUI::UIElement* element = GetComponent<OmbrelUI::UIElement>();
        const float h = element ? element->Size().y : 0.0f;
        const float screenHeight = static_cast<float>(engine::Screen::height());
        // Guards the divisions below; the element stays where it is.
        if (screenHeight <= 0.0f) return;
        const engine::Rect safe = OmbrelUI::SafeArea::GetSafeArea();
        // Converts the inset from screen pixels to the element's units. With a height of 100, a
        // screen of 2000 and a safe area at y 60 that is 1800 high, the top inset is 2000 - 1800 -
        // 60 = 140 and the element drops by 7; with topSafeArea cleared it rises by 100 / 2000 ×
        // 60 = 3.
        if (topSafeArea) position.y -= h / screenHeight * (screenHeight - safe.height - safe.y);
        else position.y += h / screenHeight * safe.y;
    } else {
        position.x += addedSafeAreaPosition.x;
        position.y += addedSafeAreaPosition.y;
    }
    transform()->SetLocalPosition(position);
}

void ToggleBySafeArea::OnEnable() {
    if (hasSafeAreaPivot) hasSafeAreaPivot->SetActive(false);
    if (noSafeAreaPivot) noSafeAreaPivot->SetActive(true);
}

}  // namespace widgets
