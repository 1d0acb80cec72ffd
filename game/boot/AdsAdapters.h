// The developer tools' ad ports over the ads' presenters, and their registration with the ads'
// interfaces, the level dialogs' videos and the main map's interstitials at boot; the targeting's
// count of interstitials over the presenter.
#pragma once

#include <memory>

#include "game/boot/devtools/commands/AdPresenterPorts.h"
#include "game/liveops/PuzzleTargetingParametersProvider.h"
#include "services/ads/InterstitialPresenter.h"
#include "services/ads/RewardedVideoPresenter.h"

namespace VantrelModules::Bootstrapping {
class BuildResultTable;
}

namespace Fablewick {

// The presenters live for the run and outlive the coroutines handed on.
class DevToolsAds final : public DevTools::IInterstitialPresenter, public DevTools::IRewardedVideoPresenter {
public:
    DevToolsAds(std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> interstitials,
                std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> videos)
        : interstitials(std::move(interstitials)), videos(std::move(videos)) {}
    Fibers::Coroutine ShowInterstitial() override { return interstitials->ShowInterstitial(); }
    void RequestInterstitial() override { interstitials->RequestInterstitial(); }
    Fibers::Coroutine FetchAndShowInterstitial(int timeoutSeconds) override { return interstitials->FetchAndShowInterstitial(timeoutSeconds); }
    Fibers::Coroutine ShowRewardedVideo(DevTools::RewardedVideoParameters data, std::function<void(bool)> onEnded) override;
    Fibers::Coroutine FetchAndShowRewardedVideo(DevTools::RewardedVideoParameters data, std::function<void(bool)> onEnded, int timeoutSeconds) override;

private:
    std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> interstitials;
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> videos;
};

// The live-operations targeting's count of interstitials seen: the one the ads' presenter stores.
class InterstitialPresenterData final : public VantrelModules::PuzzleGame::LiveOps::IInterstitialPresenterDataProvider {
public:
    // std::invalid_argument without a presenter.
    explicit InterstitialPresenterData(std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> presenter);
    int TotalInterstitialsShown() override { return presenter->TotalInterstitialsShown(); }

private:
    std::shared_ptr<VantrelModules::Ads::IInterstitialPresenter> presenter;
};

// A targeting provider that the boot keeps, as the request core's handler reaches it: its table
// while the boot keeps it, none after.
class KeptTargetingParameters final : public VantrelModules::VantrelCloud::TargetingParameters::ITargetingParametersProvider {
public:
    explicit KeptTargetingParameters(std::weak_ptr<VantrelModules::VantrelCloud::TargetingParameters::ITargetingParametersProvider> kept)
        : kept(std::move(kept)) {}
    VantrelModules::JSON::HashtablePtr GetAdditionalTargetingParameters() override;

private:
    std::weak_ptr<VantrelModules::VantrelCloud::TargetingParameters::ITargetingParametersProvider> kept;
};

// Registers the presenters, the interstitial controller and their adapters in the manager
// repository, and lends the level dialogs the videos; nothing when the ads were not composed.
// Returns whether they were.
bool RegisterAds(const VantrelModules::Bootstrapping::BuildResultTable& buildResults);

}  // namespace Fablewick
