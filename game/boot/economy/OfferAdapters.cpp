#include "game/boot/economy/OfferAdapters.h"

#include <stdexcept>

#include "engine/rendering/Material.h"

namespace Fablewick::Economy {

namespace SO = VantrelModules::SpecialOffers;

SideButtonOffer::SideButtonOffer(StoreOffers::OfferPtr offer) : offer(std::move(offer)) {
    if (!this->offer) throw std::invalid_argument("offer");
}

std::shared_ptr<engine::Texture> SideButtonOffer::LoadButtonTexture() { return offer->LoadButtonTexture(); }

SideButtonAvailableOffers::SideButtonAvailableOffers(std::shared_ptr<StoreOffers::IAvailableSpecialOffers> offers) : offers(std::move(offers)) {
    if (!this->offers) throw std::invalid_argument("offers");
}

std::vector<std::shared_ptr<SideOffers::ISpecialOfferBase>> SideButtonAvailableOffers::GetValidOffers() {
    std::vector<std::shared_ptr<SideOffers::ISpecialOfferBase>> wrapped;
    for (auto& offer : offers->GetValidOffers()) wrapped.push_back(std::make_shared<SideButtonOffer>(std::move(offer)));
    return wrapped;
}

std::shared_ptr<SpecialOffersBuilt> BuildSpecialOffers(const SpecialOffersServices& services) {
    if (!services.featureManager) throw std::invalid_argument("featureManager");
    if (!services.configurationGetterFactory) throw std::invalid_argument("configurationGetterFactory");
    if (!services.lifeCycleEvents) throw std::invalid_argument("lifeCycleEvents");
    if (!services.featureSyncPoints) throw std::invalid_argument("featureSyncPoints");
    auto built = std::make_shared<SpecialOffersBuilt>();
    built->activationContext =
        std::make_shared<SO::SpecialOfferActivationContext>(*services.lifeCycleEvents, *services.featureManager, *services.featureSyncPoints);
    auto handler = std::make_shared<SO::SpecialOffersHandler>(
        services.configurationGetterFactory->GetConfiguration<StoreOffers::SpecialOffersConfig>());
    SO::SpecialOffersSystemBuilder::Services module;
    module.products = services.products;
    module.featureManager = services.featureManager;
    module.configurationGetterFactory = services.configurationGetterFactory;
    module.rewardInformationProvider = std::make_shared<SO::SpecialOffersRewardInformationProvider>();
    module.analytics = services.analytics;
    module.supportedGameItemsRegistry = services.supportedGameItemsRegistry;
    module.mainLevels = services.mainLevels;
    module.activationContext = built->activationContext.get();
    module.textureFromUrlLoader = std::make_shared<SO::TextureFromUrlLoader>(handler, services.featureManager);
    module.specialOffersHandler = handler;
    built->system = SO::SpecialOffersSystemBuilder(std::move(module)).Build();
    built->sideButtonOffers = std::make_shared<SideButtonAvailableOffers>(built->system->availableSpecialOffers);
    return built;
}

}  // namespace Fablewick::Economy
