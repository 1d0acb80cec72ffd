/*
 * Picks a provider for a rewarded video, runs its show and settles what follows. The providers are
 * kept sorted by falling priority, so a search from the front finds the preferred one that is
 * enabled and ready. CanShowRewardedVideo joins the requirements, the cooldown and that search;
 * FetchAndShowRewardedVideo polls it until a deadline and then hands over to ShowRewardedVideo.
 * While a show runs, isPlayingVideo turns further shows away, and an exit handler brings the music
 * back and clears the flag. A completed video starts the placement's cooldown, which the next
 * check takes into account.
 */
#include "services/ads/RewardedVideoPresenter.h"

#include <algorithm>
#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/InterstitialPresenter.h"

namespace VantrelModules::Ads {

template <class Provider>
void RegisterByPriority(std::vector<std::shared_ptr<Provider>>& providers, std::shared_ptr<Provider> provider) {
    // Compares pointers, not names, so two objects with the same display name are both accepted.
    // The test comes before the insertion, so the list is unchanged when it throws.
    if (std::find(providers.begin(), providers.end(), provider) != providers.end())
        throw std::logic_error("Provider " + provider->ToString() + " already registered");
    providers.push_back(std::move(provider));
    // The sort must be stable for equal priorities to keep their order of registration: adding a
    // second 10 to 10, 5 puts it between the two.
    std::stable_sort(providers.begin(), providers.end(), [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

// The header only declares the template, so each provider type needs an explicit instantiation
// here; a further type without one would fail to link.
template void RegisterByPriority<IRewardedVideoProvider>(std::vector<std::shared_ptr<IRewardedVideoProvider>>&,
                                                         std::shared_ptr<IRewardedVideoProvider>);
template void RegisterByPriority<IInterstitialProvider>(std::vector<std::shared_ptr<IInterstitialProvider>>&,
                                                        std::shared_ptr<IInterstitialProvider>);

RewardedVideoPresenter::RewardedVideoPresenter(std::shared_ptr<IMusicControlProvider> musicController,
                                               std::shared_ptr<IRewardedVideoCoolDowns> rewardedVideoCoolDowns,
                                               std::shared_ptr<IRewardedVideoAnalytics> rewardedVideoAnalytics,
                                               std::shared_ptr<SessionHandler::ISessionHandler> sessionHandler,
                                               std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime)
    : musicController(std::move(musicController)),
      rewardedVideoCoolDowns(std::move(rewardedVideoCoolDowns)),
      rewardedVideoAnalytics(std::move(rewardedVideoAnalytics)),
      sessionHandler(std::move(sessionHandler)),
      dateTime(std::move(dateTime)) {}

void RewardedVideoPresenter::RegisterRewardedVideoProvider(std::shared_ptr<IRewardedVideoProvider> provider) {
    RegisterByPriority(providers, std::move(provider));
}

bool RewardedVideoPresenter::IsPlacementEnabled(const Analytics::AdGroupContext& context) {
    // The context is passed where the cooldowns take a placement name, so it decides which
    // configuration entry and which saved record are used.
    return rewardedVideoCoolDowns->IsPlacementEnabled(context);
}

// Looks at the first provider of that name only. Cooldown and requirements play no part, so a yes
// does not mean that a video may be shown now.
bool RewardedVideoPresenter::IsVideoAvailableForProvider(const std::string& providerName, const Analytics::AdGroupContext& context) {
    const auto found = std::find_if(providers.begin(), providers.end(), [&](const auto& p) { return p->AdProviderDisplayName() == providerName; });
    return found != providers.end() && (*found)->AreVideosEnabled() && (*found)->IsVideoAvailableForContext(context);
}

bool RewardedVideoPresenter::IsInCooldown(const Analytics::AdGroupContext& context) { return rewardedVideoCoolDowns->IsInCooldown(context); }

std::string RewardedVideoPresenter::GetTimeLeftString(const Analytics::AdGroupContext& context) {
    return rewardedVideoCoolDowns->GetTimeLeftString(context);
}

// Returns a shared pointer, so the caller keeps the provider alive for the whole show; null means
// that none is ready.
std::shared_ptr<IRewardedVideoProvider> RewardedVideoPresenter::FirstReadyProvider(const Analytics::AdGroupContext& context) const {
    for (const auto& provider : providers)
        if (provider->AreVideosEnabled() && provider->IsVideoAvailableForContext(context)) return provider;
    return nullptr;
}

bool RewardedVideoPresenter::CanShowRewardedVideo(const Analytics::AdGroupContext& context) {
    return MeetsRequirements(context) && !IsInCooldown(context) && FirstReadyProvider(context) != nullptr;
}

bool RewardedVideoPresenter::MeetsRequirements(const Analytics::AdGroupContext& context) {
    // With no requirements registered this is true, so nothing is held back by default.
    return std::all_of(requirements.begin(), requirements.end(), [&](const auto& r) { return r->MeetsRequirement(context); });
}

bool RewardedVideoPresenter::IsRequestingVideoForContext(const Analytics::AdGroupContext& context) {
    // One ready provider is enough to answer false, even if others are still loading, since there
    // is nothing left to wait for.
    if (FirstReadyProvider(context)) return false;
    return std::any_of(providers.begin(), providers.end(),
                       [&](const auto& p) { return p->AreVideosEnabled() && p->IsPreparingVideoForContext(context); });
}

void RewardedVideoPresenter::RequestVideo() {
    // Asks every enabled provider, not just the first, so that one of lower priority can step in
    // when the preferred one gets no video.
    for (const auto& provider : providers)
        if (provider->AreVideosEnabled()) provider->RequestVideo();
}

void RewardedVideoPresenter::RegisterRequirement(std::shared_ptr<IRewardedVideoRequirement> requirement) {
    requirements.push_back(std::move(requirement));
}

Fibers::Coroutine RewardedVideoPresenter::ShowRewardedVideo(RewardedVideoParameters data, VideoCompletedCallback videoCompleted) {
    // Two presses would otherwise run two videos and pay twice.
    if (isPlayingVideo) {
        if (videoCompleted) videoCompleted(false);
        co_return;
    }
    // Requirements and cooldown are not checked here; a caller that needs them asks
    // CanShowRewardedVideo first. The search precedes the flag and the music, so leaving early has
    // nothing to undo.
    const std::shared_ptr<IRewardedVideoProvider> provider = FirstReadyProvider(data.AdGroupContext);
    if (!provider) {
        if (videoCompleted) videoCompleted(false);
        co_return;
    }
    isPlayingVideo = true;
    musicController->PauseMusic();
    // However the show ends, terminated included.
    std::function<void()> restore = [this] {
        musicController->ResumeMusic();
        isPlayingVideo = false;
    };
    // Registered before the provider's show begins; otherwise a show stopped midway would leave
    // the music paused and isPlayingVideo set, and every later show would be refused.
    co_yield Fibers::Fiber::OnExit(std::move(restore));

    const std::string providerName = provider->AdProviderDisplayName();
    // Captures copies of the data and the name, so the callback does not depend on the coroutine's
    // locals. The bare this relies on the presenter outliving its coroutines.
    std::function<void()> started = [this, data, providerName] {
        sessionHandler->PushIgnoreNextOnResumeEventIfNoNewIntent();
        rewardedVideoAnalytics->LogVideoImpression(data, providerName);
    };
    std::function<void(VideoCompletedParameters)> completed = [this, data, providerName, videoCompleted](VideoCompletedParameters result) {
        // The caller hears the result first. Inside this callback the cooldown has not started and
        // isPlayingVideo is still true, so a new show begun from here is refused.
        if (videoCompleted) videoCompleted(result.didComplete);
        // A video that was not completed costs the player nothing: no cooldown, no count towards
        // the daily limit and no reward event.
        if (!result.didComplete) return;
        rewardedVideoAnalytics->LogVideoCompleted(data, providerName, result.forceCloseReason);
        rewardedVideoCoolDowns->VideoWasCompleted(data.AdGroupContext);
        onVideoRewardCompleted.Invoke(RewardedVideoEventData{providerName});
    };
    Fibers::Coroutine show = provider->ShowVideo(data.AdGroupContext, std::move(started), std::move(completed));
    co_yield std::move(show);
    sessionHandler->PopIgnoreNextOnResumeEventIfNoNewIntent();
}

Fibers::Coroutine RewardedVideoPresenter::FetchAndShowRewardedVideo(RewardedVideoParameters data, VideoCompletedCallback videoCompleted,
                                                                    int timeoutSeconds) {
    // Copied because data is moved into the show further down, while the context is needed for the
    // checks before that.
    const Analytics::AdGroupContext context = data.AdGroupContext;
    if (!CanShowRewardedVideo(context)) RequestVideo();
    const runtime::util::DateTime deadline = dateTime->UtcNow().AddSeconds(timeoutSeconds);
    while (!CanShowRewardedVideo(context) && dateTime->UtcNow() < deadline) co_yield nullptr;
    // The loop ends for either of two reasons, so the condition is asked once more; a video that
    // arrives just at the deadline is still shown. With a timeout of 0 this still shows a video
    // that is ready at once.
    if (!CanShowRewardedVideo(context)) co_return;
    Fibers::Coroutine show = ShowRewardedVideo(std::move(data), std::move(videoCompleted));
    co_yield std::move(show);
}

}  // namespace VantrelModules::Ads
