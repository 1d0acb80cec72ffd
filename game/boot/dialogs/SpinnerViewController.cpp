#include "game/boot/dialogs/SpinnerViewController.h"

#include "game/boot/dialogs/DialogParameters.h"
#include "game/screens/menus/Dialogs.h"

#include <stdexcept>

namespace Fablewick::FrameworkImplementation::OmbrelUi {

SpinnerViewController::SpinnerViewController(std::shared_ptr<OmbrelUI::IUIViewManager> manager) : uiViewManager(std::move(manager)) {
    if (!uiViewManager) throw std::invalid_argument("SpinnerViewController needs the view manager");
}

OmbrelUI::IUIView* SpinnerViewController::ShowSpinnerView(const std::optional<std::string>& message) {
    auto state = uiViewManager->ShowView<menus::ProgressView>(VantrelModules::FrameworkImplementation::ProgressParameters(message));
    return state ? state->UIViewState::View() : nullptr;
}

void SpinnerViewController::CloseSpinnerView(OmbrelUI::IUIView* uiView) {
    if (!uiView) return;
    // A spinner the views already took down (its view gone while the work it covered ran on) is
    // not touched: only one still on the stack is closed.
    if (const auto* stack = dynamic_cast<const OmbrelUI::IViewStack*>(uiViewManager.get())) {
        for (int i = 0; i < stack->StackCount(); ++i)
            if (stack->GetAtIndex(i) == uiView) {
                uiView->Close(std::any(0));
                return;
            }
        return;
    }
    uiView->Close(std::any(0));
}

}  // namespace Fablewick::FrameworkImplementation::OmbrelUi
