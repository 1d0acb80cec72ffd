/*
 * Checks the services the offer needs, then wires its objects together in dependency order around
 * one shared feature handler and one shared cooldown. Three objects are announced to outside
 * registries on the way: the handler to the feature manager, the popup placement and the item
 * delivery to their own. The constructor does the checking, so Build uses the required services
 * without testing them again. Type registration is a separate function that Build does not call.
 */
#include "game/store/endlessoffer/model/EndlessOfferSystemBuilder.h"

#include <stdexcept>

namespace VantrelModules::EndlessOffer {

// Checks the member through this->services, because the parameter of the same name has already
// been moved from. The optional screens pointer is left out of the checks.
EndlessOfferSystemBuilder::EndlessOfferSystemBuilder(Services services) : services(std::move(services)) {
    const auto& s = this->services;
    if (!s.fullScreenManager) throw std::invalid_argument("fullScreenManager");
    if (!s.featureManager) throw std::invalid_argument("featureManager");
    if (!s.userSettings) throw std::invalid_argument("userSettings");
    if (!s.configurationGetterFactory) throw std::invalid_argument("configurationGetterFactory");
    if (!s.mainLevels) throw std::invalid_argument("mainLevels");
    if (!s.shop) throw std::invalid_argument("shop");
    if (!s.products) throw std::invalid_argument("products");
    if (!s.analytics) throw std::invalid_argument("analytics");
    if (!s.placementRegistry) throw std::invalid_argument("placementRegistry");
    if (!s.supportedGameItemsRegistry) throw std::invalid_argument("supportedGameItemsRegistry");
    if (!s.inventoryManager) throw std::invalid_argument("inventoryManager");
}

// Each call makes a new set of objects and registers its handler, placement and item delivery
// again; the builder keeps none of them.
std::shared_ptr<EndlessOfferSystem> EndlessOfferSystemBuilder::Build() {
    const auto& s = services;
    auto system = std::make_shared<EndlessOfferSystem>();
    auto handler = std::make_shared<EndlessOfferFeatureHandler>(s.featureManager, s.userSettings);
    system->featureHandler = handler;
    system->purchaser = std::make_shared<EndlessOfferPurchaser>(s.shop, s.products, handler, s.userSettings);
    s.featureManager->RegisterFeatureHandler(handler);
    system->analyticsReporter = std::make_shared<AnalyticsReporter>(s.analytics);
    // Must be set before the cooldown, the progression requirements and the activation are built,
    // since each takes this pointer in its constructor.
    system->config = s.configurationGetterFactory->GetConfiguration<EndlessOfferConfig>();
    system->globalCooldown = std::make_shared<EndlessOfferGlobalCooldown>(s.featureManager, handler, system->config, s.userSettings);
    // The placement below gets the same cooldown object as this factory, so both work on one
    // state.
    system->controllerFactory = std::make_shared<EndlessOfferControllerFactory>(system->globalCooldown, s.screens);
    system->progressionRequirements = std::make_shared<EndlessOfferProgressionRequirements>(s.mainLevels, system->config);
    system->activation = std::make_shared<EndlessOfferActivation>(s.featureManager, handler, system->config, s.mainLevels);
    system->activationHandler =
        std::make_shared<EndlessOfferActivationHandler>(s.fullScreenManager, s.featureManager, handler, system->activation, s.userSettings);
    system->controller = std::make_shared<EndlessOfferController>(s.featureManager, handler, s.userSettings);
    system->tierDataProvider = std::make_shared<EndlessOfferTierDataProvider>(handler);
    system->placement = std::make_shared<EndlessOfferPlacement>(system->controllerFactory, system->controller, system->globalCooldown);
    s.placementRegistry->RegisterRunnable(system->placement);
    system->supportedGameItems = std::make_shared<EndlessOfferSupportedGameItems>(handler, s.inventoryManager, s.userSettings);
    s.supportedGameItemsRegistry->RegisterSupportedGameItems(system->supportedGameItems);
    return system;
}

void RegisterEndlessOfferTypes(core::reflection::Registry& registry) {
    DescribeEndlessOfferData(registry);
    EndlessOfferFeatureHandler::Describe(registry);
    DescribeEndlessOfferEvents(registry);
}

}  // namespace VantrelModules::EndlessOffer
