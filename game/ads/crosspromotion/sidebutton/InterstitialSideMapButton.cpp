#include "game/ads/crosspromotion/sidebutton/InterstitialSideMapButton.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/map/features/sidebuttons/TemplateSideMapButton.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/ads/InterstitialPresenter.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"

namespace VantrelModules::SideButtonsAreaForCrossPromotion {

void InterstitialSideMapButton::Awake() {
    widgets::template_parts::FillIn(textureQuad, widgets::template_parts::ChildComponent<OmbrelUI::UITextureQuad>(*this, "Image"));
}

void InterstitialSideMapButton::UpdateVisuals(ICrossPromotionAd& ad) {
    if (textureQuad) textureQuad->SetTexture(ad.GetButtonImage());
}

void RegisterSideButtonsAreaForCrossPromotionComponents(engine::ComponentRegistry& registry) {
    registry.Register<InterstitialSideMapButton>(std::string(InterstitialSideMapButton::ClassName));
}

IInterstitialSideMapButton* Assets::AssetModel::CreateCrossPromotionInterstitialSideMapButton() {
    return SideMapButtons::InstantiateSideMapButtonComponent<IInterstitialSideMapButton>(kTemplate);
}

InterstitialSideMapButtonController::InterstitialSideMapButtonController(std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever,
                                                                         std::shared_ptr<IInterstitialViewController> interstitialViewController,
                                                                         std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter,
                                                                         IWidgetFactory& widgetFactory)
    : interstitialAdRetriever(std::move(interstitialAdRetriever)),
      interstitialViewController(std::move(interstitialViewController)),
      interstitialPresenter(std::move(interstitialPresenter)) {
    button = widgetFactory.CreateSideMapButton();
    buttonObject = dynamic_cast<engine::Component*>(button);
    if (button) clicked = button->Clicked().Subscribe([this] { ButtonClicked(); });
    VisibilityChecker(std::any());
}

bool InterstitialSideMapButtonController::VisibilityChecker(const std::any&) {
    if (!interstitialPresenter->InterstitialRequirementsAreMet()) return false;
    std::shared_ptr<ICrossPromotionAd> ad = interstitialAdRetriever->GetPresentablePromotion();
    if (ad != currentPromotionAd) {
        if (ad && Button()) button->UpdateVisuals(*ad);
        currentPromotionAd = ad;
    }
    return !buttonHasBeenClicked && ad != nullptr;
}

SideMapButtons::ISideMapButton* InterstitialSideMapButtonController::GetSideMapButtonInstance() {
    return dynamic_cast<SideMapButtons::ISideMapButton*>(Button());
}

void InterstitialSideMapButtonController::ButtonClicked() {
    interstitialViewController->ShowViewIfPossible(CrossPromotion::General::Ads::AdGroupContext(std::string(PLACEMENT)));
    buttonHasBeenClicked = true;
}

SideMapButtonControllerProvider::SideMapButtonControllerProvider(std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever,
                                                                 std::shared_ptr<IInterstitialControllerFactory> interstitialControllerFactory,
                                                                 std::shared_ptr<IWidgetFactory> widgetFactory,
                                                                 std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter)
    : interstitialAdRetriever(std::move(interstitialAdRetriever)),
      interstitialControllerFactory(std::move(interstitialControllerFactory)),
      widgetFactory(std::move(widgetFactory)),
      interstitialPresenter(std::move(interstitialPresenter)) {
    if (!this->interstitialAdRetriever || !this->interstitialControllerFactory || !this->widgetFactory || !this->interstitialPresenter)
        throw std::invalid_argument("SideMapButtonControllerProvider is missing a service");
}

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> SideMapButtonControllerProvider::CreateButtonControllers() {
    auto controller = std::make_shared<InterstitialSideMapButtonController>(
        interstitialAdRetriever, interstitialControllerFactory->CreateViewController(), interstitialPresenter, *widgetFactory);
    if (!controller->Button()) return {};
    return {controller};
}

SideButtonsAreaForCrossPromotionSystemBuilder::SideButtonsAreaForCrossPromotionSystemBuilder(
    std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever, std::shared_ptr<IInterstitialControllerFactory> interstitialControllerFactory,
    std::shared_ptr<Ads::IInterstitialPresenter> interstitialPresenter,
    std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry> registry)
    : interstitialAdRetriever(std::move(interstitialAdRetriever)),
      interstitialControllerFactory(std::move(interstitialControllerFactory)),
      interstitialPresenter(std::move(interstitialPresenter)),
      registry(std::move(registry)) {}

std::shared_ptr<Foundation::ISystem> SideButtonsAreaForCrossPromotionSystemBuilder::Build() {
    if (!registry) throw std::invalid_argument("SideButtonsAreaForCrossPromotionSystemBuilder needs the side map buttons' registry");
    if (interstitialAdRetriever && interstitialControllerFactory && interstitialPresenter) {
        auto widgetFactory = std::make_shared<WidgetFactory>(std::make_shared<Assets::AssetModel>());
        registry->Register(std::make_shared<SideMapButtonControllerProvider>(interstitialAdRetriever, interstitialControllerFactory, widgetFactory,
                                                                             interstitialPresenter));
    }
    return std::make_shared<SideButtonsAreaForCrossPromotionSystem>();
}

void SideButtonsAreaForCrossPromotionSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<SideButtonsAreaForCrossPromotionSystem>().Implements<Foundation::ISystem>();
    Foundation::RegisterSystemBuilder<SideButtonsAreaForCrossPromotionSystemBuilder>(registry)
        .Constructor<std::shared_ptr<ICrossPromotionAdRetriever>, std::shared_ptr<IInterstitialControllerFactory>,
                     std::shared_ptr<Ads::IInterstitialPresenter>, std::shared_ptr<SideMapButtons::ISideMapButtonControllerProviderRegistry>>();
}

}  // namespace VantrelModules::SideButtonsAreaForCrossPromotion
