/*
 * Pairs UICamera's input disables with enables: UIInputHold owes at most one, kept as a flag,
 * while UICameraInput counts several.
 */
#include "game/presentation/level/view/UIInputHold.h"

#include "ui/toolkit/elements/camera/UICamera.h"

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

void UICameraInput::Push() {
    ++held_;
    OmbrelUI::UICamera::DisableInput();
}

void UICameraInput::Pop() {
    if (held_ == 0) return;
    --held_;
    OmbrelUI::UICamera::EnableInput();
}

void UICameraInput::GiveBackAll() {
    while (held_ > 0) Pop();
}

// The handler may run after the routine has already called Enable; the cleared flag then makes it
// a no-op.
Fibers::OnExit UIInputHold::GiveBackOnExit(std::shared_ptr<UIInputHold> hold) {
    return Fibers::OnExit([hold = std::move(hold)] { hold->Enable(); });
}

}  // namespace gameview
