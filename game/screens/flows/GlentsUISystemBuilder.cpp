// The UI controller's system builder and the screen flows' registry entries.
#include "game/screens/flows/GlentsUISystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "game/screens/flows/UIController.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <stdexcept>

namespace screens {

// A view manager of another class becomes null in this cast. The constructor stays silent about
// it; Build reports it.
GlentsUISystemBuilder::GlentsUISystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager,
                                             std::shared_ptr<IFullScreenManager> fullScreenManager)
    : viewManager(std::dynamic_pointer_cast<OmbrelUI::UIViewManager>(std::move(uiViewManager))),
      fullScreenManager(std::move(fullScreenManager)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> GlentsUISystemBuilder::Build() {
    // Null covers both a missing manager and one of the wrong class. Both checks come before
    // anything is built.
    if (!viewManager) throw std::invalid_argument("GlentsUISystemBuilder needs the toolkit's view manager");
    if (!fullScreenManager) throw std::invalid_argument("GlentsUISystemBuilder needs a full-screen manager");
    auto system = std::make_shared<GlentsUISystem>();
    // The controller works on the manager by reference: its owner keeps the manager with it.
    std::shared_ptr<OmbrelUI::UIViewManager> manager = viewManager;
    // The deleter holds its own copy of the manager's pointer. It deletes the controller while
    // that copy is still alive, so the manager outlasts the controller even when the builder and
    // all other holders have let go.
    system->uiController = std::shared_ptr<UIController>(new UIController(*manager, fullScreenManager),
                                                         [manager](UIController* controller) { delete controller; });
    return system;
}

void GlentsUISystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<GlentsUISystem>().Implements<VantrelModules::Foundation::ISystem>().Field("uiController", &GlentsUISystem::uiController);
    VantrelModules::Foundation::RegisterSystemBuilder<GlentsUISystemBuilder>(registry)
        .Constructor<std::shared_ptr<OmbrelUI::IUIViewManager>, std::shared_ptr<IFullScreenManager>>();
}

// The two interfaces get their registry names here, while the builder's Describe adds the system
// class and the constructor with its parameter types.
void RegisterScreenFlowsTypes(core::reflection::Registry& registry) {
    registry.Interface<IFullScreenManager>("Glents.IFullScreenManager");
    registry.Interface<IUIController>("Glents.IUIController");
    GlentsUISystemBuilder::Describe(registry);
}

}  // namespace screens
