/*
 * Gives each valid special offer a side button with picture, countdown and tap handling. The
 * builder registers a provider; when an area starts, that provider makes one controller per offer,
 * and each controller creates its button from the template. From then on the area's visibility
 * checks drive the countdown, and taps start the offer's flow on the controller's fiber.
 */
#include "game/map/features/sidebuttons/SpecialOfferSideButtons.h"

#include "engine/rendering/Material.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::SpecialOffersForSideMapButtons {

void SpecialOfferSideMapButton::SetTexture(std::shared_ptr<engine::Texture> texture) {
    if (textureQuad) textureQuad->SetTexture(std::move(texture));
}

void SpecialOfferSideMapButton::SetTimeLeft(const std::string& text) {
    if (timer) timer->SetText(text);
}

SpecialOfferButtonController::SpecialOfferButtonController(std::shared_ptr<ISpecialOfferBase> specialOffer,
                                                           std::shared_ptr<ISpecialOfferControllerFactory> specialOfferControllerFactory,
                                                           OmbrelUI::IUIViewManager* uIViewManager,
                                                           ISpecialOfferButtonTemplateAssetFactory& templates)
    : specialOffer(std::move(specialOffer)), specialOfferControllerFactory(std::move(specialOfferControllerFactory)),
      uIViewManager(uIViewManager) {
    button = templates.CreateSpecialOfferSideButton();
    // Without a button the controller stays usable but has nothing to show, and the area
    // controller skips it on the null instance.
    if (!button) return;
    // `this->` matters: the parameter of the same name hides the member and is null after the move
    // in the initializer list.
    button->SetTexture(this->specialOffer->LoadButtonTexture());
    clicked = button->Clicked().Subscribe([this] { ButtonClicked(); });
}

// Members are destroyed in reverse order, so runningFlow would be released before the fiber;
// ending the fiber here stops the flow's coroutine while its flow object is still held.
SpecialOfferButtonController::~SpecialOfferButtonController() { fiber.Terminate(); }

bool SpecialOfferButtonController::VisibilityChecker(const std::any&) {
    if (!specialOffer->IsActivated()) return false;
    // The area's periodic check doubles as the countdown's clock, so the text is refreshed only
    // while the offer is activated.
    UpdateTime();
    return true;
}

void SpecialOfferButtonController::UpdateTime() {
    if (button) button->SetTimeLeft(specialOffer->GetTimeLeft());
}

void SpecialOfferButtonController::ButtonClicked() {
    // The offer may have ended since the last check, and a second tap during a running flow must
    // not replace runningFlow under its coroutine.
    if (!specialOffer->IsActivated() || !fiber.IsTerminated()) return;
    runningFlow = specialOfferControllerFactory->CreateFlow();
    if (!runningFlow) return;
    fiber.Start(runningFlow->Run(uIViewManager, specialOffer, FlowStartedReason::UserClick));
}

std::vector<std::shared_ptr<ISideMapButtonController>> SpecialOfferButtonControllerFactory::CreateButtonControllers() {
    std::vector<std::shared_ptr<ISideMapButtonController>> controllers;
    for (const std::shared_ptr<ISpecialOfferBase>& offer : availableSpecialOffers->GetValidOffers())
        controllers.push_back(
            std::make_shared<SpecialOfferButtonController>(offer, specialOfferControllerFactory, uIViewManager, *templateAssetFactory));
    return controllers;
}

SpecialOffersForSideMapButtonsSystem SpecialOffersForSideMapButtonsSystemBuilder::Build() {
    registry->Register(std::make_shared<SpecialOfferButtonControllerFactory>(templateAssetFactory, availableSpecialOffers,
                                                                             specialOfferControllerFactory, viewManager));
    return {};
}

}  // namespace VantrelModules::SpecialOffersForSideMapButtons
