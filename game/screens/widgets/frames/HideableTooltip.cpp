// The tooltip's show and hide animations.
#include "game/screens/widgets/frames/HideableTooltip.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/device/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/setup/AssetEncoders.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace widgets {

// Opens and closes the tooltip by scaling its pivot in coroutines that share one fiber. Show
// starts the opening, and Update starts the closing once a press arrives while tooltipOpen is set.
// Both refuse to start while the fiber is still running, so the two animations never overlap. The
// instant variants set the pivot and the flag directly, without the fiber.
void HideableTooltip::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "tooltipTime", &HideableTooltip::tooltipTime);
    RegisterCurveField(registry, className, "tooltipCurve", &HideableTooltip::tooltipCurve);
}

HideableTooltip::HideableTooltip() {
    OnMessage<OmbrelUI::UIEvent>("OnClicked", [this](const OmbrelUI::UIEvent& e) { OnClicked(e); });
}

HideableTooltip::~HideableTooltip() { fiber.Terminate(); }

void HideableTooltip::Show() {
    if (!fiber.IsTerminated() || !ReadyToShow() || tooltipOpen) return;
    fiber.Start(ShowAnimation());
}

void HideableTooltip::OnClicked(const OmbrelUI::UIEvent& /*event*/) { Show(); }

void HideableTooltip::ShowInstantly() {
    if (tooltipPivot) tooltipPivot->SetActive(true);
    tooltipOpen = true;
    shown.Invoke();
}

void HideableTooltip::HideInstantly() {
    if (tooltipPivot) tooltipPivot->SetActive(false);
    tooltipOpen = false;
}

void HideableTooltip::Update() {
    // The flag is set only after the show animation has finished, so a press during the opening is
    // ignored here.
    if (!fiber.IsTerminated() || !tooltipOpen) return;
    if (AnyPressThisFrame()) fiber.Start(HideAnimation());
}

bool HideableTooltip::AnyPressThisFrame() {
    if (engine::Input::anyKeyDown()) return true;
    // Only a touch in its Began phase counts, so a finger that is merely held or dragged does not
    // close the tooltip.
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

void HideableTooltip::OnDestroy() { fiber.Terminate(); }

Fibers::Coroutine HideableTooltip::ScalePivot(float from, float to) {
    // Without a pivot this ends at once, and the calling animation still goes on to update
    // tooltipOpen.
    if (!tooltipPivot) co_return;
    const engine::Vector3 one{1.0f, 1.0f, 1.0f};
    co_yield Fibers::FiberAnimation::ScaleTransform(tooltipPivot->transform(), one * from, one * to, tooltipCurve, tooltipTime);
}

Fibers::Coroutine HideableTooltip::ShowAnimation() {
    // Handlers run before the pivot is activated here, whereas ShowInstantly calls them once the
    // tooltip is already open.
    shown.Invoke();
    if (tooltipPivot) tooltipPivot->SetActive(true);
    co_yield ScalePivot(kClosedScale, 1.0f);
    tooltipOpen = true;
}

Fibers::Coroutine HideableTooltip::HideAnimation() {
    co_yield ScalePivot(1.0f, kClosedScale);
    // Switched off only after shrinking; doing it earlier would hide the animation.
    if (tooltipPivot) tooltipPivot->SetActive(false);
    tooltipOpen = false;
}

}  // namespace widgets
