// The special offers module as start-up composes it by hand: the validators, the offers and
// their choice, the cooldown, analytics, activation and the delivery hook over one handler.
#pragma once

#include <memory>

#include "game/boot/glue/api/IMainLevels.h"
#include "game/inventory/items/GameItems.h"
#include "game/store/iap/store/StoreInterfaces.h"
#include "game/store/offers/feature/SpecialOfferValidators.h"
#include "game/store/offers/feature/SpecialOffersHandler.h"
#include "game/store/offers/model/OfferActivation.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace VantrelModules::SpecialOffers {

// The module's build result. The offer controller factory and the popup controller join it
// with the offer screen.
struct SpecialOffersSystem {
    std::shared_ptr<ISpecialOffersHandler> specialOffersHandler;
    std::shared_ptr<Common::IAvailableSpecialOffers> availableSpecialOffers;
    std::shared_ptr<Common::ISpecialOfferSelector> specialOfferSelector;
    std::shared_ptr<Common::ISpecialOfferActivator> specialOfferActivator;
    std::shared_ptr<ISpecialOfferValidatorRegistry> specialOfferValidatorRegistry;
    // Also kept, as the screen will need them.
    std::shared_ptr<Common::ISpecialOffersGlobalCoolDown> globalCoolDown;
    std::shared_ptr<Common::IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<Common::IOfferActivation> offerActivation;
    std::shared_ptr<Common::SpecialOfferActivationContextListener> activationContextListener;
};

class SpecialOffersSystemBuilder {
public:
    struct Services {
        std::shared_ptr<InAppPurchase::IProducts> products;
        std::shared_ptr<FM::IFeatureManager> featureManager;
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
        std::shared_ptr<Common::IRewardInformationProvider> rewardInformationProvider;
        std::shared_ptr<Analytics::IAnalytics> analytics;
        std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry;
        std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels;
        // Outlives the system.
        Common::ISpecialOfferActivationContext* activationContext = nullptr;
        std::shared_ptr<Common::ITextureFromUrlLoader> textureFromUrlLoader;
        std::shared_ptr<ISpecialOffersHandler> specialOffersHandler;
    };
    // std::invalid_argument naming the first missing service.
    explicit SpecialOffersSystemBuilder(Services services);
    // Registers the delivery hook with the registry and the handler with the feature manager.
    std::shared_ptr<SpecialOffersSystem> Build();

private:
    Services services;
};

// Registers the module's classes: the section, metadata, custom data, handler and events.
void RegisterStoreOffersTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::SpecialOffers
