/*
 * Runs the showing of an offer from the choice to the reward animation. A placement starts the
 * popup controller, which asks the selector for an offer and gets a flow from the controller
 * factory. The flow records the showing, waits for the offer's view and, after a purchase,
 * deactivates the offer and animates its rewards. The steps are nested coroutines, each handed on
 * with co_yield. The presenter adapters at the end pass an offer view to either a placement
 * mediator or a view presenter.
 */
#include "game/store/offers/flow/SpecialOfferFlow.h"

#include <stdexcept>
#include <typeinfo>

#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIView.h"

namespace VantrelModules::SpecialOffers {

SpecialOfferControllerFactory::SpecialOfferControllerFactory(std::shared_ptr<ISpecialOfferViewFactory> viewFactory,
                                                             std::shared_ptr<Common::ISpecialOffersGlobalCoolDown> coolDown,
                                                             std::shared_ptr<Common::IAnalyticsReporter> reporter,
                                                             std::shared_ptr<IRewardLayoutCreator> rewardLayoutCreator,
                                                             std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<IRewardAnimator> rewardAnimator,
                                                             std::shared_ptr<Common::IOfferActivation> offerActivation)
    : viewFactory(std::move(viewFactory)), coolDown(std::move(coolDown)), reporter(std::move(reporter)),
      rewardLayoutCreator(std::move(rewardLayoutCreator)), shop(std::move(shop)), rewardAnimator(std::move(rewardAnimator)),
      offerActivation(std::move(offerActivation)) {
    if (!this->viewFactory) throw std::invalid_argument("viewFactory");
    if (!this->coolDown) throw std::invalid_argument("coolDown");
    if (!this->reporter) throw std::invalid_argument("reporter");
    if (!this->shop) throw std::invalid_argument("shop");
    if (!this->rewardAnimator) throw std::invalid_argument("rewardAnimator");
    if (!this->offerActivation) throw std::invalid_argument("offerActivation");
}

std::shared_ptr<ISpecialOfferFlow> SpecialOfferControllerFactory::CreateFlow() {
    // The flow keeps the factory alive through shared_from_this, so the factory must itself be
    // owned by a std::shared_ptr; otherwise this call throws std::bad_weak_ptr.
    return std::make_shared<SpecialOfferFlow>(reporter, shared_from_this(), coolDown, rewardAnimator, offerActivation);
}

std::shared_ptr<ISpecialOfferViewController> SpecialOfferControllerFactory::CreateViewController(std::shared_ptr<ISpecialOffer> offer) {
    return std::make_shared<SpecialOfferViewController>(viewFactory, reporter, std::move(offer), rewardLayoutCreator, shop);
}

SpecialOfferFlow::SpecialOfferFlow(std::shared_ptr<Common::IAnalyticsReporter> reporter, std::shared_ptr<ISpecialOfferControllerFactory> factory,
                                   std::shared_ptr<Common::ISpecialOffersGlobalCoolDown> coolDown, std::shared_ptr<IRewardAnimator> rewardAnimator,
                                   std::shared_ptr<Common::IOfferActivation> offerActivation)
    : parts{std::move(reporter), std::move(factory), std::move(coolDown), std::move(rewardAnimator), std::move(offerActivation)} {
    // Tests the stored parts, since the parameters have been moved from by now.
    if (!parts.reporter || !parts.factory || !parts.coolDown || !parts.rewardAnimator || !parts.offerActivation)
        throw std::invalid_argument("SpecialOfferFlow needs the reporter, the factory, the cooldown, the animator and the activation");
}

Fibers::Coroutine SpecialOfferFlow::Run(std::shared_ptr<ISpecialOfferPresenter> presenter, Common::OfferPtr offer, Common::FlowStartedReason reason) {
    // Cast at the call, so that a wrong offer fails where it is handed in.
    auto specialOffer = std::dynamic_pointer_cast<ISpecialOffer>(offer);
    // A null offer ends up here too, because the cast of a null pointer is null. Run is an
    // ordinary function and not a coroutine, which is why the exception reaches the caller
    // directly; a co_yield or co_return in this body would change that.
    if (!specialOffer) throw std::bad_cast();
    return Show(parts, std::move(presenter), std::move(specialOffer), reason);
}

// The parts arrive by value, so the coroutine frame holds its own shared pointers and the body
// reads no members of the flow. Keep it so: a coroutine can outlive the object that started it.
Fibers::Coroutine SpecialOfferFlow::Show(Parts parts, std::shared_ptr<ISpecialOfferPresenter> presenter, std::shared_ptr<ISpecialOffer> offer,
                                         Common::FlowStartedReason reason) {
    // The timestamp, the cooldown and the analytics entry are all done before the view is created,
    // so they count a showing that ends without a purchase as well.
    offer->SetLastShowingTimeStamp();
    parts.coolDown->Reset();
    parts.reporter->LogSpecialOfferFlowStarted(*offer, reason);
    const auto controller = parts.factory->CreateViewController(offer);
    // Starts as false, so a view that ends without reporting a purchase leaves the offer active
    // and skips the reward steps. The holder lives in this coroutine's frame and is read after the
    // view's coroutine has been yielded.
    Fibers::EnumeratorResult<bool> purchased(false);
    Fibers::Coroutine showing = controller->ShowView(std::move(presenter), purchased);
    co_yield std::move(showing);
    if (!purchased.value()) co_return;
    // The rewards are taken while the offer is still active, before the next line deactivates it.
    auto rewards = offer->GetReward();
    // Comes before the animation, so the offer is already deactivated if the animation does not
    // run to its end.
    parts.offerActivation->DeactivateOffer(offer->FeatureInstanceId(), Common::DeactivationReason::RewardGiven);
    Fibers::Coroutine presenting = parts.rewardAnimator->AnimateClaimingRewards(std::move(rewards));
    co_yield std::move(presenting);
}

SpecialOfferPopupController::SpecialOfferPopupController(std::shared_ptr<Common::ISpecialOfferSelector> selector,
                                                         std::shared_ptr<ISpecialOfferControllerFactory> factory)
    : selector(std::move(selector)), factory(std::move(factory)) {
    if (!this->selector) throw std::invalid_argument("selector");
    if (!this->factory) throw std::invalid_argument("factory");
}

Fibers::Coroutine SpecialOfferPopupController::Run(std::shared_ptr<ISpecialOfferPresenter> presenter, Common::SpecialOfferDTO dto) {
    // Whatever option the caller set is overwritten. The two options are joined as bits through
    // their integer values, and dto is a copy, so the caller's own object is unaffected.
    dto.SelectorOption = static_cast<Common::SpecialOfferSelectorOptions>(static_cast<std::int32_t>(Common::SpecialOfferSelectorOptions::OfferWithDeferredPurchase) |
                                                                          static_cast<std::int32_t>(Common::SpecialOfferSelectorOptions::ActivatedOffer));
    const auto offer = selector->GetOffer(dto);
    // With nothing to show the coroutine ends before popupFlowStarted is raised, so listeners hear
    // of a popup only when an offer was found.
    if (!offer) co_return;
    popupFlowStarted.Invoke();
    const auto flow = factory->CreateFlow();
    // The selected offer must be an ISpecialOffer, or this call throws std::bad_cast, by which
    // time the event has already been raised. The local flow stays in this frame while the inner
    // coroutine runs.
    Fibers::Coroutine running = flow->Run(std::move(presenter), offer, Common::FlowStartedReason::Automatic);
    co_yield std::move(running);
}

SpecialOffersPlacementRunnable::SpecialOffersPlacementRunnable(std::shared_ptr<ISpecialOfferPopupController> popupController)
    : popupController(std::move(popupController)) {
    if (!this->popupController) throw std::invalid_argument("popupController");
}

Fibers::Coroutine SpecialOffersPlacementRunnable::Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) {
    // A default request is enough, because the popup controller sets the selector option itself.
    // The adapter is created for each run and handed over as a shared pointer.
    return popupController->Run(std::make_shared<MediatorPresenter>(std::move(placementViewMediator)), Common::SpecialOfferDTO{});
}

void MediatorPresenter::ShowViewInstance(ISpecialOfferView& view) {
    // The offer view interface is separate from the toolkit's view class, so the cast looks at the
    // actual object. If it is not a UIView, or there is no mediator, nothing is shown and no error
    // is raised.
    if (auto* uiView = dynamic_cast<OmbrelUI::UIView*>(&view); uiView && mediator) mediator->ShowViewInstance(*uiView);
}

void ViewManagerPresenter::ShowViewInstance(ISpecialOfferView& view) {
    // The same rule as for the mediator, with the view presenter as the target.
    if (auto* uiView = dynamic_cast<OmbrelUI::UIView*>(&view); uiView && presenter) presenter->ShowViewInstance(*uiView);
}

}  // namespace VantrelModules::SpecialOffers
