/*
 * Shows the progress notice and the message box through the current view manager and wraps each
 * view state in a handle. Reading the result, closing and waiting all go through that handle, so
 * the provider itself stores nothing about open dialogs.
 */
#include "game/boot/dialogs/DialogViewProvider.h"

#include "game/boot/dialogs/DialogParameters.h"
#include "game/screens/menus/Dialogs.h"
#include "ui/toolkit/views/UIViewManager.h"

using VantrelModules::FrameworkImplementation::MessageBoxParameters;
using VantrelModules::FrameworkImplementation::ProgressParameters;

namespace {

// Taken by value: the coroutine's own copy keeps the state alive while it is suspended, where a
// reference could dangle.
Fibers::Coroutine WaitForRelease(std::shared_ptr<OmbrelUI::UIViewState> state) {
    if (!state) co_return;
    // A local first: the nested coroutine is no temporary inside the co_yield.
    Fibers::Coroutine wait = state->WaitForClose();
    co_yield std::move(wait);
}

}  // namespace

OmbrelUI::UIViewManager* DialogViewProvider::ViewManager() { return OmbrelUI::UIViewManager::Instance(); }

DialogViewHandle DialogViewProvider::ShowProgressView(const std::optional<std::string>& message) {
    OmbrelUI::UIViewManager* manager = ViewManager();
    // The default handle is what a caller gets without a manager; HasView is then false.
    if (!manager) return {};
    return DialogViewHandle(manager->ShowView<menus::ProgressView>(ProgressParameters(message)));
}

DialogViewHandle DialogViewProvider::ShowMessageBox(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                                    const std::optional<std::string>& buttonName0,
                                                    const std::optional<std::string>& buttonName1) {
    OmbrelUI::UIViewManager* manager = ViewManager();
    if (!manager) return {};
    return DialogViewHandle(manager->ShowView<menus::MessageBoxView>(MessageBoxParameters(title, message, buttonName0, buttonName1)));
}

std::any DialogViewProvider::GetViewResult(const DialogViewHandle& viewHandle) const {
    // An empty value alone does not tell a handle without a view from a view that has no result
    // yet; HasView does.
    return viewHandle.state_ ? viewHandle.state_->ClosingResult() : std::any();
}

void DialogViewProvider::CloseView(const DialogViewHandle& viewHandle) {
    if (!viewHandle.state_) return;
    // A state may have no view to give, so holding a state is not enough to close.
    if (OmbrelUI::IUIView* view = viewHandle.state_->View()) view->Close(std::any(0));
}

// Only the parameter's pointer is moved out; a handle the caller copied in stays usable.
Fibers::Coroutine DialogViewProvider::WaitForClosingView(DialogViewHandle viewHandle) { return WaitForRelease(std::move(viewHandle.state_)); }
