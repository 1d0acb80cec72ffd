// The game's answers to the offers' ports: when offers are brought up to date, where their
// artwork comes from, and which rewards an offer may hold.
#pragma once

#include <memory>
#include <string>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/store/offers/model/SpecialOfferInterfaces.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/liveops/features/system/IFeatureSyncPoints.h"

namespace VantrelModules::SpecialOffers {

namespace Common = VantrelModules::SpecialOffersCommon;
namespace FM = VantrelModules::FeatureManager;

// Raises UpdateOffers at each feature-list update, each activation of any type, each return to
// the foreground and each feature sync point.
class SpecialOfferActivationContext final : public Common::ISpecialOfferActivationContext {
public:
    SpecialOfferActivationContext(ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents, FM::IFeatureManager& featureManager,
                                  FM::IFeatureSyncPoints& featureSyncPoints);
    engine::EventView<> UpdateOffers() override { return updateOffers; }

private:
    engine::Event<> updateOffers;
    engine::Subscription listUpdated;
    engine::Subscription activated;
    engine::Subscription foreground;
    engine::Subscription syncPoint;
};

// The feature manager's file cache for the offers' type.
class TextureFromUrlLoader final : public Common::ITextureFromUrlLoader {
public:
    TextureFromUrlLoader(std::shared_ptr<FM::IFeatureTypeHandler> handler, std::shared_ptr<FM::IFeatureManager> featureManager);
    std::shared_ptr<engine::Texture2D> LoadTextureFromUrl(const std::string& url) override;

private:
    std::shared_ptr<FM::IFeatureTypeHandler> handler;
    std::shared_ptr<FM::IFeatureManager> featureManager;
};

// The items an offer shows as cells: the boosters, their unlimited kinds and unlimited lives.
bool IsOfferBoosterItem(std::string_view itemId);

// An offer may hold coins, unlimited lives and boosters (their unlimited kinds included), never
// lives; the game runs in landscape, where the automatic layout is allowed.
class SpecialOffersRewardInformationProvider final : public Common::IRewardInformationProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.SpecialOffersCommon.SpecialOffersRewardInformationProvider";
    bool IsItemSupported(const Common::ItemAmount& item) override;
    bool IsPortrait() override { return false; }
};

}  // namespace VantrelModules::SpecialOffers
