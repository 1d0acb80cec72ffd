// The interstitial view as the tests reach it: spinners that record what they were asked, and the
// shipped view factory remembering the last view it made.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/ads/crosspromotion/CrossPromotionInterstitials.h"
#include "ui/toolkit/views/SharedViewControllers.h"

namespace crosspromotion_test {

namespace CPI = VantrelModules::CrossPromotion::Interstitials;

// Spinners as bare views; records what it was asked.
class RecordingSpinner final : public VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController {
public:
    OmbrelUI::IUIView* ShowSpinnerView(const std::optional<std::string>& message) override {
        messages.push_back(message.value_or(""));
        return engine::Engine::Current().CreateGameObject("Spinner")->AddComponent<OmbrelUI::UIView>();
    }
    void CloseSpinnerView(OmbrelUI::IUIView*) override { ++closed; }
    std::vector<std::string> messages;
    int closed = 0;
};

// The shipped view factory, remembering the last view it made.
class TrackingViewFactory final : public CPI::ICrossPromotionInterstitialViewFactory {
public:
    explicit TrackingViewFactory(std::shared_ptr<RecordingSpinner> spinner) : real(std::move(spinner)) {}
    CPI::ICrossPromotionInterstitialView* CreateInterstitialView() override {
        last = dynamic_cast<CPI::CrossPromotionInterstitialView*>(real.CreateInterstitialView());
        return last;
    }
    OmbrelUI::IUIView* ShowSpinnerView() override { return real.ShowSpinnerView(); }
    void CloseSpinnerView(OmbrelUI::IUIView* spinner) override { real.CloseSpinnerView(spinner); }
    CPI::CrossPromotionInterstitialViewFactory real;
    CPI::CrossPromotionInterstitialView* last = nullptr;
};

}  // namespace crosspromotion_test
