// The mediation SDK's interstitials as a provider of the interstitial presenter: one wrapper per
// request-show cycle that follows the SDK's load and show events.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "services/ads/AdsPorts.h"
#include "services/ads/InterstitialPresenter.h"
#include "services/ads/mediation/IronsourceData.h"

namespace VantrelModules::IronsourceMediation {

class IPersonalizedAdsFormController;

class IronsourceInterstitial final : public std::enable_shared_from_this<IronsourceInterstitial> {
public:
    IronsourceInterstitial();

    bool IsLoading() const { return isLoading; }
    bool IsReady() const;
    // A failed load ends the wrapper's cycle: the provider drops it and loads anew when asked.
    bool LoadFailed() const { return loadFailed; }
    void Load();
    // Calls interstitialStarted when the SDK reports the ad opened, and interstitialEnded once at
    // the end with whether it opened; an empty placement name shows without one.
    [[nodiscard]] Fibers::Coroutine Show(std::string placementName, std::function<void()> interstitialStarted,
                                         std::function<void(bool)> interstitialEnded);
    void UnsubscribeToInterstitialEvents() { subscriptions.Clear(); }
    void CloseInterstitial() { isInterstitialPlaying = false; }

private:
    engine::Subscriptions subscriptions;
    std::function<void()> onOpened;
    bool isLoading = false;
    bool loadFailed = false;
    bool isInterstitialPlaying = false;
    bool opened = false;
};

class IronsourceInterstitialProvider final : public Ads::IInterstitialProvider {
public:
    IronsourceInterstitialProvider(std::shared_ptr<const IronsourceData> ironsourceData,
                                   std::shared_ptr<IAdAvailabilityProvider> adAvailabilityProvider,
                                   std::shared_ptr<Ads::IMusicControlProvider> musicControlProvider,
                                   std::shared_ptr<ISessionHandler> sessionHandler,
                                   std::shared_ptr<IPersonalizedAdsFormController> personalizedAdsFormController);
    ~IronsourceInterstitialProvider() override;

    bool IsInterstitialAvailable() override;
    bool IsRequestingInterstitial() override { return interstitial && interstitial->IsLoading(); }
    void RequestInterstitial() override;
    int Priority() const override { return ironsourceData->interstitialAdPriority; }
    std::string AdProviderDisplayName() const override { return "Ironsource"; }
    std::string ToString() const override { return "IronsourceInterstitialProvider"; }
    Fibers::Coroutine ShowInterstitial(std::function<void()> interstitialStarted,
                                       std::function<void(Ads::InterstitialCompletedParameters)> interstitialCompleted) override;

private:
    void InterstitialCompleted(bool shown, const std::function<void(Ads::InterstitialCompletedParameters)>& interstitialCompleted);
    void DropInterstitial();

    std::shared_ptr<const IronsourceData> ironsourceData;
    std::shared_ptr<IAdAvailabilityProvider> adAvailabilityProvider;
    std::shared_ptr<Ads::IMusicControlProvider> musicControlProvider;
    std::shared_ptr<ISessionHandler> sessionHandler;
    std::shared_ptr<IPersonalizedAdsFormController> personalizedAdsFormController;
    std::shared_ptr<IronsourceInterstitial> interstitial;
};

}  // namespace VantrelModules::IronsourceMediation
