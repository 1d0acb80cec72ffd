// The special offers behind the game's boot: the module built by hand over the composed feature
// manager, and the store's offers as the side map buttons read them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/map/features/sidebuttons/SpecialOfferSideButtons.h"
#include "game/store/offers/feature/SpecialOfferGame.h"
#include "game/store/offers/feature/SpecialOffersSystemBuilder.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/store/offers/flow/SpecialOfferFlow.h"
#include "game/store/offers/screen/SpecialOfferViews.h"

namespace Fablewick::Economy {

namespace SideOffers = VantrelModules::SpecialOffersForSideMapButtons;
namespace StoreOffers = VantrelModules::SpecialOffersCommon;

// One store offer as its side button reads it.
class SideButtonOffer final : public SideOffers::ISpecialOfferBase {
public:
    explicit SideButtonOffer(StoreOffers::OfferPtr offer);
    bool IsActivated() override { return offer->IsActivated(); }
    std::string GetTimeLeft() override { return offer->GetTimeLeft(); }
    std::shared_ptr<engine::Texture> LoadButtonTexture() override;
    const StoreOffers::OfferPtr& StoreOffer() const { return offer; }

private:
    StoreOffers::OfferPtr offer;
};

// The store's valid offers, each wrapped for its button; asked anew on every call.
class SideButtonAvailableOffers final : public SideOffers::IAvailableSpecialOffers {
public:
    explicit SideButtonAvailableOffers(std::shared_ptr<StoreOffers::IAvailableSpecialOffers> offers);
    std::vector<std::shared_ptr<SideOffers::ISpecialOfferBase>> GetValidOffers() override;

private:
    std::shared_ptr<StoreOffers::IAvailableSpecialOffers> offers;
};

// A tapped side button runs the store's flow of its offer through the view manager.
class SideButtonOfferFlow final : public SideOffers::ISpecialOfferFlow {
public:
    explicit SideButtonOfferFlow(std::shared_ptr<VantrelModules::SpecialOffers::ISpecialOfferFlow> flow);
    // An offer that is not one of the store's wrapped ones ends at once.
    Fibers::Coroutine Run(OmbrelUI::IUIViewManager* viewPresenter, std::shared_ptr<SideOffers::ISpecialOfferBase> offer,
                          SideOffers::FlowStartedReason reason) override;

private:
    std::shared_ptr<VantrelModules::SpecialOffers::ISpecialOfferFlow> flow;
};

class SideButtonOfferFlows final : public SideOffers::ISpecialOfferControllerFactory {
public:
    explicit SideButtonOfferFlows(std::shared_ptr<VantrelModules::SpecialOffers::ISpecialOfferControllerFactory> flows);
    std::shared_ptr<SideOffers::ISpecialOfferFlow> CreateFlow() override;

private:
    std::shared_ptr<VantrelModules::SpecialOffers::ISpecialOfferControllerFactory> flows;
};

// What the boot keeps of the special offers for the run.
struct SpecialOffersBuilt {
    std::shared_ptr<VantrelModules::SpecialOffers::SpecialOfferActivationContext> activationContext;
    std::shared_ptr<VantrelModules::SpecialOffers::SpecialOffersSystem> system;
    std::shared_ptr<SideButtonAvailableOffers> sideButtonOffers;
    // With the screen:
    std::shared_ptr<VantrelModules::SpecialOffers::TemplateAssetFactory> templates;
    std::shared_ptr<VantrelModules::SpecialOffers::SpecialOfferControllerFactory> controllerFactory;
    std::shared_ptr<VantrelModules::SpecialOffers::SpecialOfferPopupController> popupController;
    std::shared_ptr<SideButtonOfferFlows> sideButtonFlows;
};

struct SpecialOffersServices {
    std::shared_ptr<VantrelModules::InAppPurchase::IProducts> products;
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<VantrelModules::GameItems::ISupportedGameItemsRegistry> supportedGameItemsRegistry;
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels;
    std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycleEvents;
    std::shared_ptr<VantrelModules::FeatureManager::IFeatureSyncPoints> featureSyncPoints;
};

// The game's reward information, activation context, handler and texture loader, then the
// module over them (its delivery hook and handler registered). std::invalid_argument naming the
// first missing service.
std::shared_ptr<SpecialOffersBuilt> BuildSpecialOffers(const SpecialOffersServices& services);

struct SpecialOfferScreenServices {
    std::shared_ptr<VantrelModules::Purchasing::IShop> shop;
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRegistry;
    std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry> sideButtonRegistry;
    // Outlives the run's buttons.
    OmbrelUI::IUIViewManager* viewManager = nullptr;
};

// The offer screen over the built module: its templates, reward layout and flows; the
// "AvailableSpecialOffers" placement registered; then the offers' side map buttons over the
// flows. std::invalid_argument naming the first missing service.
void BuildSpecialOfferScreens(SpecialOffersBuilt& built, const SpecialOfferScreenServices& services);

}  // namespace Fablewick::Economy
