/*
 * Answers the board's bounds queries from a toolkit element, looking its handle up on each call so
 * that a destroyed element yields the fallback or zeros.
 */
#include "game/presentation/level/view/UIElementBounds.h"

#include "engine/scene/Transform.h"

namespace gameview {

engine::Transform& UIElementBounds::ElementTransform() {
    if (OmbrelUI::UIElement* element = element_.Get()) return *element->transform();
    // Dereferenced unchecked: the fallback must still be alive whenever the element is gone.
    return *fallback_.Get();
}

engine::Vector2 UIElementBounds::Size() const {
    const OmbrelUI::UIElement* element = element_.Get();
    return element ? element->Size() : engine::Vector2::zero();
}

engine::Rect UIElementBounds::GetRectInWorldPos() const {
    const OmbrelUI::UIElement* element = element_.Get();
    return element ? element->GetRectInWorldPos() : engine::Rect(0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace gameview
