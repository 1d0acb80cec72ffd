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
    if (uiView) uiView->Close(std::any(0));
}

}  // namespace Fablewick::FrameworkImplementation::OmbrelUi
