/*
 * Fills each starting side buttons area with the buttons of the registered providers and drops
 * their controllers when the area is torn down. The life-cycle handler makes one area controller
 * per area, which walks the registry, adds the buttons and raises an event for each. The handler
 * passes those events on through its own event, so a listener subscribes once for the areas it
 * serves.
 */
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "ui/toolkit/elements/UIElement.h"

namespace VantrelModules::SideMapButtons {

void SideButtonsAreaController::CreateSideMapButtonControllers(const ISideMapButtonControllerProviderRegistry& registry,
                                                               SideButtonsArea& area) {
    for (const auto& provider : registry.Providers()) {
        for (const std::shared_ptr<ISideMapButtonController>& controller : provider->CreateButtonControllers()) {
            // A cross-cast that needs the run-time check: a special offer button contains
            // ISideMapButton twice, and the pointer may lead to the copy outside SideMapButton. A
            // null instance also gives null here, and its controller is then neither kept nor
            // announced.
            auto* button = dynamic_cast<SideMapButton*>(controller->GetSideMapButtonInstance());
            if (!button) continue;
            const auto* element = button->GetComponent<OmbrelUI::UIElement>();
            const engine::Vector2 size = element ? element->Size() : engine::Vector2{0.0f, 0.0f};
            // The checker captures a plain pointer, to avoid sharing ownership with the area; the
            // copy in controllers is what keeps the object alive.
            ISideMapButtonController* raw = controller.get();
            controllers.push_back(controller);
            area.InitButton(button->transform(), button->Side(), size, [raw](const std::any& data) { return raw->VisibilityChecker(data); });
            created.Invoke(controller);
        }
    }
}

void SideButtonsAreaLifecycleHandler::InitializeComponent(SideButtonsArea* area) {
    Entry entry;
    entry.controller = std::make_unique<SideButtonsAreaController>();
    // Subscribed before any button is created, because creation raises the event synchronously and
    // a later subscriber would miss it.
    entry.forwarded = entry.controller->SideMapButtonControllerCreated().Subscribe(
        [this](std::shared_ptr<ISideMapButtonController> controller) { created.Invoke(std::move(controller)); });
    // Taken before the move below, which empties entry.controller but leaves the controller object
    // at the same address.
    SideButtonsAreaController& controller = *entry.controller;
    controllers[area] = std::move(entry);
    controller.CreateSideMapButtonControllers(*registry, *area);
}

void SideButtonsAreaLifecycleHandler::TeardownComponent(SideButtonsArea* area) {
    const auto found = controllers.find(area);
    if (found == controllers.end()) return;
    found->second.controller->Teardown();
    controllers.erase(found);
}

std::shared_ptr<Foundation::ISystem> SideMapButtonsSystemBuilder::Build() {
    auto system = std::make_shared<SideMapButtonSystem>();
    // The system and the handler share one registry, so a provider registered after Build still
    // counts for areas that start later.
    system->Registry = std::make_shared<SideMapButtonControllerProviderRegistry>();
    system->LifecycleHandler = std::make_shared<SideButtonsAreaLifecycleHandler>(system->Registry);
    return system;
}

void SideMapButtonsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<SideMapButtonSystem>()
        .Implements<Foundation::ISystem>()
        .Field("Registry", &SideMapButtonSystem::Registry)
        .Field("LifecycleHandler", &SideMapButtonSystem::LifecycleHandler);
    Foundation::RegisterSystemBuilder<SideMapButtonsSystemBuilder>(registry).Constructor<>();
}

void RegisterSideMapButtonsTypes(core::reflection::Registry& registry) {
    registry.Interface<ISideMapButtonControllerProviderRegistry>();
    registry.Interface<ISideButtonsAreaLifecycleHandler>();
    registry.Class<SideMapButtonControllerProviderRegistry>().Implements<ISideMapButtonControllerProviderRegistry>();
    registry.Class<SideButtonsAreaLifecycleHandler>().Implements<ISideButtonsAreaLifecycleHandler>();
    SideMapButtonsSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::SideMapButtons
