// The endless offer as start-up builds it by hand after composition: the handler registered with
// the feature manager, the activation on the full-screen changes, the popup placement and the
// delivery of "EndlessOffer" items.
#pragma once

#include <memory>

#include "game/inventory/items/GameItems.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/store/endlessoffer/model/EndlessOfferEvents.h"
#include "game/store/endlessoffer/model/EndlessOfferFlow.h"
#include "game/store/endlessoffer/model/EndlessOfferPurchase.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace VantrelModules::EndlessOffer {

struct EndlessOfferSystem {
    std::shared_ptr<IEndlessOfferController> controller;
    std::shared_ptr<IEndlessOfferControllerFactory> controllerFactory;
    std::shared_ptr<IEndlessOfferFeatureHandler> featureHandler;
    std::shared_ptr<IEndlessOfferActvation> activation;
    std::shared_ptr<IEndlessOfferProgressionRequirements> progressionRequirements;
    std::shared_ptr<IEndlessOfferGlobalCooldown> globalCooldown;
    std::shared_ptr<IEndlessOfferTierDataProvider> tierDataProvider;
    std::shared_ptr<IEndlessOfferPurchaser> purchaser;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<EndlessOfferConfigGetter> config;
    std::shared_ptr<EndlessOfferActivationHandler> activationHandler;
    std::shared_ptr<EndlessOfferPlacement> placement;
    std::shared_ptr<EndlessOfferSupportedGameItems> supportedGameItems;
};

class EndlessOfferSystemBuilder {
public:
    struct Services {
        std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
        std::shared_ptr<FM::IFeatureManager> featureManager;
        std::shared_ptr<Vantrel::IUserSettings> userSettings;
        std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
        std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels;
        std::shared_ptr<Purchasing::IShop> shop;
        std::shared_ptr<InAppPurchase::IProducts> products;
        std::shared_ptr<Analytics::IAnalytics> analytics;
        std::shared_ptr<placements::IPlacementRunnableRegistry> placementRegistry;
        std::shared_ptr<GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry;
        std::shared_ptr<economy::IInventoryManager> inventoryManager;
        // Optional: without it the offer runs and delivers but shows no screen.
        std::shared_ptr<IEndlessOfferViewControllerFactory> screens;
    };
    // std::invalid_argument naming the first missing service.
    explicit EndlessOfferSystemBuilder(Services services);
    std::shared_ptr<EndlessOfferSystem> Build();

private:
    Services services;
};

// The section, metadata, custom data, handler and events.
void RegisterEndlessOfferTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::EndlessOffer
