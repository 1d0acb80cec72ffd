/*
 * Builds the system that holds the spinner and message-box controllers, and describes the
 * controllers, the system and the builder to the type registry. Both controllers work over the one
 * view manager given to the builder.
 */
#include "game/boot/dialogs/OmbrelUIViewsInitializationSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/boot/dialogs/BasicDialogViewController.h"
#include "game/boot/dialogs/SpinnerViewController.h"

namespace Fablewick::FrameworkImplementation::OmbrelUi {

std::shared_ptr<VantrelModules::Foundation::ISystem> OmbrelUIViewsInitializationSystemBuilder::Build() {
    auto system = std::make_shared<OmbrelUIViewsInitializationSystem>();
    // The manager is copied, not moved, so the builder keeps it for the second controller and a
    // later Build can make a fresh system.
    system->spinnerViewController = std::make_shared<SpinnerViewController>(uiViewManager_);
    system->basicDialogViewController = std::make_shared<BasicDialogViewController>(uiViewManager_);
    return system;
}

void OmbrelUIViewsInitializationSystemBuilder::Describe(core::reflection::Registry& registry) {
    using System = OmbrelUIViewsInitializationSystem;
    // Ties each controller class to the interface type that the system's fields use.
    registry.Class<SpinnerViewController>().Implements<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController>();
    registry.Class<BasicDialogViewController>().Implements<VantrelModules::OmbrelUi::SharedViewControllers::IBasicDialogViewController>();
    registry.Class<System>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("spinnerViewController", &System::spinnerViewController)
        .Field("basicDialogViewController", &System::basicDialogViewController);
    // The argument type must stay in step with the builder's constructor.
    VantrelModules::Foundation::RegisterSystemBuilder<OmbrelUIViewsInitializationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<OmbrelUI::IUIViewManager>>();
}

}  // namespace Fablewick::FrameworkImplementation::OmbrelUi
