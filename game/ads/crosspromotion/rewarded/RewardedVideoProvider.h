// The maker's own network as a rewarded-video provider: when an ad counts as available, how one
// show runs (the views, one playback per "Watch again", the end card until its close button) and
// what the presenter hears back; and the composition that registers it with the presenter.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/ads/crosspromotion/AdKindServices.h"
#include "game/ads/crosspromotion/rewarded/RewardedVideoPlayers.h"
#include "game/ads/crosspromotion/rewarded/RewardedVideoViews.h"
#include "services/ads/RewardedVideoPresenter.h"
#include "services/ads/crosspromotion/AdRetrieval.h"

namespace game {
class IGameSessionManager;
}
namespace VantrelModules::CrossPromotion::Cloud {
class IAdServerCloudInterface;
class ICloudResponseParser;
}

namespace VantrelModules::CrossPromotion::RewardedVideos {

using General::Ads::AdModels::ICrossPromotionAdRetriever;
using General::Ads::AdModels::ICrossPromotionAdUpdater;

// All three flags start false, and nothing in the struct says whether an outcome exists at all.
// That is why it travels inside an optional: empty means the show is still undecided, while a
// present result with three false flags is an outcome in itself.
struct ShowRewardedVideoResult {
    bool DidShow = false;
    bool WasAborted = false;
    bool WasForceClosed = false;
};

// Answers whether these ads are switched on, which is separate from whether one is ready: a
// provider can be enabled and still have no ad to present.
class ICrossPromotionAdAvailabilityProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CrossPromotion.RewardedVideos.ICrossPromotionAdAvailabilityProvider";
    virtual ~ICrossPromotionAdAvailabilityProvider() = default;
    virtual bool AreCrossPromotionAdsEnabled() = 0;
};

// The game's answer: always on.
class CrossPromotionAdAvailabilityProvider final : public ICrossPromotionAdAvailabilityProvider {
public:
    bool AreCrossPromotionAdsEnabled() override { return true; }
};

class IShowRewardedVideoCommand {
public:
    virtual ~IShowRewardedVideoCommand() = default;
    // Raised at every playback's start.
    virtual engine::EventView<> VideoStarted() = 0;
    // Ends once the outcome is known and the views are closed; the outcome goes into `result`.
    [[nodiscard]] virtual Fibers::Coroutine Execute(Fibers::EnumeratorResult<std::optional<ShowRewardedVideoResult>> result) = 0;
};

// One per show.
class ShowRewardedVideoCommand final : public IShowRewardedVideoCommand, public std::enable_shared_from_this<ShowRewardedVideoCommand> {
public:
    // Everything is taken by value, so the command holds its own context and its own share in
    // every service for as long as it lives. The fiber comes as a unique_ptr, so two commands
    // can't use the same one.
    ShowRewardedVideoCommand(AdGroupContext adGroupContext, std::shared_ptr<ICrossPromotionAdRetriever> videoRetriever,
                             std::shared_ptr<ICrossPromotionAdUpdater> videoUpdater,
                             std::shared_ptr<IRewardedVideoControllerFactory> rewardedVideoControllerFactory,
                             std::shared_ptr<IRewardedVideoPlayerFactory> rewardedVideoPlayerFactory,
                             std::shared_ptr<IRewardedVideoViewFactory> viewFactory, std::unique_ptr<Fibers::IFiber> showAbortedViewFiber);
    // Subscribers get a view of the event, while the event itself stays private, so raising it is
    // left to the command.
    engine::EventView<> VideoStarted() override { return engine::EventView<>(videoStarted); }
    Fibers::Coroutine Execute(Fibers::EnumeratorResult<std::optional<ShowRewardedVideoResult>> result) override;

private:
    void ShowVideo();
    void OnVideoEnded();
    Fibers::Coroutine ShowAbortedView();

    engine::Event<> videoStarted;
    // A copy, so the command doesn't depend on the reference the caller gave the factory.
    AdGroupContext adGroupContext;
    std::shared_ptr<ICrossPromotionAdRetriever> videoRetriever;
    std::shared_ptr<ICrossPromotionAdUpdater> videoUpdater;
    std::shared_ptr<IRewardedVideoControllerFactory> rewardedVideoControllerFactory;
    std::shared_ptr<IRewardedVideoPlayerFactory> rewardedVideoPlayerFactory;
    std::shared_ptr<IRewardedVideoViewFactory> viewFactory;
    std::unique_ptr<Fibers::IFiber> showAbortedViewFiber;
    // Empty until an outcome is known. A plain struct couldn't say that, since its defaults
    // already read as "not shown, not aborted, not closed by force".
    std::optional<ShowRewardedVideoResult> showRewardedVideoResult;
    std::shared_ptr<ICrossPromotionAd> crossPromotionAd;
    std::shared_ptr<IRewardedVideoViewController> rewardedVideoViewController;
    // Owned by the command alone. It is declared after the view controller, and members are
    // destroyed in reverse order, so the player goes while the command still holds the controller.
    std::unique_ptr<IRewardedVideoPlayer> rewardedVideoPlayer;
    // Keep this below the player: as the last member it is destroyed first, so the subscription
    // ends before the player and the other members its handler may use are gone.
    engine::Subscription playerEnded;
};

// Keeps the services of a show away from the provider, which passes in the context and gets back a
// command that is ready to execute.
class IRewardedVideosCommandFactory {
public:
    virtual ~IRewardedVideosCommandFactory() = default;
    virtual std::shared_ptr<IShowRewardedVideoCommand> CreateShowRewardedVideoCommand(const AdGroupContext& adGroupContext) = 0;
};

// Holds what all shows have in common. The context and the fiber belong to a single show, so they
// are not among the constructor's services.
class RewardedVideosCommandFactory final : public IRewardedVideosCommandFactory {
public:
    // Throws std::invalid_argument for a missing service.
    RewardedVideosCommandFactory(std::shared_ptr<ICrossPromotionAdRetriever> videoRetriever, std::shared_ptr<ICrossPromotionAdUpdater> videoUpdater,
                                 std::shared_ptr<IRewardedVideoControllerFactory> rewardedVideoControllerFactory,
                                 std::shared_ptr<IRewardedVideoPlayerFactory> rewardedVideoPlayerFactory,
                                 std::shared_ptr<IRewardedVideoViewFactory> viewFactory);
    std::shared_ptr<IShowRewardedVideoCommand> CreateShowRewardedVideoCommand(const AdGroupContext& adGroupContext) override;

private:
    std::shared_ptr<ICrossPromotionAdRetriever> videoRetriever;
    std::shared_ptr<ICrossPromotionAdUpdater> videoUpdater;
    std::shared_ptr<IRewardedVideoControllerFactory> rewardedVideoControllerFactory;
    std::shared_ptr<IRewardedVideoPlayerFactory> rewardedVideoPlayerFactory;
    std::shared_ptr<IRewardedVideoViewFactory> viewFactory;
};

// Keeps no ad state of its own: readiness and progress are asked of the retriever on every call,
// and a request goes to the updater. The answers can therefore change between two calls.
class RewardedVideoProvider final : public VantrelModules::Ads::IRewardedVideoProvider {
public:
    static constexpr const char* FORCE_CLOSE_REASON = "xpromo-auto";
    static constexpr int PRIORITY = 1;
    static constexpr const char* DISPLAY_NAME = "CrossPromotion";

    // Throws std::invalid_argument for a missing service.
    RewardedVideoProvider(std::shared_ptr<ICrossPromotionAdRetriever> rewardedAdRetriever, std::shared_ptr<ICrossPromotionAdUpdater> rewardedAdUpdater,
                          std::shared_ptr<IRewardedVideosCommandFactory> commandFactory,
                          std::shared_ptr<ICrossPromotionAdAvailabilityProvider> availabilityProvider);
    // Every placement gets the same answers.
    bool IsVideoAvailableForContext(const AdGroupContext&) override { return IsVideoAvailable(); }
    // The promotion is only compared with null and not kept, so a true answer describes this
    // moment and reserves no ad for a later show.
    bool IsVideoAvailable() { return rewardedAdRetriever->GetPresentablePromotion() != nullptr; }
    bool IsPreparingVideoForContext(const AdGroupContext&) override { return IsPreparingVideo(); }
    // A separate question to the retriever. Nothing here makes it the opposite of
    // IsVideoAvailable, so don't derive one from the other.
    bool IsPreparingVideo() { return rewardedAdRetriever->IsRequesting(); }
    // Returns no outcome. A caller that wants to follow the request asks IsPreparingVideo and
    // IsVideoAvailable afterwards.
    void RequestVideo() override { rewardedAdUpdater->UpdateCrossPromotionAd(); }
    int Priority() const override { return PRIORITY; }
    std::string AdProviderDisplayName() const override { return DISPLAY_NAME; }
    // Can be const although the call it makes is not, because a const shared_ptr still gives
    // access to a mutable object. With CrossPromotionAdAvailabilityProvider this is true on every
    // call, which leaves IsVideoAvailable to decide.
    bool AreVideosEnabled() const override { return availabilityProvider->AreCrossPromotionAdsEnabled(); }
    std::string ToString() const override { return DISPLAY_NAME; }
    // videoCompleted comes once, after the end card closed, and only when a video was shown.
    Fibers::Coroutine ShowVideo(AdGroupContext adGroupContext, std::function<void()> videoStarted,
                                std::function<void(VantrelModules::Ads::VideoCompletedParameters)> videoCompleted) override;

private:
    std::shared_ptr<ICrossPromotionAdRetriever> rewardedAdRetriever;
    std::shared_ptr<ICrossPromotionAdUpdater> rewardedAdUpdater;
    std::shared_ptr<IRewardedVideosCommandFactory> commandFactory;
    std::shared_ptr<ICrossPromotionAdAvailabilityProvider> availabilityProvider;
};

// What the rewarded side is composed of, beyond what it shares with the interstitials.
struct RewardedVideoServices : AdKindServices {
    RewardedVideoPlayerTypeSelector playerTypeSelector;
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> rewardedVideoPresenter;
    std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<OmbrelUi::SharedViewControllers::IBasicDialogViewController> basicDialogViewController;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    // Passed in as an interface, so a composition can switch the ads off without a change to the
    // provider.
    std::shared_ptr<ICrossPromotionAdAvailabilityProvider> availabilityProvider;
};

// Has no state, just constants and one static function, so no instance is needed.
class RewardedVideoSystemBuilder {
public:
    static constexpr AdType TYPE = AdType::Rewarded;
    static constexpr const char* CROSS_PROMOTION_DOMAIN = "CrossPromotion";
    // Differs from the metadata key below, so request state and metadata can lie in the same store
    // without overwriting each other.
    static constexpr const char* REWARDED_VIDEO_REQUEST_STATE_STORAGE_KEY = "RewardedVideoRequestStateDataStorage";
    static constexpr const char* REWARDED_VIDEO_METADATA_STORAGE_KEY = "RewardedVideoMetaDataStorage";
    static constexpr int REWARDED_VIDEO_DURATION_VARIANCE_TIME = 5000;

    // Builds the rewarded side and registers its provider with the presenter; returns the provider
    // for callers that watch it. Throws std::invalid_argument for a missing service.
    static std::shared_ptr<RewardedVideoProvider> InitializeAndRegisterRewardedVideoProvider(const RewardedVideoServices& services);
};

}  // namespace VantrelModules::CrossPromotion::RewardedVideos
