// The mediation SDK's rewarded videos as a provider of the rewarded-video presenter: one wrapper per
// request-show cycle that mirrors the SDK's availability and reports whether the reward came.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "services/ads/AdsPorts.h"
#include "services/ads/RewardedVideoPresenter.h"
#include "services/ads/mediation/IronsourceData.h"

namespace VantrelModules::IronsourceMediation {

// Used here through shared_ptr alone; the source file includes the definition.
class IPersonalizedAdsFormController;

// The outcome of a simulated video.
struct ShowRewardedVideoResult {
    bool DidShow = false;
    bool WasAborted = false;
    bool WasForceClosed = false;
};

// The state of one video from request to close. It must be owned by a shared_ptr, because Show
// calls shared_from_this.
class IronsourceRewardedVideo final : public std::enable_shared_from_this<IronsourceRewardedVideo> {
public:
    explicit IronsourceRewardedVideo(std::shared_ptr<const IronsourceData> ironsourceData);

    // In Auto mode this is true whenever the SDK has reported no video, without any call to Load.
    bool IsLoading() const { return isLoading; }
    bool IsVideoAvailable() const { return isVideoAvailable; }
    // Decides who starts a load: the SDK in Auto mode, Load in Manual mode.
    bool IsFetchingAutomatically() const { return ironsourceData->rewardedVideoLoadMode == RewardedVideoLoadMode::Auto; }
    void Load();
    // Ends at once, without a callback, when no video is available. The wrapper is kept alive by
    // the coroutine.
    [[nodiscard]] Fibers::Coroutine Show(std::string placementName, std::function<void()> videoStarted, std::function<void(bool)> videoCompleted);
    void SubscribeToRewardedVideoEvents();
    // After this the flags no longer follow the SDK.
    void UnsubscribeToRewardedVideoEvents() { subscriptions.Clear(); }
    // Sets the same flags as the SDK's ad-ready event, without an event.
    void SetAdAsReadyToShow() {
        isLoading = false;
        isVideoAvailable = true;
    }
    // Has the effect of the SDK's closed event: a waiting Show ends at its next step and reports
    // the reward seen so far.
    void CloseVideoReward() { isVideoPlaying = false; }

private:
    std::shared_ptr<const IronsourceData> ironsourceData;
    engine::Subscriptions subscriptions;
    bool isLoading = false;
    bool isVideoAvailable = false;
    // Set by the reward event and not reset, which fits a wrapper that serves a single show.
    bool rewardedVideoSeen = false;
    // What Show waits on; cleared by a close or a failed show.
    bool isVideoPlaying = false;
};

// Keeps at most one wrapper and answers the presenter's questions from it. Without a wrapper it
// reports neither an available nor a loading video.
class IronsourceRewardedVideoProvider final : public Ads::IRewardedVideoProvider {
public:
    IronsourceRewardedVideoProvider(std::shared_ptr<const IronsourceData> ironsourceData,
                                    std::shared_ptr<IAdAvailabilityProvider> adAvailabilityProvider,
                                    std::shared_ptr<Ads::IMusicControlProvider> musicControlProvider,
                                    std::shared_ptr<IPersonalizedAdsFormController> personalizedAdsFormController);
    ~IronsourceRewardedVideoProvider() override;

    bool IsVideoAvailableForContext(const AdGroupContext& context) override;
    // Ignores placement caps; IsVideoAvailableForContext adds that check.
    bool IsVideoAvailable() const { return rewardedVideo && rewardedVideo->IsVideoAvailable(); }
    // The context plays no part, since loading is not tied to a placement.
    bool IsPreparingVideoForContext(const AdGroupContext&) override { return IsPreparingVideo(); }
    bool IsPreparingVideo() const { return rewardedVideo && rewardedVideo->IsLoading(); }
    void RequestVideo() override;
    int Priority() const override { return ironsourceData->rewardedVideoAdPriority; }
    std::string AdProviderDisplayName() const override { return "Ironsource"; }
    // Asked at each call, so a change in the availability provider takes effect at once.
    bool AreVideosEnabled() const override { return adAvailabilityProvider->AreAdsEnabled(); }
    std::string ToString() const override { return "IronsourceRewardedVideoProvider"; }
    Fibers::Coroutine ShowVideo(AdGroupContext context, std::function<void()> videoStarted,
                                std::function<void(Ads::VideoCompletedParameters)> videoCompleted) override;

private:
    // Ends a cycle: reports the result, drops the wrapper, resumes the music.
    void Completed(bool rewarded, const std::function<void(Ads::VideoCompletedParameters)>& videoCompleted);

    std::shared_ptr<const IronsourceData> ironsourceData;
    std::shared_ptr<IAdAvailabilityProvider> adAvailabilityProvider;
    std::shared_ptr<Ads::IMusicControlProvider> musicControlProvider;
    std::shared_ptr<IPersonalizedAdsFormController> personalizedAdsFormController;
    // Null before the first request and after each completed show. Reset while Show is still
    // running, which is why Show holds its own reference.
    std::shared_ptr<IronsourceRewardedVideo> rewardedVideo;
};

}  // namespace VantrelModules::IronsourceMediation
