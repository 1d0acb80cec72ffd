// The start-up builder of the two shared view controllers.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/SharedViewControllers.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace Fablewick::FrameworkImplementation::OmbrelUi {

// The result of the builder: both pointers are null until Build fills them, and they are typed by
// interface, so users need not know the controller classes.
struct OmbrelUIViewsInitializationSystem : VantrelModules::Foundation::ISystem {
    // Written out by hand with dots between the namespaces, so moving or renaming the struct does
    // not change it.
    static constexpr std::string_view QualifiedName = "Fablewick.FrameworkImplementation.OmbrelUi.OmbrelUIViewsInitializationSystem";
    std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::IBasicDialogViewController> basicDialogViewController;
};

// Holds the view manager between construction and Build, where the controllers are made.
class OmbrelUIViewsInitializationSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<OmbrelUIViewsInitializationSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.FrameworkImplementation.OmbrelUi.OmbrelUIViewsInitializationSystemBuilder";
    // Registers the builder together with the system and the controllers it makes.
    static void Describe(core::reflection::Registry& registry);

    // Accepts a null manager without a check; the error comes only when Build makes the
    // controllers.
    explicit OmbrelUIViewsInitializationSystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager)
        : uiViewManager_(std::move(uiViewManager)) {}
    // The spinner's controller first, then the message box's. std::invalid_argument without a view manager.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    // Shared with the controllers, which can outlive this builder.
    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager_;
};

}  // namespace Fablewick::FrameworkImplementation::OmbrelUi
