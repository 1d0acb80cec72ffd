// The button, the priority id and the area components.
#include "game/screens/widgets/buttonarea/ButtonAreaComponents.h"

#include "engine/device/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "game/screens/widgets/buttonarea/ButtonAreaAnimator.h"
#include "ui/toolkit/elements/UIElement.h"

namespace VantrelModules::GameCore::ButtonArea {

// Connects button templates and the areas of a view that hold them. A click message from the
// toolkit becomes the button's own event, which outside code subscribes to. An area either names
// one template or accepts a category, and it can match a button against that template, adjust
// sizes and announce its destruction. The registration at the end makes these components and the
// slide animator known to the component registry.
ButtonAreaButton::ButtonAreaButton() {
    OnMessage<OmbrelUI::UIEvent>(kButtonClicked, [this](const OmbrelUI::UIEvent& event) { ButtonClicked(event); });
}

// The toolkit's event data is dropped here; subscribers learn only that a click happened.
void ButtonAreaButton::ButtonClicked(const OmbrelUI::UIEvent&) { clicked(); }

void ButtonAreaExternallyConfiguredPriority::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "id", &ButtonAreaExternallyConfiguredPriority::id);
}

void ButtonArea::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Registers the host's own fields under this class name too, so that an area's template data
    // can set them.
    UIInstantiator::DescribeFields(registry, className);
    // A setter rather than a plain field, because the text has to be wrapped in a
    // ButtonAreaCategory.
    registry.RegisterSetter<ButtonArea, std::string>(className, "Category",
                                                     [](ButtonArea& area, std::string id) { area.Category = ButtonAreaCategory(std::move(id)); });
    registry.RegisterField(className, "fitButtonSizeToArea", &ButtonArea::fitButtonSizeToArea);
    registry.RegisterField(className, "stayAtPosition", &ButtonArea::stayAtPosition);
}

bool ButtonArea::TemplateMatch(const ButtonAreaButton* button) const {
    if (!button || !IsInstanceArea()) return false;
    // Compares object identity, so a button on an instantiated copy does not match, only the one
    // on the loaded template object itself.
    return button->gameObject() == engine::LoadTemplateAsset(GetTemplate());
}

void ButtonArea::FitButtonSizeToArea(ButtonAreaButton* button) {
    if (!button) return;
    auto* buttonElement = button->gameObject()->GetComponent<OmbrelUI::UIElement>();
    OmbrelUI::UIElement* areaElement = Element();
    if (!buttonElement || !areaElement) return;
    buttonElement->SetSizeFlags(OmbrelUI::UIAutoSizing::AllCorners);
    // With no valid area size, a 120 by 40 button makes the area 120 by 40; an area of 200 by 50
    // resizes the button to 200 by 50.
    if (!areaElement->SizeIsValid())
        areaElement->SetSize(buttonElement->Size());
    else
        buttonElement->SetSizeAndDoLayout(areaElement->Size());
}

void ButtonArea::CreateInstance() {
    if (engine::Application::isPlaying()) return;
    UIInstantiator::CreateInstance();
}

void ButtonArea::OnDestroy() {
    UIInstantiator::OnDestroy();
    destroyed();
}

void RegisterButtonAreaComponents(engine::ComponentRegistry& registry) {
    registry.Describe<ButtonAreaButton>();
    registry.Describe<ButtonAreaExternallyConfiguredPriority>();
    registry.Describe<ButtonArea>();
    registry.Describe<ButtonAreaAnimator>();
}

}  // namespace VantrelModules::GameCore::ButtonArea
