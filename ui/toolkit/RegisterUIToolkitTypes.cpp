// The type-registry entries of the toolkit.
#include "ui/toolkit/RegisterUIToolkitTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/OmbrelUISystemBuilder.h"
#include "ui/toolkit/views/SharedViewControllers.h"
#include "ui/toolkit/views/analytics/IAppFocusChangeEvents.h"
#include "ui/toolkit/views/analytics/ViewAnalyticsEvents.h"

namespace OmbrelUI {

// Fills the caller's registry with the toolkit's view-manager interfaces, focus events, view
// events, system builder and dialog and spinner controllers. Some entries are made here, while the
// two events and the builder add their own through static Describe functions taking the same
// registry. Nothing is kept between calls.
void RegisterUIToolkitTypes(core::reflection::Registry& registry) {
    registry.Interface<IViewPresenter>("OmbrelUI.IViewPresenter");
    // The base presenter is entered just before this entry, which names it as implemented; keep
    // that order when adding interfaces.
    registry.Interface<IUIViewManager>("OmbrelUI.IUIViewManager").Implements<IViewPresenter>();
    using VantrelModules::OmbrelUi::Analytics::EngineAppFocusChangeEvents;
    using VantrelModules::OmbrelUi::Analytics::IAppFocusChangeEvents;
    registry.Interface<IAppFocusChangeEvents>();
    // The concrete class is tied to the interface entered on the line before.
    registry.Class<EngineAppFocusChangeEvents>().Implements<IAppFocusChangeEvents>();
    VantrelModules::OmbrelUi::Analytics::ViewShownEvent::Describe(registry);
    VantrelModules::OmbrelUi::Analytics::ViewClosedEvent::Describe(registry);
    VantrelModules::OmbrelUi::OmbrelUISystemBuilder::Describe(registry);
    registry.Interface<VantrelModules::OmbrelUi::SharedViewControllers::IBasicDialogViewController>();
    registry.Interface<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController>();
}

}  // namespace OmbrelUI
