/*
 * Runs a side button from start to destruction: clicks of the UI button on or below it are
 * re-raised as its own event, and Setup comes before the fiber that calls the once-per-second
 * hook.
 */
#include "game/map/features/sidebuttons/SideMapButton.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::SideMapButtons {

void SideMapButton::Start() {
    if (auto* button = GetComponentInChildren<OmbrelUI::UIButton>(true))
        uiButtonClicked = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { RaiseClicked(); });
    Setup();
    fiber.Start(Loop(this));
}

void SideMapButton::OnDestroy() {
    // The derived class's hook runs first, while the loop fiber and click subscription still
    // exist.
    Destroy();
    fiber.Terminate();
    uiButtonClicked = {};
}

engine::Vector2 SideMapButton::ElementSize() const {
    const auto* element = GetComponent<OmbrelUI::UIElement>();
    return element ? element->Size() : engine::Vector2{0.0f, 0.0f};
}

Fibers::Coroutine SideMapButton::Loop(SideMapButton* self) {
    while (true) {
        self->UpdateOncePerSecond();
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(1.0f);
        co_yield std::move(wait);
    }
}

}  // namespace VantrelModules::SideMapButtons
