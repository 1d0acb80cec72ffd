/*
 * Moves a consequence display's element under this component's object and fits it there. The steps
 * run from parent to position to layer to size, and a display without an element or scene object
 * is left alone.
 */
#include "game/progression/quit/QuitConsequencesContainer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

namespace VantrelModules::PlayLevel {

void QuitConsequencesContainer::Describe(engine::ComponentRegistry& registry) { registry.Describe<QuitConsequencesContainer>(); }

void QuitConsequencesContainer::AddConsequenceDisplay(IQuitConsequencesDisplay& display) {
    OmbrelUI::UIElement* element = display.UIElement();
    if (!element || !element->gameObject()) return;
    engine::Transform* child = element->transform();
    child->SetParent(transform(), false);
    const engine::Vector3 position = child->localPosition();
    // Only x and y are cleared: a child at (12, -5, 3) ends at (0, 0, 3).
    child->SetLocalPosition(engine::Vector3(0.0f, 0.0f, position.z));
    element->gameObject()->SetLayerRecursively(gameObject()->layer());
    element->SetSizeAndDoLayout(OmbrelUI::UIElementExtensions::GetElementSize(gameObject()));
}

}  // namespace VantrelModules::PlayLevel
