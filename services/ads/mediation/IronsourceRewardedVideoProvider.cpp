/*
 * Runs rewarded videos in cycles of request, show and completion, with a fresh wrapper for each
 * cycle. The wrapper turns SDK events into a few flags, and its Show coroutine polls them until
 * the video has closed or failed. The provider pauses the music, runs the consent form first if it
 * is still due, and then waits on the wrapper. When the show ends, Completed reports the result,
 * drops the wrapper and resumes the music. The next cycle then needs another RequestVideo, in Auto
 * mode too.
 */
#include "services/ads/mediation/IronsourceRewardedVideoProvider.h"

#include "platform/ads/MediationSdk.h"
#include "services/ads/mediation/PersonalizedAdsFormController.h"

namespace VantrelModules::IronsourceMediation {

using platform::ads::MediationSdk;

// Reads the present availability first, because events raised before the subscription are not
// seen. With no video yet, Auto mode starts as loading, while Manual mode starts idle until Load
// is called.
IronsourceRewardedVideo::IronsourceRewardedVideo(std::shared_ptr<const IronsourceData> data) : ironsourceData(std::move(data)) {
    isVideoAvailable = MediationSdk::Current().isRewardedVideoAvailable();
    if (!isVideoAvailable && IsFetchingAutomatically()) isLoading = true;
    SubscribeToRewardedVideoEvents();
}

// The handlers capture a bare this, so they must be cleared or destroyed with the wrapper; a
// shared_ptr here would make the wrapper keep itself alive.
void IronsourceRewardedVideo::SubscribeToRewardedVideoEvents() {
    MediationSdk& sdk = MediationSdk::Current();
    subscriptions += sdk.onRewardedVideoAvailable().Subscribe([this](const platform::ads::AdInfo&) {
        isVideoAvailable = true;
        isLoading = false;
    });
    // In Auto mode the SDK goes on fetching by itself, so losing a video means loading again. In
    // Manual mode loading is left as it was.
    subscriptions += sdk.onRewardedVideoUnavailable().Subscribe([this] {
        isVideoAvailable = false;
        if (IsFetchingAutomatically()) isLoading = true;
    });
    subscriptions += sdk.onRewardedVideoAdReady().Subscribe([this](const platform::ads::AdInfo&) {
        isLoading = false;
        isVideoAvailable = true;
    });
    // A failed load ends the loading state in Manual mode. In Auto mode the flag stays set, since
    // the SDK is still the one fetching.
    subscriptions += sdk.onRewardedVideoLoadFailed().Subscribe([this](const platform::ads::AdError&) {
        if (!IsFetchingAutomatically()) isLoading = false;
    });
    // The reward is reported apart from the close, so it is only remembered here and Show passes
    // it on at the end.
    subscriptions += sdk.onRewardedVideoRewarded().Subscribe(
        [this](const platform::ads::RewardPlacement&, const platform::ads::AdInfo&) { rewardedVideoSeen = true; });
    // A failed show clears the same flag as a close, otherwise Show would wait forever.
    subscriptions += sdk.onRewardedVideoShowFailed().Subscribe(
        [this](const platform::ads::AdError&, const platform::ads::AdInfo&) { isVideoPlaying = false; });
    subscriptions += sdk.onRewardedVideoClosed().Subscribe([this](const platform::ads::AdInfo&) { isVideoPlaying = false; });
}

// Does work in Manual mode alone, and there only while no video is ready, so an available video is
// not requested again.
void IronsourceRewardedVideo::Load() {
    if (IsFetchingAutomatically() || isVideoAvailable) return;
    isLoading = true;
    MediationSdk::Current().loadRewardedVideo();
}

Fibers::Coroutine IronsourceRewardedVideo::Show(std::string placementName, std::function<void()> videoStarted,
                                                std::function<void(bool)> videoCompleted) {
    // The provider drops its wrapper in the completion step, while this still runs.
    const std::shared_ptr<IronsourceRewardedVideo> keep = shared_from_this();
    isVideoPlaying = true;
    if (!isVideoAvailable) co_return;
    if (videoStarted) videoStarted();
    // isVideoPlaying is already true at this point. A failure raised inside this call can
    // therefore clear it, and the loop below ends; setting it afterwards would overwrite that.
    MediationSdk::Current().showRewardedVideo(placementName);
    while (isVideoPlaying) co_yield nullptr;
    // Reads the flag after the video has ended: rewarded then closed gives true, closed early or
    // failed to show gives false.
    if (videoCompleted) videoCompleted(rewardedVideoSeen);
}

IronsourceRewardedVideoProvider::IronsourceRewardedVideoProvider(std::shared_ptr<const IronsourceData> data,
                                                                 std::shared_ptr<IAdAvailabilityProvider> availability,
                                                                 std::shared_ptr<Ads::IMusicControlProvider> music,
                                                                 std::shared_ptr<IPersonalizedAdsFormController> formController)
    : ironsourceData(std::move(data)),
      adAvailabilityProvider(std::move(availability)),
      musicControlProvider(std::move(music)),
      personalizedAdsFormController(std::move(formController)) {
    // Auto mode begins its first cycle here. Manual mode waits for an outside RequestVideo.
    if (ironsourceData->rewardedVideoLoadMode == RewardedVideoLoadMode::Auto) RequestVideo();
}

// A running Show may hold the wrapper beyond the provider's life, so its handlers are detached
// explicitly.
IronsourceRewardedVideoProvider::~IronsourceRewardedVideoProvider() {
    if (rewardedVideo) rewardedVideo->UnsubscribeToRewardedVideoEvents();
}

bool IronsourceRewardedVideoProvider::IsVideoAvailableForContext(const AdGroupContext& context) {
    // The cap belongs to one placement. A capped placement reports no video even when one is
    // loaded, while other placements can still use it.
    if (MediationSdk::Current().isRewardedVideoPlacementCapped(ironsourceData->GetRewardedVideoPlacementFor(context))) return false;
    return IsVideoAvailable();
}

void IronsourceRewardedVideoProvider::RequestVideo() {
    // One wrapper at a time: repeated requests keep the current one and its loaded state.
    if (rewardedVideo) return;
    rewardedVideo = std::make_shared<IronsourceRewardedVideo>(ironsourceData);
    rewardedVideo->Load();
}

// Context and callbacks are taken by value, so the coroutine's frame owns them across its yields.
Fibers::Coroutine IronsourceRewardedVideoProvider::ShowVideo(AdGroupContext context, std::function<void()> videoStarted,
                                                             std::function<void(Ads::VideoCompletedParameters)> videoCompleted) {
    const std::string placementName = ironsourceData->GetRewardedVideoPlacementFor(context);
    musicControlProvider->PauseMusic();
    // The form comes up when no answered form is stored and the status is anything but
    // NotRequired. Once "1" is stored, the first test fails and the status is not even asked for.
    if (!personalizedAdsFormController->HasShownFormBefore() && personalizedAdsFormController->ShouldShowForm()) {
        Fibers::Coroutine form = personalizedAdsFormController->ShowForm();
        co_yield std::move(form);
    }
    // Taken after the form, since the provider's wrapper can change while the form is open. The
    // copy also holds the wrapper once Completed has reset the member.
    const std::shared_ptr<IronsourceRewardedVideo> video = rewardedVideo;
    if (!video) {
        // Not asked for a video first: a failed show rather than a wait for nothing.
        Completed(false, videoCompleted);
        co_return;
    }
    std::function<void()> started = [videoStarted] {
        if (videoStarted) videoStarted();
    };
    std::function<void(bool)> completed = [this, videoCompleted](bool rewarded) { Completed(rewarded, videoCompleted); };
    Fibers::Coroutine show = video->Show(placementName, std::move(started), std::move(completed));
    co_yield std::move(show);
}

// Also reached without a wrapper, hence the check before unsubscribing. The callback runs while
// the old wrapper is still held, so a RequestVideo made inside it does nothing; one made after the
// reset starts a new cycle.
void IronsourceRewardedVideoProvider::Completed(bool rewarded, const std::function<void(Ads::VideoCompletedParameters)>& videoCompleted) {
    if (videoCompleted) videoCompleted(Ads::VideoCompletedParameters{rewarded, ""});
    if (rewardedVideo) rewardedVideo->UnsubscribeToRewardedVideoEvents();
    rewardedVideo.reset();
    musicControlProvider->ResumeMusic();
}

}  // namespace VantrelModules::IronsourceMediation
