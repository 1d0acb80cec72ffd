// GlentsUISystemBuilder: puts the UI controller into the start-up composition, over the one view
// manager and the full-screen manager, and offers it as IUIController.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "game/screens/flows/IUIController.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace screens {

struct GlentsUISystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Glents.GlentsUISystem";

    std::shared_ptr<IUIController> uiController;
};

class GlentsUISystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<GlentsUISystem> {
public:
    static constexpr std::string_view QualifiedName = "Glents.GlentsUISystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    GlentsUISystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager,
                          std::shared_ptr<IFullScreenManager> fullScreenManager);

    // The controller keeps the view manager alive for as long as it lives. std::invalid_argument
    // when the view manager is not the toolkit's or either manager is missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<OmbrelUI::UIViewManager> viewManager;
    std::shared_ptr<IFullScreenManager> fullScreenManager;
};

// The type-registry entries of the screen flows: the two managers' interfaces and the builder.
void RegisterScreenFlowsTypes(core::reflection::Registry& registry);

}  // namespace screens
