// The maker's own ads as one more interstitial provider: it answers from the interstitial ad
// retriever and shows a full-screen view with the ad's image; a tap on the image opens the promoted
// game or its store page behind a "Please wait" spinner, the close button ends the interstitial.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "services/ads/InterstitialPresenter.h"
#include "services/ads/crosspromotion/AdRetrieval.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class IViewPresenter;
class UITextureQuad;
struct UIEvent;
}
namespace VantrelModules::OmbrelUi::SharedViewControllers {
class ISpinnerViewController;
}

namespace VantrelModules::CrossPromotion::Interstitials {

using General::Ads::AdGroupContext;
using General::Ads::IAdSession;
using General::Ads::ICrossPromotionAd;
using General::Ads::AdModels::ICrossPromotionAdRetriever;
using General::Ads::AdModels::ICrossPromotionAdUpdater;

class ICrossPromotionInterstitialView {
public:
    virtual ~ICrossPromotionInterstitialView() = default;
    virtual engine::EventView<> ClickedAd() = 0;
    virtual engine::EventView<> Closed() = 0;
    // Puts the ad's image into the view.
    virtual void Initialize(ICrossPromotionAd& crossPromotionAd) = 0;
    virtual OmbrelUI::UIView& View() = 0;
};

// The view component of the template: its "AdButton" sends "AdClicked" and its "CloseButton"
// "CloseView" to it unless the template wired them otherwise; "Image" holds the texture quad.
class CrossPromotionInterstitialView final : public OmbrelUI::UIView, public ICrossPromotionInterstitialView {
public:
    static constexpr std::string_view ClassName = "CrossPromotion.CrossPromotionInterstitialView";
    CrossPromotionInterstitialView();

    engine::EventView<> ClickedAd() override { return engine::EventView<>(clickedAd); }
    engine::EventView<> Closed() override { return engine::EventView<>(closed); }
    void Initialize(ICrossPromotionAd& crossPromotionAd) override;
    OmbrelUI::UIView& View() override { return *this; }
    void AdClicked(const OmbrelUI::UIEvent& event);
    void CloseView(const OmbrelUI::UIEvent& event);
    OmbrelUI::UITextureQuad* Image() const { return image.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<OmbrelUI::UITextureQuad> image;
    engine::Event<> clickedAd;
    engine::Event<> closed;
};

void RegisterCrossPromotionInterstitialComponents(engine::ComponentRegistry& registry);

class ICrossPromotionInterstitialViewFactory {
public:
    virtual ~ICrossPromotionInterstitialViewFactory() = default;
    // std::runtime_error naming the template when it is missing, the type query's error when it
    // carries no such view.
    virtual ICrossPromotionInterstitialView* CreateInterstitialView() = 0;
    // The spinner with "Please wait"; none when there is no view to show.
    virtual OmbrelUI::IUIView* ShowSpinnerView() = 0;
    // Closes with 0; a spinner already gone is ignored.
    virtual void CloseSpinnerView(OmbrelUI::IUIView* spinner) = 0;
};

class CrossPromotionInterstitialViewFactory final : public ICrossPromotionInterstitialViewFactory {
public:
    static constexpr std::string_view kViewTemplate = "CrossPromotion/CrossPromotionInterstitialView";
    static constexpr const char* PLEASE_WAIT = "Please wait";
    explicit CrossPromotionInterstitialViewFactory(std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController);
    ICrossPromotionInterstitialView* CreateInterstitialView() override;
    OmbrelUI::IUIView* ShowSpinnerView() override;
    void CloseSpinnerView(OmbrelUI::IUIView* spinner) override;

private:
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    // The spinners shown, watched by their objects: one closed and gone by other means is skipped.
    std::vector<std::pair<OmbrelUI::IUIView*, engine::Ref<engine::GameObject>>> spinners;
};

class IInterstitialViewController {
public:
    virtual ~IInterstitialViewController() = default;
    // True when a view was shown.
    virtual bool ShowViewIfPossible(const AdGroupContext& adGroupContext) = 0;
    // Ends in the step in which no view of this controller shows.
    [[nodiscard]] virtual Fibers::Coroutine WaitForClose() = 0;
};

// One per show.
class InterstitialViewController final : public IInterstitialViewController, public std::enable_shared_from_this<InterstitialViewController> {
public:
    InterstitialViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                               std::shared_ptr<ICrossPromotionInterstitialViewFactory> viewFactory,
                               std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever,
                               std::shared_ptr<ICrossPromotionAdUpdater> interstitialAdUpdater, std::shared_ptr<IAdSession> interstitialSession);
    bool ShowViewIfPossible(const AdGroupContext& adGroupContext) override;
    Fibers::Coroutine WaitForClose() override;
    bool IsShowing() const { return isShowing; }

private:
    void OnClosed(const AdGroupContext& adGroupContext);
    void OnClickedAd(const AdGroupContext& adGroupContext);

    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<ICrossPromotionInterstitialViewFactory> viewFactory;
    std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever;
    std::shared_ptr<ICrossPromotionAdUpdater> interstitialAdUpdater;
    std::shared_ptr<IAdSession> interstitialSession;
    std::shared_ptr<ICrossPromotionAd> ad;
    ICrossPromotionInterstitialView* view = nullptr;
    engine::Ref<engine::GameObject> viewObject;
    engine::Subscription clicked;
    engine::Subscription closed;
    bool isShowing = false;
};

class IInterstitialControllerFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CrossPromotion.Interstitials.IInterstitialControllerFactory";
    virtual ~IInterstitialControllerFactory() = default;
    virtual std::shared_ptr<IInterstitialViewController> CreateViewController() = 0;
};

class InterstitialControllerFactory final : public IInterstitialControllerFactory {
public:
    // Throws std::invalid_argument for a missing service. `interstitialSession`: the session of
    // the interstitial kind, counted at every show.
    InterstitialControllerFactory(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                  std::shared_ptr<ICrossPromotionInterstitialViewFactory> viewFactory,
                                  std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever,
                                  std::shared_ptr<ICrossPromotionAdUpdater> interstitialAdUpdater, std::shared_ptr<IAdSession> interstitialSession);
    std::shared_ptr<IInterstitialViewController> CreateViewController() override;

private:
    std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<ICrossPromotionInterstitialViewFactory> viewFactory;
    std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever;
    std::shared_ptr<ICrossPromotionAdUpdater> interstitialAdUpdater;
    std::shared_ptr<IAdSession> interstitialSession;
};

class InterstitialProvider final : public VantrelModules::Ads::IInterstitialProvider {
public:
    static constexpr int PRIORITY = 1;
    static constexpr const char* DISPLAY_NAME = "CrossPromotion";

    // Throws std::invalid_argument for a missing service.
    InterstitialProvider(std::shared_ptr<IInterstitialControllerFactory> controllerFactory,
                         std::shared_ptr<ICrossPromotionAdRetriever> crossPromotionAdRetriever,
                         std::shared_ptr<ICrossPromotionAdUpdater> crossPromotionAdUpdater);
    bool IsInterstitialAvailable() override { return crossPromotionAdRetriever->GetPresentablePromotion() != nullptr; }
    bool IsRequestingInterstitial() override { return crossPromotionAdRetriever->IsRequesting(); }
    void RequestInterstitial() override { crossPromotionAdUpdater->UpdateCrossPromotionAd(); }
    int Priority() const override { return PRIORITY; }
    std::string AdProviderDisplayName() const override { return DISPLAY_NAME; }
    std::string ToString() const override { return DISPLAY_NAME; }
    // The "Popup" placement; nothing shown, neither callback.
    Fibers::Coroutine ShowInterstitial(std::function<void()> interstitialStarted,
                                       std::function<void(VantrelModules::Ads::InterstitialCompletedParameters)> interstitialCompleted) override;

private:
    std::shared_ptr<IInterstitialControllerFactory> controllerFactory;
    std::shared_ptr<ICrossPromotionAdRetriever> crossPromotionAdRetriever;
    std::shared_ptr<ICrossPromotionAdUpdater> crossPromotionAdUpdater;
};

}  // namespace VantrelModules::CrossPromotion::Interstitials
