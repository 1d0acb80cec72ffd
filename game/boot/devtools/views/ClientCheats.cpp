/*
 * Builds the cheats system and carries a button click to the view presenter. The button only
 * resolves its path to a template and raises an event; the controller, subscribed for as long as
 * the component lives, does the showing.
 */
#include "game/boot/devtools/views/ClientCheats.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIView.h"

namespace Fablewick::ClientCheats {

ClientCheatsSystemBuilder::ClientCheatsSystemBuilder(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter_)
    : viewPresenter(std::move(viewPresenter_)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> ClientCheatsSystemBuilder::Build() {
    auto system = std::make_shared<ClientCheatsSystem>();
    system->cheatsEnabled = std::make_shared<CheatsEnabled>();
    return system;
}

void ShowViewCheatButton::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "view", &ShowViewCheatButton::view);
}

ShowViewCheatButton::ShowViewCheatButton() {
    OnMessage("ButtonClicked", [this] { ButtonClicked(); });
}

void ShowViewCheatButton::ButtonClicked() {
    const OmbrelUI::UIView* viewTemplate = nullptr;
    // The template stays null for an empty path, for a path that loads nothing and for an object
    // without a UIView. The event is raised in all three cases, and the controller's handler
    // ignores the null.
    if (!view.empty())
        if (engine::GameObject* templateObject = engine::LoadTemplateAsset(view)) viewTemplate = templateObject->GetComponent<OmbrelUI::UIView>();
    clicked.Invoke(viewTemplate);
}

ShowViewCheatButtonController::ShowViewCheatButtonController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter_)
    : ComponentLifecycleHandler(widgets::InitializationTiming::Created), viewPresenter(std::move(viewPresenter_)) {}

void ShowViewCheatButtonController::InitializeComponent(ShowViewCheatButton* component) {
    // Keyed by component, so initializing the same one again replaces its subscription and a click
    // still shows one view.
    subscriptions[component] = component->Clicked().Subscribe([this](const OmbrelUI::UIView* viewTemplate) {
        if (viewTemplate && viewPresenter) (void)viewPresenter->ShowViewFromTemplate(*viewTemplate);
    });
}

// Dropping the entry ends the subscription and leaves no key behind for an address that a later
// component may reuse.
void ShowViewCheatButtonController::TeardownComponent(ShowViewCheatButton* component) { subscriptions.erase(component); }

}  // namespace Fablewick::ClientCheats
