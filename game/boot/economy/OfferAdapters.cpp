/*
 * Builds the special-offers module and its screens in two steps and adapts the store's offers and
 * flows to the interfaces of the side map buttons. BuildSpecialOffers makes the system and the
 * wrapped offer list; BuildSpecialOfferScreens then needs that same result and adds the templates,
 * controller factory, popup and button flows to it. When a button starts a flow, its offer is
 * unwrapped again and handed to the store's flow.
 */
#include "game/boot/economy/OfferAdapters.h"

#include <stdexcept>

#include "engine/rendering/Material.h"
#include "game/boot/glue/ModuleProviders.h"
#include "game/store/offers/flow/SpecialOfferRewardAnimator.h"
#include "game/store/shop/RewardItemFactory.h"
#include "ui/toolkit/views/IUIViewManager.h"

namespace Fablewick::Economy {

namespace SO = VantrelModules::SpecialOffers;

SideButtonOffer::SideButtonOffer(StoreOffers::OfferPtr offer) : offer(std::move(offer)) {
    // The parameter hides the member of the same name and is empty after the move, so the check
    // has to go through this.
    if (!this->offer) throw std::invalid_argument("offer");
}

std::shared_ptr<engine::Texture> SideButtonOffer::LoadButtonTexture() { return offer->LoadButtonTexture(); }

SideButtonAvailableOffers::SideButtonAvailableOffers(std::shared_ptr<StoreOffers::IAvailableSpecialOffers> offers) : offers(std::move(offers)) {
    if (!this->offers) throw std::invalid_argument("offers");
}

std::vector<std::shared_ptr<SideOffers::ISpecialOfferBase>> SideButtonAvailableOffers::GetValidOffers() {
    std::vector<std::shared_ptr<SideOffers::ISpecialOfferBase>> wrapped;
    // Each call makes new wrappers, so the same store offer comes back under a different pointer;
    // compare offers through StoreOffer() and not by wrapper.
    for (auto& offer : offers->GetValidOffers()) wrapped.push_back(std::make_shared<SideButtonOffer>(std::move(offer)));
    return wrapped;
}

std::shared_ptr<SpecialOffersBuilt> BuildSpecialOffers(const SpecialOffersServices& services) {
    // These four are the services this function dereferences itself. The checks run in order: with
    // both featureManager and lifeCycleEvents null, the exception says "featureManager".
    if (!services.featureManager) throw std::invalid_argument("featureManager");
    if (!services.configurationGetterFactory) throw std::invalid_argument("configurationGetterFactory");
    if (!services.lifeCycleEvents) throw std::invalid_argument("lifeCycleEvents");
    if (!services.featureSyncPoints) throw std::invalid_argument("featureSyncPoints");
    auto built = std::make_shared<SpecialOffersBuilt>();
    // The result owns the context because the module below receives only a raw pointer to it. It
    // is declared before the system in SpecialOffersBuilt, so it is released after the result's
    // own hold on the system.
    built->activationContext =
        std::make_shared<SO::SpecialOfferActivationContext>(*services.lifeCycleEvents, *services.featureManager, *services.featureSyncPoints);
    // The texture loader and the module share this one handler, and so the same configuration.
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
    // This has to follow Build(), as the list comes from the finished system and the wrapper
    // throws on a null one.
    built->sideButtonOffers = std::make_shared<SideButtonAvailableOffers>(built->system->availableSpecialOffers);
    return built;
}

SideButtonOfferFlow::SideButtonOfferFlow(std::shared_ptr<SO::ISpecialOfferFlow> flow) : flow(std::move(flow)) {
    if (!this->flow) throw std::invalid_argument("flow");
}

Fibers::Coroutine SideButtonOfferFlow::Run(OmbrelUI::IUIViewManager* viewPresenter, std::shared_ptr<SideOffers::ISpecialOfferBase> offer,
                                           SideOffers::FlowStartedReason reason) {
    // The cast is also null for a null offer, so both a missing offer and a foreign one leave
    // through the next line.
    const auto* wrapped = dynamic_cast<SideButtonOffer*>(offer.get());
    if (!wrapped) return {};
    // The two enums share a name but are separate types, so the reason is translated by hand;
    // whatever is not Automatic becomes UserClick.
    const auto why = reason == SideOffers::FlowStartedReason::Automatic ? StoreOffers::FlowStartedReason::Automatic : StoreOffers::FlowStartedReason::UserClick;
    return flow->Run(std::make_shared<SO::ViewManagerPresenter>(viewPresenter), wrapped->StoreOffer(), why);
}

SideButtonOfferFlows::SideButtonOfferFlows(std::shared_ptr<SO::ISpecialOfferControllerFactory> flows) : flows(std::move(flows)) {
    if (!this->flows) throw std::invalid_argument("flows");
}

// Every call asks the store's factory for a flow and wraps it; a null flow would throw from the
// wrapper's constructor.
std::shared_ptr<SideOffers::ISpecialOfferFlow> SideButtonOfferFlows::CreateFlow() { return std::make_shared<SideButtonOfferFlow>(flows->CreateFlow()); }

void BuildSpecialOfferScreens(SpecialOffersBuilt& built, const SpecialOfferScreenServices& services) {
    // BuildSpecialOffers must have filled the result first, since the system is dereferenced
    // below.
    if (!built.system) throw std::invalid_argument("system");
    if (!services.shop) throw std::invalid_argument("shop");
    if (!services.inventoryManager) throw std::invalid_argument("inventoryManager");
    if (!services.placementRegistry) throw std::invalid_argument("placementRegistry");
    if (!services.sideButtonRegistry) throw std::invalid_argument("sideButtonRegistry");
    auto cells = std::make_shared<VantrelModules::Shop::RewardItemFactory>(services.inventoryManager, std::make_shared<UnlimitedItemsProvider>());
    // Capturing the cell factory by value keeps it alive for as long as the layout information can
    // call back into it.
    auto information = std::make_shared<SO::SpecialOfferRewardLayoutInformation>([cells](const StoreOffers::ItemAmount& item) {
        return cells->CreateBoosterItem(item);
    });
    // The view factory, the reward layouts and the side buttons all use this one template factory,
    // so it is made before any of them.
    built.templates = std::make_shared<SO::TemplateAssetFactory>();
    const auto& system = *built.system;
    built.controllerFactory = std::make_shared<SO::SpecialOfferControllerFactory>(
        std::make_shared<SO::SpecialOfferViewFactory>(built.templates), system.globalCoolDown, system.analyticsReporter,
        std::make_shared<SO::RewardLayoutCreator>(information, built.templates), services.shop, std::make_shared<SO::SpecialOffersRewardAnimator>(),
        system.offerActivation);
    // The popup and the side buttons open offers through the same controller factory, and so share
    // its cool-down and analytics reporter.
    built.popupController = std::make_shared<SO::SpecialOfferPopupController>(system.specialOfferSelector, built.controllerFactory);
    services.placementRegistry->RegisterRunnable(std::make_shared<SO::SpecialOffersPlacementRunnable>(built.popupController));
    built.sideButtonFlows = std::make_shared<SideButtonOfferFlows>(built.controllerFactory);
    SideOffers::SpecialOffersForSideMapButtonsSystemBuilder(built.sideButtonOffers, built.sideButtonFlows, services.sideButtonRegistry,
                                                            services.viewManager, built.templates)
        .Build();
}

}  // namespace Fablewick::Economy
