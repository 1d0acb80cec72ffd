// The game's message-box controller for modules: its MessageBoxView over the toolkit's view manager.
#pragma once

#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/SharedViewControllers.h"

#include <memory>
#include <string_view>

namespace Fablewick::FrameworkImplementation::OmbrelUi {

// Show, wait and close are linked only by the view pointer the caller holds.
class BasicDialogViewController final : public VantrelModules::OmbrelUi::SharedViewControllers::IBasicDialogViewController {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.FrameworkImplementation.OmbrelUi.BasicDialogViewController";
    // std::invalid_argument without a view manager.
    explicit BasicDialogViewController(std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager);

    // Null when no view was shown. The raw pointer carries no ownership and does not keep the view
    // alive.
    OmbrelUI::IUIView* ShowBasicDialogView(const std::optional<std::string>& header, const std::optional<std::string>& message,
                                           const std::optional<std::string>& button0, const std::optional<std::string>& button1) override;
    // Ends when the view starts closing, not once it has gone.
    Fibers::Coroutine WaitForClosingResult(OmbrelUI::IUIView* uiView, Fibers::EnumeratorResult<std::any> result) override;
    // Null is accepted and does nothing.
    void CloseBasicDialogView(OmbrelUI::IUIView* uiView) override;

private:
    // Never null after construction, so the methods use it unchecked.
    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager;
};

}  // namespace Fablewick::FrameworkImplementation::OmbrelUi
