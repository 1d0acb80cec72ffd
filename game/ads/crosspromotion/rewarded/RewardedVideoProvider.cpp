/*
 * Runs a cross-promotion rewarded video from the request to the completion callback and wires up
 * the services behind it. The builder creates one set of shared services and registers a provider,
 * which makes a fresh command for each show. The command's Execute picks an ad, opens the view and
 * starts a player, then polls until the view is closed and a result exists. That result comes from
 * the player's end event or from the dialog shown after an unfinished video, which may start
 * playback again. The provider's coroutine finally turns it into the caller's callback.
 */
#include "game/ads/crosspromotion/rewarded/RewardedVideoProvider.h"

#include <stdexcept>

#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/ads/crosspromotion/AdServerCloud.h"

namespace VantrelModules::CrossPromotion::RewardedVideos {

ShowRewardedVideoCommand::ShowRewardedVideoCommand(AdGroupContext adGroupContext, std::shared_ptr<ICrossPromotionAdRetriever> videoRetriever,
                                                   std::shared_ptr<ICrossPromotionAdUpdater> videoUpdater,
                                                   std::shared_ptr<IRewardedVideoControllerFactory> rewardedVideoControllerFactory,
                                                   std::shared_ptr<IRewardedVideoPlayerFactory> rewardedVideoPlayerFactory,
                                                   std::shared_ptr<IRewardedVideoViewFactory> viewFactory,
                                                   std::unique_ptr<Fibers::IFiber> showAbortedViewFiber)
    : adGroupContext(std::move(adGroupContext)),
      videoRetriever(std::move(videoRetriever)),
      videoUpdater(std::move(videoUpdater)),
      rewardedVideoControllerFactory(std::move(rewardedVideoControllerFactory)),
      rewardedVideoPlayerFactory(std::move(rewardedVideoPlayerFactory)),
      viewFactory(std::move(viewFactory)),
      showAbortedViewFiber(std::move(showAbortedViewFiber)) {}

// Needs a command owned by a shared_ptr, as shared_from_this throws std::bad_weak_ptr otherwise.
// It finishes only when the view is closed and a result is set: a view closed early still waits
// for the result, and an early result still waits for the view.
Fibers::Coroutine ShowRewardedVideoCommand::Execute(Fibers::EnumeratorResult<std::optional<ShowRewardedVideoResult>> result) {
    // The coroutine keeps its command.
    std::shared_ptr<ShowRewardedVideoCommand> self = shared_from_this();
    self->crossPromotionAd = self->videoRetriever->GetPresentablePromotion();
    // With no ad ready, this call shows nothing and only asks the updater to work towards a later
    // one. DidShow is false in the result, so ShowThroughCommand leaves videoCompleted uncalled.
    if (!self->crossPromotionAd) {
        self->videoUpdater->UpdateCrossPromotionAd();
        result.Set(ShowRewardedVideoResult{false, false, false});
        co_return;
    }
    // The retriever lets go of this ad and fetches the next while this one plays.
    self->videoRetriever->RequestNewPromotion();
    self->rewardedVideoViewController = self->rewardedVideoControllerFactory->CreateViewController(self->adGroupContext, self->crossPromotionAd);
    self->rewardedVideoViewController->ShowView();
    // Cleared before ShowVideo, which can set the result at once when the view is not open.
    // Clearing it afterwards would drop that result and leave the loop below waiting forever.
    self->showRewardedVideoResult.reset();
    self->ShowVideo();
    while (self->rewardedVideoViewController->IsViewOpen() || !self->showRewardedVideoResult) co_yield nullptr;
    self->crossPromotionAd->ReportAsClosed(self->adGroupContext);
    result.Set(self->showRewardedVideoResult);
    // Drops the end handler first, so a late event from the player can't start the dialog routine
    // again after its fiber is terminated. That routine holds a strong reference to the command,
    // which in turn owns the fiber.
    self->playerEnded = {};
    self->showAbortedViewFiber->Terminate();
}

// Called by Execute for the first playback and by ShowAbortedView for a replay. Each pass that
// gets beyond the view check builds a new player, reports the ad as shown and raises videoStarted,
// so subscribers may hear that event more than once per command.
void ShowRewardedVideoCommand::ShowVideo() {
    // The view may have closed while the dialog was up. A result must be set here, because no
    // player will start to deliver one and Execute would keep polling. On a first pass there is no
    // player yet, so the freeze flag falls back to false.
    if (!rewardedVideoViewController->IsViewOpen()) {
        showRewardedVideoResult = ShowRewardedVideoResult{false, true, rewardedVideoPlayer && rewardedVideoPlayer->DidLastPlaybackFreeze()};
        return;
    }
    if (rewardedVideoPlayer) {
        // Unsubscribing comes before Stop so that an end raised while the old player shuts down is
        // not taken for the end of the new playback.
        playerEnded = {};
        rewardedVideoPlayer->Stop();
        rewardedVideoPlayer->TearDown();
    }
    rewardedVideoPlayer = rewardedVideoPlayerFactory->CreateRewardedVideoPlayer(crossPromotionAd, rewardedVideoViewController);
    rewardedVideoPlayer->Setup();
    // The command owns the player whose event holds this handler, so a strong capture would make a
    // cycle that keeps both alive. Subscribing before Play also catches an end raised during Play
    // itself.
    std::weak_ptr<ShowRewardedVideoCommand> weak = weak_from_this();
    playerEnded = rewardedVideoPlayer->VideoEnded().Subscribe([weak] {
        if (auto self = weak.lock()) self->OnVideoEnded();
    });
    rewardedVideoPlayer->Play();
    crossPromotionAd->ReportAsShown(adGroupContext);
    videoStarted.Invoke();
}

// A playback that counts as complete settles the result at once, even if it also froze. Otherwise
// the result stays unset, which keeps Execute waiting until the dialog routine has decided.
void ShowRewardedVideoCommand::OnVideoEnded() {
    if (rewardedVideoPlayer->DidLastPlaybackComplete()) {
        crossPromotionAd->ReportAsCompletedWatching(adGroupContext);
        showRewardedVideoResult = ShowRewardedVideoResult{true, false, rewardedVideoPlayer->DidLastPlaybackFreeze()};
        return;
    }
    showAbortedViewFiber->Start(ShowAbortedView());
}

// Runs on its own fiber beside Execute and reports back only through showRewardedVideoResult. A
// replay leaves that field to the new playback; any other outcome fills it in here.
Fibers::Coroutine ShowRewardedVideoCommand::ShowAbortedView() {
    std::shared_ptr<ShowRewardedVideoCommand> self = shared_from_this();
    ::OmbrelUI::IUIView* dialog = self->viewFactory->ShowVideoAbortedDialogView();
    Fibers::EnumeratorResult<std::any> closing;
    Fibers::Coroutine wait = self->viewFactory->WaitForDialogResult(dialog, closing);
    co_yield std::move(wait);
    // The pointer form of any_cast gives null instead of throwing when the value is empty or not
    // an int. So an int 1 replays the video, while an int 0 or an empty value falls through to the
    // aborted result.
    const int* chosen = std::any_cast<int>(&closing.value());
    if (chosen && *chosen == 1) {
        self->ShowVideo();
        co_return;
    }
    // No dialog to ask, or "Ok": the video stays unpaid.
    self->showRewardedVideoResult = ShowRewardedVideoResult{true, true, self->rewardedVideoPlayer && self->rewardedVideoPlayer->DidLastPlaybackFreeze()};
}

RewardedVideosCommandFactory::RewardedVideosCommandFactory(std::shared_ptr<ICrossPromotionAdRetriever> videoRetriever,
                                                           std::shared_ptr<ICrossPromotionAdUpdater> videoUpdater,
                                                           std::shared_ptr<IRewardedVideoControllerFactory> rewardedVideoControllerFactory,
                                                           std::shared_ptr<IRewardedVideoPlayerFactory> rewardedVideoPlayerFactory,
                                                           std::shared_ptr<IRewardedVideoViewFactory> viewFactory)
    : videoRetriever(std::move(videoRetriever)),
      videoUpdater(std::move(videoUpdater)),
      rewardedVideoControllerFactory(std::move(rewardedVideoControllerFactory)),
      rewardedVideoPlayerFactory(std::move(rewardedVideoPlayerFactory)),
      viewFactory(std::move(viewFactory)) {
    // The this-> prefix matters: the parameters share the members' names and have already been
    // moved from, so testing them would find null even for valid services.
    if (!this->videoRetriever || !this->videoUpdater || !this->rewardedVideoControllerFactory || !this->rewardedVideoPlayerFactory || !this->viewFactory)
        throw std::invalid_argument("RewardedVideosCommandFactory needs the retriever, updater and the three factories");
}

// Every show gets its own command and fiber, while the services are shared between commands.
// make_shared supplies the shared ownership that the command's shared_from_this and weak_from_this
// depend on.
std::shared_ptr<IShowRewardedVideoCommand> RewardedVideosCommandFactory::CreateShowRewardedVideoCommand(const AdGroupContext& adGroupContext) {
    return std::make_shared<ShowRewardedVideoCommand>(adGroupContext, videoRetriever, videoUpdater, rewardedVideoControllerFactory,
                                                      rewardedVideoPlayerFactory, viewFactory, std::make_unique<Fibers::Fiber>());
}

RewardedVideoProvider::RewardedVideoProvider(std::shared_ptr<ICrossPromotionAdRetriever> rewardedAdRetriever,
                                             std::shared_ptr<ICrossPromotionAdUpdater> rewardedAdUpdater,
                                             std::shared_ptr<IRewardedVideosCommandFactory> commandFactory,
                                             std::shared_ptr<ICrossPromotionAdAvailabilityProvider> availabilityProvider)
    : rewardedAdRetriever(std::move(rewardedAdRetriever)),
      rewardedAdUpdater(std::move(rewardedAdUpdater)),
      commandFactory(std::move(commandFactory)),
      availabilityProvider(std::move(availabilityProvider)) {
    if (!this->rewardedAdRetriever || !this->rewardedAdUpdater || !this->commandFactory || !this->availabilityProvider)
        throw std::invalid_argument("RewardedVideoProvider needs its retriever, updater, command factory and availability provider");
}

namespace {

// Takes its arguments by value so that the coroutine frame keeps the command and both callbacks
// alive across suspensions, without relying on the provider that created it.
Fibers::Coroutine ShowThroughCommand(std::shared_ptr<IShowRewardedVideoCommand> command, std::function<void()> videoStarted,
                                     std::function<void(VantrelModules::Ads::VideoCompletedParameters)> videoCompleted) {
    // Subscribed before Execute starts, since videoStarted is raised from inside it. The
    // subscription is a local of the frame and so lasts for the whole show.
    engine::Subscription started = command->VideoStarted().Subscribe([videoStarted] {
        if (videoStarted) videoStarted();
    });
    Fibers::EnumeratorResult<std::optional<ShowRewardedVideoResult>> result;
    Fibers::Coroutine execute = command->Execute(result);
    co_yield std::move(execute);
    const std::optional<ShowRewardedVideoResult> outcome = result.value();
    // Only a video that was shown reaches the callback, and completion is the inverse of
    // WasAborted. A frozen video given up in the dialog has all three flags true, so it passes
    // false with FORCE_CLOSE_REASON. The reason depends on the freeze alone, so a completed video
    // that froze carries it too.
    if (!outcome || !outcome->DidShow || !videoCompleted) co_return;
    videoCompleted(VantrelModules::Ads::VideoCompletedParameters{!outcome->WasAborted,
                                                                 outcome->WasForceClosed ? RewardedVideoProvider::FORCE_CLOSE_REASON : ""});
}

}  // namespace

// Not a coroutine itself: the command is created during this call, and only the playback waits for
// the returned coroutine to be run.
Fibers::Coroutine RewardedVideoProvider::ShowVideo(AdGroupContext adGroupContext, std::function<void()> videoStarted,
                                                   std::function<void(VantrelModules::Ads::VideoCompletedParameters)> videoCompleted) {
    return ShowThroughCommand(commandFactory->CreateShowRewardedVideoCommand(adGroupContext), std::move(videoStarted), std::move(videoCompleted));
}

std::shared_ptr<RewardedVideoProvider> RewardedVideoSystemBuilder::InitializeAndRegisterRewardedVideoProvider(const RewardedVideoServices& s) {
    // Checked before anything is built, because gameSessionManager is dereferenced below and a gap
    // should surface here rather than during a show. playerTypeSelector is absent from the test as
    // it is a plain value, not a pointer.
    if (!s.rewardedVideoPresenter || !s.adServerCloudInterface || !s.cloudResponseParser || !s.crossPromotionAdFactory || !s.generalDataRetriever ||
        !s.gameSessionManager || !s.dateTime || !s.viewPresenter || !s.analyticsDataFactory || !s.adCreativeSelector || !s.analytics ||
        !s.spinnerViewController || !s.basicDialogViewController || !s.userProgressProvider || !s.systemInfo || !s.availabilityProvider)
        throw std::invalid_argument("RewardedVideoSystemBuilder is missing a service");
    using VantrelPrefs::LocalStorageJSONObject;
    using VantrelPrefs::SignedPrefString;
    // One handler serves both the cloud and the updater, so they work on the same request state.
    // It is stored in the same domain as the retriever's metadata but under a separate key.
    auto requestState = std::make_shared<Cloud::RequestStateHandler>(std::make_shared<LocalStorageJSONObject<Cloud::RequestState::RequestState>>(
        std::make_shared<SignedPrefString>(CROSS_PROMOTION_DOMAIN, REWARDED_VIDEO_REQUEST_STATE_STORAGE_KEY)));
    auto cloud = std::make_shared<Cloud::RewardedVideoCloud>(s.adServerCloudInterface, s.cloudResponseParser, requestState, s.dateTime);
    auto retrieverStorage = std::make_shared<LocalStorageJSONObject<Cloud::Data::CrossPromotionAdRetrieverData>>(
        std::make_shared<SignedPrefString>(CROSS_PROMOTION_DOMAIN, REWARDED_VIDEO_METADATA_STORAGE_KEY));
    auto session = std::make_shared<General::Ads::AdSession>(TYPE, s.generalDataRetriever, *s.gameSessionManager);
    auto eventFactory = std::make_shared<Analytics::CrossPromotionAnalyticsEventFactory>(TYPE, s.analyticsDataFactory, s.adCreativeSelector);
    // The updater, the command factory and the provider must all get this same instance; with
    // separate ones, an ad fetched through the updater would not be the one a command presents.
    auto retriever = std::make_shared<General::Ads::AdModels::CrossPromotionAdRetriever>(
        s.crossPromotionAdFactory, session, cloud, retrieverStorage, s.generalDataRetriever, eventFactory, s.dateTime, s.userProgressProvider);
    auto updater = std::make_shared<General::Ads::AdModels::CrossPromotionAdUpdater>(retriever, s.generalDataRetriever, s.dateTime, requestState);
    auto viewFactory = std::make_shared<RewardedVideoViewFactory>(s.spinnerViewController, s.basicDialogViewController);
    auto controllerFactory = std::make_shared<RewardedVideoControllerFactory>(viewFactory, s.viewPresenter);
    auto reporter = std::make_shared<AnalyticsReporter>(eventFactory, s.analytics);
    // The factory keeps its own copy of the selector, so later changes have to go through its
    // TypeSelector() and not through the services struct.
    auto playerFactory = std::make_shared<RewardedVideoPlayerFactory>(REWARDED_VIDEO_DURATION_VARIANCE_TIME, s.playerTypeSelector, s.systemInfo, reporter);
    auto commandFactory = std::make_shared<RewardedVideosCommandFactory>(retriever, updater, controllerFactory, playerFactory, viewFactory);
    auto provider = std::make_shared<RewardedVideoProvider>(retriever, updater, commandFactory, s.availabilityProvider);
    // Registration comes last, so an exception from any constructor above leaves the presenter
    // without a half-built provider.
    s.rewardedVideoPresenter->RegisterRewardedVideoProvider(provider);
    return provider;
}

}  // namespace VantrelModules::CrossPromotion::RewardedVideos
