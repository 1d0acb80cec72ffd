/*
 * Attaches level context displays to a template's container and keeps them alive, and registers
 * the container's component so that templates can carry it.
 */
#include "game/flow/level/LevelContextContainer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

void LevelContextContainer::AddLevelContextDisplay(std::shared_ptr<ILevelContextDisplay> display) {
    OmbrelUI::UIElement* element = display ? display->UIElement() : nullptr;
    if (!element) return;
    engine::Transform* placed = element->transform();
    placed->SetParent(transform(), false);
    // Read after reparenting, which with false keeps the local values, so this is the display's
    // own depth within the container.
    const float depth = placed->localPosition().z;
    placed->SetLocalPosition(engine::Vector3(0.0f, 0.0f, depth));
    element->gameObject()->SetLayerRecursively(gameObject()->layer());
    // A container without an element of its own leaves the display's size as it is.
    if (const auto* own = GetComponent<OmbrelUI::UIElement>()) element->SetSize(own->Size());
    element->MarkNeedsLayout();
    displays_.push_back(std::move(display));
}

void RegisterGameFlowLevelComponents(engine::ComponentRegistry& registry) { registry.Describe<LevelContextContainer>(); }

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
