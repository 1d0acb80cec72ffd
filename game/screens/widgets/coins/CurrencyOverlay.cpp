// The currency overlay's safe area, wobble and coin-button event.
#include "game/screens/widgets/coins/CurrencyOverlay.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/setup/AssetEncoders.h"
#include "ui/toolkit/elements/safearea/SafeArea.h"
#include "ui/toolkit/elements/safearea/UISafeAreaElement.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace widgets {

// Connects the overlay's coin parts and presents them within the safe area. ViewLoad fills in
// missing references, and ViewDidAppear then finds the safe-area element, fits it and forwards the
// coin button's clicks to the overlay's own event. The wobble runs on a separate fiber that ends
// when the view starts to disappear or is destroyed.
CurrencyOverlay::~CurrencyOverlay() { animFiber.Terminate(); }

void CurrencyOverlay::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    RegisterCurveField(registry, className, "scaleCurve", &CurrencyOverlay::scaleCurve);
}

void FitOverlayToSafeArea(OmbrelUI::UISafeAreaElement& element) {
    const engine::Rect screen(0.0f, 0.0f, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    element.SetScreenAndSafeAreaRects(screen, OmbrelUI::SafeArea::GetSafeArea());
    engine::Vector3 p = element.transform()->localPosition();
    // Only y is reset, after the rects are applied; x and z keep the values they have at that
    // point.
    p.y = 0.0f;
    element.transform()->SetLocalPosition(p);
}

void CurrencyOverlay::UpdateSafeArea() {
    if (safeAreaElement) FitOverlayToSafeArea(*safeAreaElement);
}

void CurrencyOverlay::WobbleCoinBar(float /*soundPitch*/) {
    if (!coinButton) return;
    // The scales are fixed values, not the button's current scale, so a wobble restarted halfway
    // does not build on an already enlarged button.
    animFiber.Start(Fibers::FiberAnimation::ScaleTransform(coinButton->transform(), {1.0f, 1.0f, 1.0f}, kWobbleScale, scaleCurve,
                                                           kWobbleSeconds));
}

void CurrencyOverlay::ViewLoad(const OmbrelUI::ViewParameters& /*parameters*/) {
    if (!coinAnimator) coinAnimator = GetComponentInChildren<CoinsAnimator>(true);
    if (!coinButton) coinButton = GetComponentInChildren<CoinsButton>(true);
    // Must follow both lookups, as it needs their results. A destination that is already set is
    // kept; without one the animator starts no flights.
    if (coinAnimator && !coinAnimator->destination && coinButton) coinAnimator->destination = coinButton->transform();
}

void CurrencyOverlay::ViewDidAppear() {
    safeAreaElement = GetComponentInChildren<OmbrelUI::UISafeAreaElement>(true);
    UpdateSafeArea();
    // The coin button may be set after the overlay was made: bind its click each time it shows.
    OmbrelUI::UIButton* button = coinButton ? coinButton->GetComponent<OmbrelUI::UIButton>() : nullptr;
    // Showing the view again with the same button keeps the existing subscription, so a tap raises
    // the event once. A different button replaces the subscription, and a missing one clears it.
    if (button != subscribedButton.Get()) {
        subscribedButton = button;
        buttonClicked = button ? button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { onCoinButtonClicked.Invoke(); })
                               : engine::Subscription();
    }
}

void CurrencyOverlay::ViewWillDisappear() { animFiber.Terminate(); }

}  // namespace widgets
