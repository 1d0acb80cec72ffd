// The button-area controller, its system builder and the module's registry entries.
#include "game/screens/widgets/buttonarea/ButtonAreaController.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Transform.h"
#include "runtime/json/JsonAttributes.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::GameCore::ButtonArea {

// Keeps button instances under the areas the model assigns them to. When a view is created its
// active areas are pushed to the model, and when it is destroyed they are popped. The model
// answers through events: a created button gets an entry in the instance list, a changed area
// re-parents it, and a destroyed button loses its entry. The builder creates the model first and
// hands the same one to the controller and the system.
void ButtonAreaSetup::Describe(core::reflection::Registry& registry) {
    registry.Class<ButtonAreaSetup>()
        .Attribute(runtime::util::SingletonAssetPath{AssetPath})
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(ButtonAreaSetup, FadeInCurve)
        .BUBBLES_JSON_PROPERTY(ButtonAreaSetup, FadeOutCurve);
}

void ButtonAreaController::AnimatingButton::MoveToArea(ButtonArea& area) {
    ButtonAreaButton* button = Button.Get();
    if (!button) return;
    engine::Transform* moved = button->transform();
    // Parenting comes first, because the local position and scale set below are relative to the
    // new parent.
    moved->SetParent(area.transform(), false);
    moved->SetAsLastSibling();
    // With stayAtPosition the button keeps its local position instead of moving to the area's
    // origin.
    if (!area.stayAtPosition) moved->SetLocalPosition({0.0f, 0.0f, 0.0f});
    moved->SetLocalScale({1.0f, 1.0f, 1.0f});
    // UI cameras are looked up by object layer, so the button's whole tree takes over the layer of
    // its new area.
    button->gameObject()->SetLayerRecursively(area.gameObject()->layer());
    if (area.fitButtonSizeToArea) area.FitButtonSizeToArea(button);
}

// The co_return makes this a coroutine that ends without waiting.
Fibers::Coroutine ButtonAreaController::AnimatingButton::FadeAndDestroyAnimation() { co_return; }

ButtonAreaController::ButtonAreaController(std::shared_ptr<IButtonAreaModel> m, std::shared_ptr<screens::IUIController> ui,
                                           std::shared_ptr<IAssetModel> assets)
    : model(std::move(m)), uiController(std::move(ui)), assetModel(std::move(assets)) {
    // The handlers capture this, so the subscriptions must not outlive the controller.
    subscriptions += uiController->ViewCreated().Subscribe([this](OmbrelUI::IUIView* view) { ViewCreated(view); });
    subscriptions += uiController->ViewDestroyed().Subscribe([this](OmbrelUI::IUIView* view) { ViewDestroyed(view); });
    subscriptions += model->ButtonCreated().Subscribe([this](ButtonAreaButton* button) {
        if (button) instances.emplace_back(button, AnimatingButton(button));
    });
    subscriptions += model->ButtonChangedArea().Subscribe([this](ButtonAreaButton* button, ButtonArea* area) {
        // Moves for a button without an entry, or without an area, are ignored; the created event
        // therefore has to come before the first move.
        AnimatingButton* animating = Find(button);
        if (animating && area) animating->MoveToArea(*area);
    });
    // The registration destroys the instance's object itself.
    subscriptions += model->ButtonDestroyed().Subscribe([this](ButtonAreaButton* button) {
        // Compares the stored raw pointer without dereferencing it, so the entry is found even
        // when the button object is already gone.
        std::erase_if(instances, [button](const auto& entry) { return entry.first == button; });
    });
}

// Ends the event handlers before any member is destroyed, as they use the instance list and the
// model.
ButtonAreaController::~ButtonAreaController() { subscriptions.Clear(); }

std::vector<ButtonAreaButton*> ButtonAreaController::Buttons() const {
    std::vector<ButtonAreaButton*> buttons;
    // An entry can outlast its button until the model reports the destruction; the Ref is then
    // empty and the entry is skipped.
    for (const auto& [key, animating] : instances)
        if (ButtonAreaButton* button = animating.Button.Get()) buttons.push_back(button);
    return buttons;
}

namespace {

// A null view, or one without an object, gives an empty list, so the callers' loops do nothing.
// Inactive areas are left out.
std::vector<ButtonArea*> ActiveAreasOf(OmbrelUI::IUIView* view) {
    engine::GameObject* go = view ? view->gameObject() : nullptr;
    return go ? go->GetComponentsInChildren<ButtonArea>(false) : std::vector<ButtonArea*>{};
}

}  // namespace

void ButtonAreaController::ViewCreated(OmbrelUI::IUIView* view) {
    for (ButtonArea* area : ActiveAreasOf(view)) model->PushArea(area);
}

void ButtonAreaController::ViewDestroyed(OmbrelUI::IUIView* view) {
    for (ButtonArea* area : ActiveAreasOf(view)) model->PopArea(area);
}

// The pointer leads into the instance vector and is valid only until an entry is added or removed,
// so use it at once and don't store it.
ButtonAreaController::AnimatingButton* ButtonAreaController::Find(const ButtonAreaButton* button) {
    const auto found = std::find_if(instances.begin(), instances.end(), [button](const auto& entry) { return entry.first == button; });
    return found == instances.end() ? nullptr : &found->second;
}

ButtonAreaSystemBuilder::ButtonAreaSystemBuilder(std::shared_ptr<screens::IUIController> ui,
                                                 std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configuration)
    : uiController(std::move(ui)), configurationManager(std::move(configuration)) {}

std::shared_ptr<Foundation::ISystem> ButtonAreaSystemBuilder::Build() {
    // Checked before anything is created, since the controller's constructor dereferences the UI
    // controller to subscribe.
    if (!uiController) throw std::invalid_argument("ButtonAreaSystemBuilder needs the UI controller");
    auto system = std::make_shared<ButtonAreaSystem>();
    auto assetModel = std::make_shared<ButtonAreaAssetModel>();
    auto model = std::make_shared<ButtonAreaModel>(configurationManager);
    system->model = model;
    // The controller subscribes to the model while being constructed, so the model must exist by
    // now.
    system->controller = std::make_shared<ButtonAreaController>(model, uiController, assetModel);
    return system;
}

void ButtonAreaSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<ButtonAreaSystem>()
        .Implements<Foundation::ISystem>()
        .Field("model", &ButtonAreaSystem::model)
        .Field("controller", &ButtonAreaSystem::controller);
    // The constructor types listed here must match the builder's constructor, in the same order.
    Foundation::RegisterSystemBuilder<ButtonAreaSystemBuilder>(registry)
        .Constructor<std::shared_ptr<screens::IUIController>, std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager>>();
}

void RegisterButtonAreaTypes(core::reflection::Registry& registry) {
    ButtonAreaCategoryConfig::Describe(registry);
    ButtonAreaSetup::Describe(registry);
    ButtonAreaSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::GameCore::ButtonArea
