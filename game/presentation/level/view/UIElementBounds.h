// The board's enclosing rectangle as a toolkit element: the game view's "BoardPortraitBounds".
#pragma once

#include "engine/scene/Object.h"
#include "game/board/setup/IGameBoardView.h"
#include "ui/toolkit/elements/UIElement.h"

namespace gameview {

// Lifetime: owned by the game view, whose template holds the element; an element destroyed
// before it reads as a zero rectangle at the origin, and its transform as the fallback's.
class UIElementBounds final : public board::IEnclosingElement {
public:
    UIElementBounds(OmbrelUI::UIElement& element, engine::Transform& fallback) : element_(&element), fallback_(&fallback) {}

    engine::Transform& ElementTransform() override;
    engine::Vector2 Size() const override;
    engine::Rect GetRectInWorldPos() const override;
    OmbrelUI::UIElement* Element() const { return element_.Get(); }

private:
    engine::Ref<OmbrelUI::UIElement> element_;
    engine::Ref<engine::Transform> fallback_;
};

}  // namespace gameview
