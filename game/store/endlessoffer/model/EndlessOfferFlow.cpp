/*
 * Shows the offer when its placement runs. The placement checks for an offer and for the cooldown,
 * has the factory make a flow, and yields to it; the flow creates the view controller, resets the
 * cooldown and yields until the view has closed. The flow resets the cooldown held by the factory
 * while the placement tests its own, so a showing holds back the next one only if both work on the
 * same state.
 */
#include "game/store/endlessoffer/model/EndlessOfferFlow.h"

#include <stdexcept>

namespace VantrelModules::EndlessOffer {

EndlessOfferControllerFactory::EndlessOfferControllerFactory(std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown,
                                                             std::shared_ptr<IEndlessOfferViewControllerFactory> screens)
    : cooldown(std::move(cooldown)), screens(std::move(screens)) {
    if (!this->cooldown) throw std::invalid_argument("cooldown");
}

// The factory must itself be owned by a shared_ptr, or shared_from_this() throws
// std::bad_weak_ptr. The flow then keeps the factory alive.
std::shared_ptr<IEndlessOfferFlow> EndlessOfferControllerFactory::CreateFlow() { return std::make_shared<EndlessOfferFlow>(shared_from_this(), cooldown); }

std::shared_ptr<IEndlessOfferViewController> EndlessOfferControllerFactory::CreateViewController(std::shared_ptr<IEndlessOffer> offer) {
    return screens && offer ? screens->Create(std::move(offer)) : nullptr;
}

EndlessOfferFlow::EndlessOfferFlow(std::shared_ptr<IEndlessOfferControllerFactory> factory, std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown)
    : factory(std::move(factory)), cooldown(std::move(cooldown)) {
    if (!this->factory) throw std::invalid_argument("factory");
    if (!this->cooldown) throw std::invalid_argument("cooldown");
}

Fibers::Coroutine EndlessOfferFlow::Run(std::shared_ptr<placements::IViewPresentation> presenter, std::shared_ptr<IEndlessOffer> offer) {
    // Not a coroutine itself: the members are copied into Show's parameters during this call, and
    // Show, being static, needs no flow object afterwards.
    return Show(factory, cooldown, std::move(presenter), std::move(offer));
}

Fibers::Coroutine EndlessOfferFlow::Show(std::shared_ptr<IEndlessOfferControllerFactory> factory, std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown,
                                         std::shared_ptr<placements::IViewPresentation> presenter, std::shared_ptr<IEndlessOffer> offer) {
    const auto viewController = factory->CreateViewController(std::move(offer));
    if (!viewController) co_return;
    // Comes after the null check, so that a screen that was never created costs no cooldown, and
    // before the yield, so that the time counts from the opening of the view and not from its
    // closing.
    cooldown->Reset();
    co_yield viewController->ShowView(std::move(presenter));
}

EndlessOfferPlacement::EndlessOfferPlacement(std::shared_ptr<IEndlessOfferControllerFactory> factory,
                                             std::shared_ptr<IEndlessOfferController> controller,
                                             std::shared_ptr<IEndlessOfferGlobalCooldown> cooldown)
    : factory(std::move(factory)), controller(std::move(controller)), cooldown(std::move(cooldown)) {
    if (!this->factory) throw std::invalid_argument("factory");
    if (!this->controller) throw std::invalid_argument("controller");
    if (!this->cooldown) throw std::invalid_argument("cooldown");
}

// A coroutine that reads the members when it is stepped, so the placement has to be alive at that
// point.
Fibers::Coroutine EndlessOfferPlacement::Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) {
    const auto offer = controller->GetEndlessOffer();
    if (!offer || cooldown->IsCoolingDown()) co_return;
    const auto flow = factory->CreateFlow();
    co_yield flow->Run(std::move(placementViewMediator), offer);
}

}  // namespace VantrelModules::EndlessOffer
