// The game's spinner controller for modules: its ProgressView over the toolkit's view manager.
#pragma once

#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/SharedViewControllers.h"

#include <memory>
#include <string_view>

namespace Fablewick::FrameworkImplementation::OmbrelUi {

class SpinnerViewController final : public VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.FrameworkImplementation.OmbrelUi.SpinnerViewController";
    // std::invalid_argument without a view manager.
    explicit SpinnerViewController(std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager);

    OmbrelUI::IUIView* ShowSpinnerView(const std::optional<std::string>& message) override;
    void CloseSpinnerView(OmbrelUI::IUIView* uiView) override;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager;
};

}  // namespace Fablewick::FrameworkImplementation::OmbrelUi
