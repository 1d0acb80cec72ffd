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

// What the boot keeps of the special offers for the run.
struct SpecialOffersBuilt {
    std::shared_ptr<VantrelModules::SpecialOffers::SpecialOfferActivationContext> activationContext;
    std::shared_ptr<VantrelModules::SpecialOffers::SpecialOffersSystem> system;
    std::shared_ptr<SideButtonAvailableOffers> sideButtonOffers;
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

}  // namespace Fablewick::Economy
