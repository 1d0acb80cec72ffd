// The cross-promotion button on the right edge of the saga map: it shows the button image of the
// interstitial ad that can be presented now and opens that interstitial when tapped, once per
// button; the side buttons area asks it once a second whether it shows.
#pragma once

#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/ads/crosspromotion/CrossPromotionInterstitials.h"
#include "game/map/features/sidebuttons/SideMapButton.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UITextureQuad;
}

namespace VantrelModules::SideButtonsAreaForCrossPromotion {

using CrossPromotion::General::Ads::ICrossPromotionAd;
using CrossPromotion::General::Ads::AdModels::ICrossPromotionAdRetriever;
using CrossPromotion::Interstitials::IInterstitialControllerFactory;
using CrossPromotion::Interstitials::IInterstitialViewController;

class IInterstitialSideMapButton {
public:
    virtual ~IInterstitialSideMapButton() = default;
    virtual engine::EventView<> Clicked() = 0;
    // Shows the ad's button image.
    virtual void UpdateVisuals(ICrossPromotionAd& ad) = 0;
};

// Its texture quad is the template's "Image" child unless set.
class InterstitialSideMapButton final : public SideMapButtons::SideMapButton, public IInterstitialSideMapButton {
public:
    static constexpr std::string_view ClassName = "CrossPromotion.InterstitialSideMapButton";
    engine::Ref<OmbrelUI::UITextureQuad> textureQuad;

    engine::EventView<> Clicked() override { return SideMapButton::Clicked(); }
    void UpdateVisuals(ICrossPromotionAd& ad) override;
    SideMapButtons::AreaSide Side() const override { return SideMapButtons::AreaSide::Right; }
    engine::Vector2 Size() const override { return ElementSize(); }

protected:
    void Awake() override;
};

void RegisterSideButtonsAreaForCrossPromotionComponents(engine::ComponentRegistry& registry);

namespace Assets {
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    // A fresh copy of the template; none when it is missing or carries no such button.
    virtual IInterstitialSideMapButton* CreateCrossPromotionInterstitialSideMapButton() = 0;
};

class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view kTemplate = "CrossPromotionInterstitialSideMapButton";
    IInterstitialSideMapButton* CreateCrossPromotionInterstitialSideMapButton() override;
};
}  // namespace Assets

class IWidgetFactory {
public:
    virtual ~IWidgetFactory() = default;
    virtual IInterstitialSideMapButton* CreateSideMapButton() = 0;
};

class WidgetFactory final : public IWidgetFactory {
public:
    explicit WidgetFactory(std::shared_ptr<Assets::IAssetModel> assetModel) : assetModel(std::move(assetModel)) {}
    IInterstitialSideMapButton* CreateSideMapButton() override { return assetModel->CreateCrossPromotionInterstitialSideMapButton(); }

private:
    std::shared_ptr<Assets::IAssetModel> assetModel;
};

// Lives as long as the side buttons area that made it; its button belongs to the button's object.
class InterstitialSideMapButtonController final : public SideMapButtons::ISideMapButtonController {
public:
    static constexpr const char* PLACEMENT = "MainMapButton";
    // Makes the button and runs the visibility rule once, so that it shows the current ad's image
    // from the start.
    InterstitialSideMapButtonController(std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever,
                                        std::shared_ptr<IInterstitialViewController> interstitialViewController,
                                        std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter, IWidgetFactory& widgetFactory);
    // Hidden while the interstitial requirements fail (the image stays); otherwise the image
    // follows the presentable ad, and the button shows while there is one and it was not tapped.
    bool VisibilityChecker(const std::any& data) override;
    SideMapButtons::ISideMapButton* GetSideMapButtonInstance() override;
    IInterstitialSideMapButton* Button() const { return buttonObject ? button : nullptr; }
    const std::shared_ptr<ICrossPromotionAd>& CurrentPromotionAd() const { return currentPromotionAd; }

private:
    void ButtonClicked();

    std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever;
    std::shared_ptr<IInterstitialViewController> interstitialViewController;
    std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter;
    IInterstitialSideMapButton* button = nullptr;
    engine::Ref<engine::Component> buttonObject;
    std::shared_ptr<ICrossPromotionAd> currentPromotionAd;
    bool buttonHasBeenClicked = false;
    engine::Subscription clicked;
};

class SideMapButtonControllerProvider final : public SideMapButtons::ISideMapButtonControllerProvider {
public:
    // Throws std::invalid_argument for a missing service.
    SideMapButtonControllerProvider(std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever,
                                    std::shared_ptr<IInterstitialControllerFactory> interstitialControllerFactory,
                                    std::shared_ptr<IWidgetFactory> widgetFactory, std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter);
    // One controller with a view controller of its own; none when the button's template is missing.
    std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> CreateButtonControllers() override;

private:
    std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever;
    std::shared_ptr<IInterstitialControllerFactory> interstitialControllerFactory;
    std::shared_ptr<IWidgetFactory> widgetFactory;
    std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter;
};

struct SideButtonsAreaForCrossPromotionSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.SideButtonsAreaForCrossPromotion.SideButtonsAreaForCrossPromotionSystem";
};

class SideButtonsAreaForCrossPromotionSystemBuilder : public Foundation::SystemBuilderFor<SideButtonsAreaForCrossPromotionSystem> {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.SideButtonsAreaForCrossPromotion.SideButtonsAreaForCrossPromotionSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    SideButtonsAreaForCrossPromotionSystemBuilder(std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever,
                                                  std::shared_ptr<IInterstitialControllerFactory> interstitialControllerFactory,
                                                  std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter,
                                                  std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry> registry);
    // Registers the button's provider. With cross promotion switched off (no retriever or
    // controller factory) nothing is registered.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever;
    std::shared_ptr<IInterstitialControllerFactory> interstitialControllerFactory;
    std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter;
    std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry> registry;
};

}  // namespace VantrelModules::SideButtonsAreaForCrossPromotion
