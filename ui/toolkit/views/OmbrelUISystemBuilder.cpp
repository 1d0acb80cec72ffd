// The toolkit's system builder.
#include "ui/toolkit/views/OmbrelUISystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "ui/toolkit/elements/SharedComponent.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/analytics/ViewAnalytics.h"

#include <stdexcept>

namespace VantrelModules::OmbrelUi {

// Builds the view manager from the start-up data, attaches the view analytics to it and hands it
// out under both of its interfaces. The data is checked first, so a build that fails for want of
// it has made no manager. Describe registers the data, the system with its fields, and this
// builder with its constructor, and has to stay in step with those classes.
std::shared_ptr<Foundation::ISystem> OmbrelUISystemBuilder::Build() {
    if (!ombrelUiInitializationData) throw std::invalid_argument("OmbrelUISystemBuilder needs its OmbrelUiInitializationData");
    const OmbrelUiInitializationData& data = *ombrelUiInitializationData;
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::CreateInstance(data.localizationFunction, data.recordDebugData,
                                                                               data.actionQueueSize, data.backQuadAlpha);
    std::shared_ptr<OmbrelUI::UIViewManager> shared = OmbrelUI::SharedComponent(manager);

    auto time = std::make_shared<Analytics::Time>();
    auto factory = std::make_shared<Analytics::ViewReporterFactory>(appFocusChangeEvents, time, analytics);
    auto repository = std::make_shared<Analytics::ViewReporterRepository>(*manager, factory);
    // Done before the manager is handed out, so that no view shown through the system comes ahead
    // of the handlers.
    repository->SetEventHandlers();
    // The composition drops the system once it has taken its fields, and the analytics live for the
    // whole run: a handler on the manager's own event owns the repository, which thus goes with
    // the manager.
    manager->ViewWillAppear().Subscribe([repository](OmbrelUI::IUIView*) {}).Detach();

    auto system = std::make_shared<OmbrelUISystem>();
    // IUIViewManager derives from IViewPresenter, so the same pointer fills both fields.
    system->viewManager = shared;
    system->viewPresenter = shared;
    return system;
}

void OmbrelUISystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<OmbrelUiInitializationData>();
    registry.Class<OmbrelUISystem>()
        .Implements<Foundation::ISystem>()
        .Field("viewManager", &OmbrelUISystem::viewManager)
        .Field("viewPresenter", &OmbrelUISystem::viewPresenter);
    // The types stand in the order of the constructor's parameters; a change there must be made
    // here too.
    Foundation::RegisterSystemBuilder<OmbrelUISystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Analytics::IAnalytics>, std::shared_ptr<OmbrelUiInitializationData>,
                     std::shared_ptr<Analytics::IAppFocusChangeEvents>>();
}

}  // namespace VantrelModules::OmbrelUi
