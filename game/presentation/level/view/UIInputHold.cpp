#include "game/presentation/level/view/UIInputHold.h"

#include "ui/toolkit/elements/UICamera.h"

#include <utility>

namespace gameview {

void UIInputHold::Disable() {
    if (held_) return;
    held_ = true;
    OmbrelUI::UICamera::DisableInput();
}

void UIInputHold::Enable() {
    if (!held_) return;
    held_ = false;
    OmbrelUI::UICamera::EnableInput();
}

Fibers::OnExit UIInputHold::GiveBackOnExit(std::shared_ptr<UIInputHold> hold) {
    return Fibers::OnExit([hold = std::move(hold)] { hold->Enable(); });
}

}  // namespace gameview
