// The one way the game shows rewarded videos: providers by priority, requirements, per-placement
// cooldowns, the music paused meanwhile and the events logged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "services/ads/AdsAnalytics.h"
#include "services/ads/AdsPorts.h"
#include "services/ads/RewardedVideoCoolDowns.h"

namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}

namespace VantrelModules::Ads {

// The default value means "not completed", so a provider that fills in nothing triggers no reward.
struct VideoCompletedParameters {
    bool didComplete = false;
    // Empty when the ad closed by itself.
    std::string forceCloseReason;
};

// Names the provider but not the placement; a listener that needs the placement has to learn it
// elsewhere.
struct RewardedVideoEventData {
    std::string ProviderName;
};

using VideoCompletedCallback = std::function<void(bool)>;

// One source of rewarded videos. The presenter asks whether it is enabled before it asks about a
// video, and it skips disabled providers when requesting, too.
class IRewardedVideoProvider {
public:
    virtual ~IRewardedVideoProvider() = default;
    virtual bool IsVideoAvailableForContext(const Analytics::AdGroupContext& context) = 0;
    // Counts only while no provider has a video ready, because the presenter looks for a ready one
    // first.
    virtual bool IsPreparingVideoForContext(const Analytics::AdGroupContext& context) = 0;
    virtual void RequestVideo() = 0;
    // Higher values are preferred. It is read while sorting at a registration, not at each show.
    virtual int Priority() const = 0;
    // Serves both as the name in the analytics and as the key for IsVideoAvailableForProvider, so
    // a second provider with the same name cannot be reached through that method.
    virtual std::string AdProviderDisplayName() const = 0;
    // Asked again at every search and request, so a provider can switch itself off and on without
    // being registered anew.
    virtual bool AreVideosEnabled() const = 0;
    // The provider's text form, in messages.
    virtual std::string ToString() const = 0;
    // Called right after the provider answered available and enabled. Calls videoStarted when the
    // video starts (again for each replay) and videoCompleted once when it ends, before the
    // coroutine ends; the provider outlives the coroutine (the presenter holds it).
    [[nodiscard]] virtual Fibers::Coroutine ShowVideo(Analytics::AdGroupContext context, std::function<void()> videoStarted,
                                                      std::function<void(VideoCompletedParameters)> videoCompleted) = 0;
};

// A condition on showing, judged per context. FetchAndShowRewardedVideo asks it repeatedly while
// it waits, so an implementation should be quick and free of side effects.
class IRewardedVideoRequirement {
public:
    virtual ~IRewardedVideoRequirement() = default;
    virtual bool MeetsRequirement(const Analytics::AdGroupContext& context) = 0;
};

class IRewardedVideoPresenter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.IRewardedVideoPresenter";
    virtual ~IRewardedVideoPresenter() = default;
    virtual engine::EventView<RewardedVideoEventData> OnVideoRewardCompleted() = 0;
    // Throws std::logic_error when the same object is registered a second time.
    virtual void RegisterRewardedVideoProvider(std::shared_ptr<IRewardedVideoProvider> provider) = 0;
    virtual bool IsPlacementEnabled(const Analytics::AdGroupContext& context) = 0;
    virtual bool IsVideoAvailableForProvider(const std::string& providerName, const Analytics::AdGroupContext& context) = 0;
    virtual bool IsInCooldown(const Analytics::AdGroupContext& context) = 0;
    virtual std::string GetTimeLeftString(const Analytics::AdGroupContext& context) = 0;
    // Holds for the moment of the call only, as a provider may lose its video or a cooldown may
    // begin. It does not look at IsPlayingVideo, so it can be true while another video is running.
    virtual bool CanShowRewardedVideo(const Analytics::AdGroupContext& context) = 0;
    virtual bool MeetsRequirements(const Analytics::AdGroupContext& context) = 0;
    virtual bool IsRequestingVideoForContext(const Analytics::AdGroupContext& context) = 0;
    // True from the moment a provider has been chosen until the show's exit handler has run, so it
    // covers the time before the video appears on screen as well.
    virtual bool IsPlayingVideo() const = 0;
    virtual void RequestVideo() = 0;
    virtual void RegisterRequirement(std::shared_ptr<IRewardedVideoRequirement> requirement) = 0;
    // The presenter outlives the coroutines it returns (the composition holds it).
    [[nodiscard]] virtual Fibers::Coroutine ShowRewardedVideo(RewardedVideoParameters data, VideoCompletedCallback videoCompleted) = 0;
    // Never calls back when no video came in time.
    [[nodiscard]] virtual Fibers::Coroutine FetchAndShowRewardedVideo(RewardedVideoParameters data, VideoCompletedCallback videoCompleted,
                                                                      int timeoutSeconds) = 0;
    // Not virtual: it forwards to the per-context question with the default context, so an
    // implementation overrides that one alone.
    [[deprecated("Use IsRequestingVideoForContext instead")]] bool IsRequestingVideo() {
        return IsRequestingVideoForContext(Analytics::AdGroupContext::DEFAULT);
    }
};

// Keeps the list of providers, the requirements and the single "playing" flag that its coroutines
// share.
class RewardedVideoPresenter final : public IRewardedVideoPresenter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.RewardedVideoPresenter";

    RewardedVideoPresenter(std::shared_ptr<IMusicControlProvider> musicController, std::shared_ptr<IRewardedVideoCoolDowns> rewardedVideoCoolDowns,
                           std::shared_ptr<IRewardedVideoAnalytics> rewardedVideoAnalytics,
                           std::shared_ptr<SessionHandler::ISessionHandler> sessionHandler,
                           std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime);

    // The event is raised after the cooldown has been stored, so a listener that asks about the
    // placement already sees this video counted.
    engine::EventView<RewardedVideoEventData> OnVideoRewardCompleted() override { return onVideoRewardCompleted; }
    void RegisterRewardedVideoProvider(std::shared_ptr<IRewardedVideoProvider> provider) override;
    bool IsPlacementEnabled(const Analytics::AdGroupContext& context) override;
    bool IsVideoAvailableForProvider(const std::string& providerName, const Analytics::AdGroupContext& context) override;
    bool IsInCooldown(const Analytics::AdGroupContext& context) override;
    std::string GetTimeLeftString(const Analytics::AdGroupContext& context) override;
    bool CanShowRewardedVideo(const Analytics::AdGroupContext& context) override;
    bool MeetsRequirements(const Analytics::AdGroupContext& context) override;
    bool IsRequestingVideoForContext(const Analytics::AdGroupContext& context) override;
    bool IsPlayingVideo() const override { return isPlayingVideo; }
    void RequestVideo() override;
    void RegisterRequirement(std::shared_ptr<IRewardedVideoRequirement> requirement) override;
    // The parameters are taken by value because the coroutine goes on after the call expression
    // has ended; references to temporaries would dangle after the first suspension.
    Fibers::Coroutine ShowRewardedVideo(RewardedVideoParameters data, VideoCompletedCallback videoCompleted) override;
    Fibers::Coroutine FetchAndShowRewardedVideo(RewardedVideoParameters data, VideoCompletedCallback videoCompleted,
                                                int timeoutSeconds) override;

    // By priority, as registered.
    const std::vector<std::shared_ptr<IRewardedVideoProvider>>& Providers() const { return providers; }

private:
    // The common search behind CanShowRewardedVideo, IsRequestingVideoForContext and
    // ShowRewardedVideo, which keeps their idea of "ready" the same.
    std::shared_ptr<IRewardedVideoProvider> FirstReadyProvider(const Analytics::AdGroupContext& context) const;

    // Invoked for completed videos only, after the caller's own callback.
    engine::Event<RewardedVideoEventData> onVideoRewardCompleted;
    std::shared_ptr<IMusicControlProvider> musicController;
    std::shared_ptr<IRewardedVideoCoolDowns> rewardedVideoCoolDowns;
    std::shared_ptr<IRewardedVideoAnalytics> rewardedVideoAnalytics;
    std::shared_ptr<SessionHandler::ISessionHandler> sessionHandler;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime;
    // Kept in order by RegisterByPriority; adding to it directly would break the rule that the
    // first match is the preferred one.
    std::vector<std::shared_ptr<IRewardedVideoProvider>> providers;
    // All of them must hold, so their order affects only which is asked first: the check stops at
    // the first refusal.
    std::vector<std::shared_ptr<IRewardedVideoRequirement>> requirements;
    // Spans all placements, so a show for one refuses a show for another. It is a plain bool
    // without a lock, which presumes that the shows are started and run on one thread.
    bool isPlayingVideo = false;
};

// Throws "Provider {0} already registered" when the same object is listed; else adds it, highest
// priority first.
template <class Provider>
void RegisterByPriority(std::vector<std::shared_ptr<Provider>>& providers, std::shared_ptr<Provider> provider);

}  // namespace VantrelModules::Ads
