/*
 * Moves offers in and out of the activated state through the feature manager and reports each
 * change to analytics. An update signal reaches the listener, which has the deactivator clear
 * expired offers and then the activator take the selector's choice; both end in the one
 * OfferActivation object. Separately, delivered marker items are written as pending purchases into
 * the feature type's shared data. The constructors throw on a null dependency, so the methods use
 * their parts without checking.
 */
#include "game/store/offers/model/OfferActivation.h"

#include <stdexcept>

namespace VantrelModules::SpecialOffersCommon {

OfferActivation::OfferActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                                 std::shared_ptr<IAnalyticsReporter> analytics)
    : featureManager(std::move(featureManager)), handler(std::move(handler)), analytics(std::move(analytics)) {
    // The parameter of the same name was moved from and is now null, so the test must go through
    // this-> to reach the member.
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->analytics) throw std::invalid_argument("analytics");
}

void OfferActivation::EnsureOfferIsActivated(ISpecialOfferBase& offer) {
    // Makes repeated calls harmless: only the call that finds the offer not activated goes on to
    // activate and log.
    if (offer.IsActivated()) return;
    offer.Activate();
    analytics->LogSpecialOfferActivated(offer);
}

void OfferActivation::DeactivateExpiredOffers() {
    const std::string type = handler->FeatureType();
    for (const auto& instance : featureManager->GetAllActivatedFeaturesUnfiltered()) {
        // The list covers activated features of every type, so instances without data or of
        // another type are passed over before the handler is asked about them.
        if (!instance || !instance->FeatureData() || instance->FeatureData()->Type != type) continue;
        if (featureManager->ShouldDeactivateFeature(*handler, instance)) DeactivateOffer(instance->Id(), DeactivationReason::Expiration);
    }
}

void OfferActivation::DeactivateOffer(const std::string& featureInstanceId, DeactivationReason reason) {
    // Looked up again by id, so callers need only the id and a second call for an instance already
    // gone logs nothing.
    const auto instance = featureManager->GetActivatedFeature(*handler, featureInstanceId);
    if (!instance) return;
    analytics->LogSpecialOfferDeactivated(featureInstanceId, handler->FeatureType(), std::string(), reason);
    featureManager->DeactivateFeature(*handler, instance);
}

SpecialOfferActivator::SpecialOfferActivator(std::shared_ptr<IOfferActivation> offerActivation, std::shared_ptr<ISpecialOfferSelector> selector)
    : offerActivation(std::move(offerActivation)), selector(std::move(selector)) {
    if (!this->offerActivation) throw std::invalid_argument("offerActivation");
    if (!this->selector) throw std::invalid_argument("selector");
}

void SpecialOfferActivator::Activate() {
    SpecialOfferDTO dto;
    // Restricts the selector to offers that may be activated, as opposed to ones to be shown.
    dto.SelectorOption = SpecialOfferSelectorOptions::ActivatableOffer;
    ActivateOffer(selector->GetOffer(dto));
}

void SpecialOfferActivator::ActivateOffer(const OfferPtr& offer) {
    // A null offer means the selector found none, so its result can be passed in unchecked.
    if (offer) offerActivation->EnsureOfferIsActivated(*offer);
}

SpecialOfferDeactivator::SpecialOfferDeactivator(std::shared_ptr<IOfferActivation> offerActivation)
    : offerActivation(std::move(offerActivation)) {
    if (!this->offerActivation) throw std::invalid_argument("offerActivation");
}

SpecialOfferActivationContextListener::SpecialOfferActivationContextListener(std::shared_ptr<ISpecialOfferActivator> activator,
                                                                             std::shared_ptr<ISpecialOfferDeactivator> deactivator,
                                                                             ISpecialOfferActivationContext& activationContext)
    : activator(std::move(activator)), deactivator(std::move(deactivator)) {
    if (!this->activator) throw std::invalid_argument("activator");
    if (!this->deactivator) throw std::invalid_argument("deactivator");
    // Subscribed last, after the null checks, so the callback cannot meet a missing part. The
    // lambda captures this; the subscription is kept as a member to tie it to the listener.
    updateOffers = activationContext.UpdateOffers().Subscribe([this] { UpdateOffers(); });
}

void SpecialOfferActivationContextListener::UpdateOffers() {
    // Expired offers go first, so that the selector chooses from the state left after they are
    // removed.
    deactivator->DeactivateExpiredOffers();
    activator->Activate();
}

SpecialOffersSupportedGameItems::SpecialOffersSupportedGameItems(std::shared_ptr<FM::IFeatureManager> featureManager,
                                                                 std::shared_ptr<FM::IFeatureTypeHandler> handler)
    : featureManager(std::move(featureManager)), handler(std::move(handler)) {
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
}

// Appends one entry per supported item and ignores the rest: a marker for A, some other item and a
// marker for B add A and B in that order. The same id delivered twice is added twice.
void SpecialOffersSupportedGameItems::GiveItems(const std::vector<GameItems::GameItem>& items, const GameItems::PurchaseInfoDto&) {
    const auto data = std::dynamic_pointer_cast<SpecialOfferCustomData>(featureManager->GetFeatureTypeCustomData(*handler));
    if (!data) return;
    for (const auto& item : items)
        if (IsItemSupported(item)) data->PendingPurchases.push_back(item.ItemId);
}

}  // namespace VantrelModules::SpecialOffersCommon
