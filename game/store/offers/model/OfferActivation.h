// Bringing offers up to date: activation with its event, deactivation of expired offers, the
// listener that runs both on each UpdateOffers, and the delivery hook that marks a bought offer
// as having a pending purchase.
#pragma once

#include <memory>
#include <string>

#include "game/inventory/items/GameItems.h"
#include "game/store/offers/analytics/SpecialOfferEvents.h"
#include "game/store/offers/model/SpecialOfferInterfaces.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::SpecialOffersCommon {

class IOfferActivation {
public:
    virtual ~IOfferActivation() = default;
    virtual void EnsureOfferIsActivated(ISpecialOfferBase& offer) = 0;
    virtual void DeactivateExpiredOffers() = 0;
    virtual void DeactivateOffer(const std::string& featureInstanceId, DeactivationReason reason) = 0;
};

class OfferActivation final : public IOfferActivation {
public:
    OfferActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler,
                    std::shared_ptr<IAnalyticsReporter> analytics);
    // An offer already activated is left alone and logs nothing.
    void EnsureOfferIsActivated(ISpecialOfferBase& offer) override;
    void DeactivateExpiredOffers() override;
    // Logs "specialOfferDeactivated", then deactivates; an id without an activated instance does nothing.
    void DeactivateOffer(const std::string& featureInstanceId, DeactivationReason reason) override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<FM::IFeatureTypeHandler> handler;
    std::shared_ptr<IAnalyticsReporter> analytics;
};

class SpecialOfferActivator final : public ISpecialOfferActivator {
public:
    SpecialOfferActivator(std::shared_ptr<IOfferActivation> offerActivation, std::shared_ptr<ISpecialOfferSelector> selector);
    // Activates the selector's activatable choice at "MapIdle", if any.
    void Activate() override;
    void ActivateOffer(const OfferPtr& offer) override;

private:
    std::shared_ptr<IOfferActivation> offerActivation;
    std::shared_ptr<ISpecialOfferSelector> selector;
};

class SpecialOfferDeactivator final : public ISpecialOfferDeactivator {
public:
    explicit SpecialOfferDeactivator(std::shared_ptr<IOfferActivation> offerActivation);
    void DeactivateExpiredOffers() override { offerActivation->DeactivateExpiredOffers(); }

private:
    std::shared_ptr<IOfferActivation> offerActivation;
};

// Activating an offer makes the feature manager raise its activation, which the game's context
// answers with UpdateOffers again, inside the same call: one update thus activates every offer
// that passes, highest priority first, and their events are logged as the nested calls return.
class SpecialOfferActivationContextListener final {
public:
    SpecialOfferActivationContextListener(std::shared_ptr<ISpecialOfferActivator> activator, std::shared_ptr<ISpecialOfferDeactivator> deactivator,
                                          ISpecialOfferActivationContext& activationContext);

private:
    void UpdateOffers();
    std::shared_ptr<ISpecialOfferActivator> activator;
    std::shared_ptr<ISpecialOfferDeactivator> deactivator;
    engine::Subscription updateOffers;
};

// Turns each delivered "special-offer" marker item into a pending purchase of that instance.
class SpecialOffersSupportedGameItems final : public GameItems::ISupportedGameItems {
public:
    SpecialOffersSupportedGameItems(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::IFeatureTypeHandler> handler);
    bool IsItemSupported(const GameItems::GameItem& item) override { return item.ItemType == handler->FeatureType(); }
    void GiveItems(const std::vector<GameItems::GameItem>& items, const GameItems::PurchaseInfoDto& info) override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<FM::IFeatureTypeHandler> handler;
};

}  // namespace VantrelModules::SpecialOffersCommon
