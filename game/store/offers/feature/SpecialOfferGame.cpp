/*
 * Connects the offers to the game around them. The activation context turns four outside events
 * into its single update event, the texture loader passes each request to the feature manager's
 * cache together with the offers' type handler, and the reward check compares item ids with a
 * fixed list.
 */
#include "game/store/offers/feature/SpecialOfferGame.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace VantrelModules::SpecialOffers {

SpecialOfferActivationContext::SpecialOfferActivationContext(ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents,
                                                             FM::IFeatureManager& featureManager, FM::IFeatureSyncPoints& featureSyncPoints) {
    // Each callback captures this, so the context must stay at one address while the subscriptions
    // are active.
    listUpdated = featureManager.OnFeatureListUpdated().Subscribe([this] { updateOffers.Invoke(); });
    activated = featureManager.OnFeatureActivated().Subscribe([this](const FM::IFeatureManager::InstancePtr&) { updateOffers.Invoke(); });
    foreground = lifeCycleEvents.ApplicationWillEnterForeground().Subscribe([this] { updateOffers.Invoke(); });
    syncPoint = featureSyncPoints.SafeForFeaturesToSync().Subscribe([this] { updateOffers.Invoke(); });
}

TextureFromUrlLoader::TextureFromUrlLoader(std::shared_ptr<FM::IFeatureTypeHandler> handler, std::shared_ptr<FM::IFeatureManager> featureManager)
    : handler(std::move(handler)), featureManager(std::move(featureManager)) {
    // The this-> matters: the parameter of the same name has been moved from and is null, so
    // testing it would throw every time.
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->featureManager) throw std::invalid_argument("featureManager");
}

std::shared_ptr<engine::Texture2D> TextureFromUrlLoader::LoadTextureFromUrl(const std::string& url) {
    return featureManager->LoadTextureFromCache(*handler, url);
}

namespace {
constexpr std::array<std::string_view, 11> kOfferBoosterItems{
    "BoosterRainbow",    "BoosterSuperQueue", "BoosterFinalPower",       "BoosterShield",
    "BoosterSuperAim",   "BoosterExtraMoves", "BoosterPaintbrush",       "UnlimitedLives",
    "BoosterShield_Unlimited", "BoosterSuperAim_Unlimited", "BoosterSuperQueue_Unlimited"};
}  // namespace

bool IsOfferBoosterItem(std::string_view itemId) {
    for (const auto id : kOfferBoosterItems)
        if (itemId == id) return true;
    return false;
}

bool SpecialOffersRewardInformationProvider::IsItemSupported(const Common::ItemAmount& item) {
    // Ids are compared exactly, case included; coins are tested apart because IsOfferBoosterItem
    // does not count them.
    return item.ItemId == "Coin" || IsOfferBoosterItem(item.ItemId);
}

}  // namespace VantrelModules::SpecialOffers
