/*
 * Counts the map's interstitial requests by wrapping a callback in the shared map services, and
 * follows the ad SDK's events to know whether one is on screen. Update turns the presenter's
 * running total into this run's share by subtracting the total read at construction.
 */
#include "apps/player/features/AdsPlay.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/map/core/SagaMapView.h"
#include "platform/ads/MediationSdk.h"
#include "services/ads/InterstitialPresenter.h"

namespace apps::player {

AdsPlay::AdsPlay(AdsTally& tally) : tally_(tally) {
    using VantrelModules::Foundation::ManagerRepository;
    presenter_ = ManagerRepository::TryGet<VantrelModules::Ads::IInterstitialPresenter>();
    mapServices_ = ManagerRepository::TryGet<VantrelModules::SagaCore::MainMapViewServices>();
    if (!presenter_ || !mapServices_) return;
    totalBefore_ = presenter_->TotalInterstitialsShown();
    tally_.totalInterstitialsShown = totalBefore_;
    // Each appearance is counted before the map asks for its interstitial.
    const std::weak_ptr<int> alive = alive_;
    // The init capture copies the earlier callback before the assignment replaces it, so the map's
    // own request still runs. The wrapper can outlive this object; the expired weak pointer then
    // keeps it off the tally.
    mapServices_->tryShowInterstitial = [this, alive, ask = mapServices_->tryShowInterstitial] {
        if (!alive.expired()) ++tally_.mapAppearances;
        if (ask) ask();
    };
    platform::ads::MediationSdk& sdk = platform::ads::MediationSdk::Current();
    subscriptions_ += sdk.onInterstitialOpened().Subscribe([this](const platform::ads::AdInfo&) { showing_ = true; });
    subscriptions_ += sdk.onInterstitialClosed().Subscribe([this](const platform::ads::AdInfo&) { showing_ = false; });
    subscriptions_ += sdk.onInterstitialShowFailed().Subscribe([this](const platform::ads::AdError&, const platform::ads::AdInfo&) { showing_ = false; });
}

AdsPlay::~AdsPlay() = default;

void AdsPlay::Update() {
    if (!presenter_) return;
    tally_.totalInterstitialsShown = presenter_->TotalInterstitialsShown();
    // A total of 12 at the start and 14 now gives 2.
    tally_.interstitialsShown = tally_.totalInterstitialsShown - totalBefore_;
}

}  // namespace apps::player
