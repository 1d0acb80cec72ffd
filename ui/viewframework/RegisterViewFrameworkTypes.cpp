/*
 * Hands the view framework's interface types to the caller's registry as template arguments,
 * creating no implementing object here.
 */
#include "core/reflection/Registry.h"
#include "ui/viewframework/IViewPresentation.h"

namespace VantrelModules::ViewFramework {

void RegisterViewFrameworkTypes(core::reflection::Registry& registry) {
    registry.Interface<IViewPresentation>();
    registry.Interface<IViewLayerQuery>();
    registry.Interface<IViewPresentationEvents>();
}

}  // namespace VantrelModules::ViewFramework
