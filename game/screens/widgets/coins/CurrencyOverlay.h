// CurrencyOverlay: the overlay view that carries the coin counter and its coin flights above other
// views, inside the screen's safe area.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/views/UIView.h"

#include <string_view>

namespace OmbrelUI {
class UIButton;
class UISafeAreaElement;
}  // namespace OmbrelUI

namespace engine {
class ComponentRegistry;
}

namespace widgets {

class CoinsAnimator;
class CoinsButton;

// An overlay's safe-area element takes the screen's safe area and keeps the overlay's height.
void FitOverlayToSafeArea(OmbrelUI::UISafeAreaElement& element);

// The wobble runs on the overlay's own fiber, a member, so `this` outlives it.
class CurrencyOverlay : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "CurrencyOverlay";
    static constexpr engine::Vector3 kWobbleScale{1.4f, 1.4f, 1.0f};
    static constexpr float kWobbleSeconds = 0.4f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    ~CurrencyOverlay() override;

    engine::Ref<CoinsAnimator> coinAnimator;
    engine::Ref<CoinsButton> coinButton;
    engine::AnimationCurve scaleCurve;

    // Raised when the coin button is tapped.
    engine::EventView<> OnCoinButtonClicked() { return onCoinButtonClicked; }

    // Gives the safe-area element the screen and the device's safe area and puts it at local y 0;
    // nothing without the element.
    void UpdateSafeArea();
    // Restarts the coin bar's wobble (the pitch is not used).
    void WobbleCoinBar(float soundPitch);
    bool IsWobbling() const { return !animFiber.IsTerminated(); }

    // Parts a template could not name are taken from the overlay's children: the first coin
    // animator and coin button, and the button as the animator's counter.
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;

private:
    Fibers::Fiber animFiber;
    engine::Ref<OmbrelUI::UISafeAreaElement> safeAreaElement;
    engine::Ref<OmbrelUI::UIButton> subscribedButton;
    engine::Subscription buttonClicked;
    engine::Event<> onCoinButtonClicked;
};

}  // namespace widgets
