/*
 * Shows a message box through the view manager and hands out a plain view pointer, which the
 * caller then passes back to wait for the dialog or to close it. The controller keeps no record of
 * open dialogs.
 */
#include "game/boot/dialogs/BasicDialogViewController.h"

#include "game/boot/dialogs/DialogParameters.h"
#include "game/screens/menus/Dialogs.h"
#include "ui/toolkit/views/UIView.h"

#include <stdexcept>

namespace Fablewick::FrameworkImplementation::OmbrelUi {

namespace {

// Watched through a handle: a pooled view can be released and destroyed while the wait runs.
Fibers::Coroutine WaitForClosing(engine::Ref<OmbrelUI::UIView> view, Fibers::EnumeratorResult<std::any> result) {
    while (view && !view->IsClosing()) co_yield nullptr;
    // A view destroyed during the wait leaves the result unset, so the caller must allow for a
    // wait that ends without one.
    if (view) result.Set(view->ClosingResult());
}

}  // namespace

BasicDialogViewController::BasicDialogViewController(std::shared_ptr<OmbrelUI::IUIViewManager> manager) : uiViewManager(std::move(manager)) {
    if (!uiViewManager) throw std::invalid_argument("BasicDialogViewController needs the view manager");
}

OmbrelUI::IUIView* BasicDialogViewController::ShowBasicDialogView(const std::optional<std::string>& header,
                                                                  const std::optional<std::string>& message,
                                                                  const std::optional<std::string>& button0,
                                                                  const std::optional<std::string>& button1) {
    auto state = uiViewManager->ShowView<menus::MessageBoxView>(VantrelModules::FrameworkImplementation::MessageBoxParameters(header, message, button0, button1));
    // Calls View of the base state by its qualified name, which gives the plain interface pointer;
    // no state means nothing was shown.
    return state ? state->UIViewState::View() : nullptr;
}

Fibers::Coroutine BasicDialogViewController::WaitForClosingResult(OmbrelUI::IUIView* uiView, Fibers::EnumeratorResult<std::any> result) {
    // The cast gives null for a null pointer or for a view that is no UIView; the wait then ends
    // without yielding.
    return WaitForClosing(engine::Ref<OmbrelUI::UIView>(dynamic_cast<OmbrelUI::UIView*>(uiView)), std::move(result));
}

void BasicDialogViewController::CloseBasicDialogView(OmbrelUI::IUIView* uiView) {
    // The result is an int 0, the first button's value.
    if (uiView) uiView->Close(std::any(0));
}

}  // namespace Fablewick::FrameworkImplementation::OmbrelUi
