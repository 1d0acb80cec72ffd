/*
 * Plays a rewarded video ad and works out whether enough of it was watched. The factory picks by
 * device between a player embedded in the view and the platform's full-screen movie. Both run a
 * fiber that starts the time tracking and the playback, and both finish in end steps that settle
 * the watched time before raising videoEnded. The embedded player also blocks UI input, polls the
 * engine's player through a wrapper and stops a playback that freezes. It needs Setup before Play,
 * since Setup fetches the video component that TearDown later removes.
 */
#include "game/ads/crosspromotion/rewarded/RewardedVideoPlayers.h"

#include <stdexcept>

#include "core/logging/Log.h"
#include "engine/device/Input.h"
#include "engine/device/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/crosspromotion/rewarded/RewardedVideoViews.h"
#include "platform/MoviePlayer.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/device/info/SystemInfo.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace VantrelModules::CrossPromotion::RewardedVideos {

namespace {

const VantrelLogging::NamedLogCategory kCategory{"CrossPromotion"};

// Replaces the first "{0}" only; a pattern without one comes back unchanged. With the value "7",
// "VideoType {0} is not supported" becomes "VideoType 7 is not supported".
std::string Filled(std::string_view pattern, const std::string& value) {
    std::string text(pattern);
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Hears the application leave and come back for one time tracking.
class BackgroundListener final : public engine::Behaviour {
public:
    // Shared with the tracker, so a callback arriving after the tracker let go still writes to a
    // live object.
    std::shared_ptr<RewardedVideoTimeTracking::Background> background;

protected:
    // Pause and focus keep a flag each, because either can change while the other still holds;
    // Update merges them.
    void OnApplicationPause(bool paused) override {
        if (!background) return;
        background->paused = paused;
        background->Update();
    }
    void OnApplicationFocus(bool focused) override {
        if (!background) return;
        background->unfocused = !focused;
        background->Update();
    }
};

}  // namespace

// Counts overlapping pause and focus loss as one stretch. Focus lost at 10 s, paused at 11 s,
// resumed at 14 s, focus back at 15 s: only the first and last calls change `away`, and 5 s are
// added.
void RewardedVideoTimeTracking::Background::Update() {
    const bool nowAway = paused || unfocused;
    if (nowAway == away) return;
    away = nowAway;
    if (away) {
        awaySince = dateTime->UtcNow();
    } else {
        awayTicks += (dateTime->UtcNow() - awaySince).Ticks();
    }
}

RewardedVideoTimeTracking::RewardedVideoTimeTracking(int videoDurationVarianceTime, std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime)
    : videoDurationVarianceTime(videoDurationVarianceTime), dateTime(std::move(dateTime)) {
    if (!this->dateTime) throw std::invalid_argument("RewardedVideoTimeTracking needs a date-time source");
}

RewardedVideoTimeTracking::~RewardedVideoTimeTracking() { StopListening(); }

// Also called before each start and from the destructor, so it accepts having no listener. While
// the engine is tearing down, the object is left alone.
void RewardedVideoTimeTracking::StopListening() {
    if (engine::GameObject* object = listener.Get()) {
        if (!engine::Engine::Current().tearingDown()) engine::Engine::Current().Destroy(object);
    }
    listener = nullptr;
    background.reset();
}

void RewardedVideoTimeTracking::StartTracking(int durationInMilliseconds) {
    // Drops the listener of an earlier run, so that its away time cannot leak into this one.
    StopListening();
    videoDuration = durationInMilliseconds;
    didCompleteFullPlayback = false;
    videoStartTime = dateTime->UtcNow();
    background = std::make_shared<Background>();
    background->dateTime = dateTime;
    engine::Engine& engine = engine::Engine::Current();
    // Seeds the flags with the present state, so a start while away opens an away stretch at once
    // instead of waiting for a callback. Update reads the clock, so `dateTime` must be set first.
    background->paused = engine.application().isPaused;
    background->unfocused = !engine.application().isFocused;
    background->Update();
    engine::GameObject* object = engine.CreateGameObject("RewardedVideoTimeTracking");
    // Keeps the listener through a scene load, so that absences are still heard if the scene
    // changes during the video.
    engine.DontDestroyOnLoad(object);
    object->AddComponent<BackgroundListener>()->background = background;
    listener = object;
}

void RewardedVideoTimeTracking::EndTracking() {
    // One clock reading serves both the total and a still open away stretch, so the two end at the
    // same instant.
    const runtime::util::DateTime end = dateTime->UtcNow();
    std::int64_t awayTicks = 0;
    if (background) {
        // Still away at the end: that stretch is not watched either.
        if (background->away) awayTicks += (end - background->awaySince).Ticks();
        awayTicks += background->awayTicks;
    }
    // Started at 0 s, away from 10 s to 15 s, ended at 34 s: 34 - 5 leaves 29 s, or 29000 ms
    // watched.
    const std::int64_t watchedTicks = (end - videoStartTime).Ticks() - awayTicks;
    watchedMilliseconds = static_cast<double>(watchedTicks) / runtime::util::TimeSpan::TicksPerMillisecond;
    VantrelLogging::Log::Info(kCategory, [&] {
        return "VideoStart: " + std::to_string(videoStartTime.Ticks()) + ", VideoEnd: " + std::to_string(end.Ticks()) +
               ", TimeElapsed: " + std::to_string(watchedMilliseconds) + ", Duration: " + std::to_string(videoDuration);
    });
    // The variance forgives a small shortfall: with a duration of 30000 and a variance of 2000,
    // 28000 ms count as full playback and 27999 do not.
    didCompleteFullPlayback = watchedMilliseconds >= static_cast<double>(videoDuration - videoDurationVarianceTime);
    StopListening();
}

// Acts only if this handler disabled the input before, so repeated end steps, or a stop without a
// start, do not enable it a second time.
void InputHandler::EnableInput() {
    if (!inputDisabled) return;
    inputDisabled = false;
    ::OmbrelUI::UICamera::EnableInput();
}

void InputHandler::DisableInput() {
    if (inputDisabled) return;
    inputDisabled = true;
    ::OmbrelUI::UICamera::DisableInput();
}

AnalyticsReporter::AnalyticsReporter(std::shared_ptr<Analytics::ICrossPromotionAnalyticsEventFactory> eventFactory,
                                     std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics)
    : eventFactory(std::move(eventFactory)), analytics(std::move(analytics)) {
    if (!this->eventFactory || !this->analytics) throw std::invalid_argument("AnalyticsReporter needs the event factory and analytics");
}

void AnalyticsReporter::ReportVideoFrozen(ICrossPromotionAd& crossPromotionAd, int videoFrame) {
    auto event = eventFactory->CreateCrossPromotionRewardedVideoFreezeEvent(crossPromotionAd.Data(), videoFrame);
    analytics->LogEvent(event);
}

void AnalyticsReporter::ReportVideoError(const std::string& error) {
    Analytics::RewardedVideoPlayerErrorEvent event(error);
    analytics->LogEvent(event);
}

EngineVideoPlayerWrapper::EngineVideoPlayerWrapper(std::shared_ptr<IAnalyticsReporter> analyticsReporter, std::unique_ptr<Fibers::IFiber> playFiber)
    : analyticsReporter(std::move(analyticsReporter)), playFiber(std::move(playFiber)) {}

bool EngineVideoPlayerWrapper::IsPlaying() {
    engine::VideoPlayer* component = videoPlayer.Get();
    return component && component->isPlaying();
}

// Gives -1 when the component is gone.
std::int64_t EngineVideoPlayerWrapper::CurrentFrame() {
    engine::VideoPlayer* component = videoPlayer.Get();
    return component ? component->frame() : -1;
}

// Only remembers the component and the path; the component is configured in Prepare, once Play has
// started the fiber.
void EngineVideoPlayerWrapper::Setup(engine::VideoPlayer* component, std::string path) {
    videoPlayer = component;
    videoPath = std::move(path);
}

// Ignored while an earlier run is still preparing or playing, so the embedded player can call it
// on every frame without restarting the video.
void EngineVideoPlayerWrapper::Play() {
    if (!videoPlayer || !playFiber->IsTerminated()) return;
    playFiber->Start(PlayRoutine());
}

// Ends the fiber first, and the fiber is what raises videoEnded here. A stop is therefore silent,
// and the caller has to run its own end steps.
void EngineVideoPlayerWrapper::Stop() {
    playFiber->Terminate();
    if (engine::VideoPlayer* component = videoPlayer.Get()) component->Stop();
}

// Length from the frame count, less the current time: 900 frames at 30 per second, 12 s in, leave
// 18 s. Without a component, frames or a frame rate the length is unknown and the result is -1.
float EngineVideoPlayerWrapper::GetSecondsRemaining() {
    engine::VideoPlayer* component = videoPlayer.Get();
    if (!component || component->frameCount() == 0 || component->frameRate() <= 0) return -1.0f;
    return static_cast<float>(static_cast<double>(component->frameCount()) / component->frameRate() - component->time());
}

// Configures the component, then waits over several resumes until it is prepared, fails or
// disappears. The outcome goes back through `result`; the early return leaves the caller's initial
// false in place.
Fibers::Coroutine EngineVideoPlayerWrapper::Prepare(Fibers::EnumeratorResult<bool> result) {
    flags->prepareFailed = false;
    engine::VideoPlayer* component = videoPlayer.Get();
    if (!component) co_return;
    // Subscribed before Prepare() so that an early error is not missed. The handler captures the
    // flags and the reporter, not `this`, so it does not depend on the wrapper's lifetime.
    componentSubscriptions += component->errorReceived().Subscribe([flags = flags, reporter = analyticsReporter](const std::string& message) {
        reporter->ReportVideoError(Filled(PREPARATION_ERROR, message));
        flags->prepareFailed = true;
    });
    component->isLooping = false;
    component->playOnAwake = false;
    component->source = engine::VideoSource::Url;
    component->url = videoPath;
    component->controlledAudioTrackCount = 1;
    component->aspectRatio = engine::VideoAspectRatio::Stretch;
    component->renderMode = engine::VideoRenderMode::CameraNearPlane;
    component->audioOutputMode = engine::VideoAudioOutputMode::Direct;
    component->Prepare();
    while (true) {
        engine::VideoPlayer* current = videoPlayer.Get();
        if (current && current->isPrepared()) {
            result.Set(true);
            break;
        }
        if (flags->prepareFailed || !current) {
            result.Set(false);
            break;
        }
        // Neither ready nor failed: look again at the next resume.
        co_yield nullptr;
    }
    // Errors from here on belong to playback.
    componentSubscriptions.Clear();
}

// Raises videoEnded with true when the video reached its end, and with false when preparation or
// playback failed. Each of these exits raises it just once; a terminated fiber does not raise it.
Fibers::Coroutine EngineVideoPlayerWrapper::PlayRoutine() {
    Fibers::EnumeratorResult<bool> prepared(false);
    Fibers::Coroutine prepare = Prepare(prepared);
    // Hands over to the preparation; its outcome is read only after that has finished.
    co_yield std::move(prepare);
    if (!prepared.value()) {
        videoEnded.Invoke(false);
        co_return;
    }
    // Cleared before the handlers below are subscribed and playback starts, so a result left from
    // an earlier run cannot end this one.
    flags->error = false;
    flags->reachedEnd = false;
    // Fetched again, because the component may have been destroyed while the preparation was
    // waiting.
    engine::VideoPlayer* component = videoPlayer.Get();
    if (!component) {
        videoEnded.Invoke(false);
        co_return;
    }
    componentSubscriptions += component->errorReceived().Subscribe([flags = flags, reporter = analyticsReporter](const std::string& message) {
        reporter->ReportVideoError(Filled(PLAYBACK_ERROR, message));
        flags->error = true;
    });
    // The handlers only set flags; the loop below raises the event, so the end steps run from the
    // fiber and not inside the engine's callback.
    componentSubscriptions += component->loopPointReached().Subscribe([flags = flags] { flags->reachedEnd = true; });
    component->Play();
    while (true) {
        // Tested before the error, so a video that reached its end counts as ended even if an
        // error arrived as well.
        if (flags->reachedEnd) {
            videoEnded.Invoke(true);
            co_return;
        }
        // A component gone with its view is a failed playback too.
        if (flags->error || !videoPlayer) {
            videoEnded.Invoke(false);
            co_return;
        }
        co_yield nullptr;
    }
}

EmbeddedRewardedVideoPlayer::EmbeddedRewardedVideoPlayer(std::unique_ptr<IEngineVideoPlayerWrapper> engineVideoPlayer,
                                                         std::shared_ptr<ICrossPromotionAd> crossPromotionAd,
                                                         std::shared_ptr<IRewardedVideoViewController> viewController,
                                                         std::unique_ptr<IRewardedVideoTimeTracking> timeTracking,
                                                         std::unique_ptr<IInputHandler> inputHandler,
                                                         std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                                                         std::unique_ptr<Fibers::IFiber> playFiber)
    : engineVideoPlayer(std::move(engineVideoPlayer)),
      crossPromotionAd(std::move(crossPromotionAd)),
      viewController(std::move(viewController)),
      timeTracking(std::move(timeTracking)),
      inputHandler(std::move(inputHandler)),
      analyticsReporter(std::move(analyticsReporter)),
      playFiber(std::move(playFiber)) {}

// Must come before Play: until the wrapper has a component, its Play does nothing.
void EmbeddedRewardedVideoPlayer::Setup() {
    engine::VideoPlayer* component = viewController->AddAndGetVideoPlayer();
    engineVideoPlayer->Setup(component, crossPromotionAd->GetVideoPath());
    // The success flag is ignored: a failed playback takes the same end steps, and the tracked
    // time decides whether it counts as full.
    wrapperEnded = engineVideoPlayer->VideoEnded().Subscribe([this](bool) { EndSteps(); });
}

// Unsubscribes first, so nothing the wrapper raises while it is torn down can start the end steps.
// The component goes last, after the wrapper is done with it.
void EmbeddedRewardedVideoPlayer::TearDown() {
    wrapperEnded = {};
    engineVideoPlayer->TearDown();
    viewController->RemoveVideoPlayer();
}

void EmbeddedRewardedVideoPlayer::Play() { playFiber->Start(PlayRoutine()); }

// Ends both fibers before the end steps. As the wrapper stays silent when stopped, videoEnded is
// raised here by EndSteps itself.
void EmbeddedRewardedVideoPlayer::Stop() {
    playFiber->Terminate();
    engineVideoPlayer->Stop();
    EndSteps();
}

void EmbeddedRewardedVideoPlayer::StopFromPlayRoutine() {
    // Stop() less ending this fiber: the routine ends by itself right after.
    engineVideoPlayer->Stop();
    EndSteps();
}

// Common to a finished, failed, frozen or stopped video. Clearing the flag lets PlayRoutine leave
// its loop. The event comes last, so listeners find the watched time settled and the input enabled
// again.
void EmbeddedRewardedVideoPlayer::EndSteps() {
    shouldVideoBePlaying = false;
    viewController->SetVideoEnded();
    timeTracking->EndTracking();
    inputHandler->EnableInput();
    videoEnded.Invoke();
}

// Drives the view frame by frame until the wrapper reports the end, the video freezes or Escape is
// released. Tracking starts before playback, so preparation time falls within the tracked span.
Fibers::Coroutine EmbeddedRewardedVideoPlayer::PlayRoutine() {
    viewController->SetVideoPlaying();
    shouldVideoBePlaying = true;
    const auto* creative = crossPromotionAd->GetVideoCreative();
    // Without a creative the duration is 0, and the freeze limit below is the timeout alone.
    const int duration = creative ? creative->Duration : 0;
    timeTracking->StartTracking(duration);
    inputHandler->DisableInput();
    engineVideoPlayer->Play();
    double playedTime = 0.0;
    while (shouldVideoBePlaying) {
        // Has no effect while the wrapper's fiber is alive, as during preparation; it starts the
        // wrapper again only if that fiber has ended while the video should still be playing.
        if (!engineVideoPlayer->IsPlaying()) engineVideoPlayer->Play();
        // Passes on -1 as long as the length is unknown, for instance before the video is
        // prepared.
        viewController->SetTimeRemaining(engineVideoPlayer->GetSecondsRemaining());
        // A paused application plays nothing, so its frames do not count towards a freeze.
        if (engineVideoPlayer->IsPlaying() && !engine::Engine::Current().application().isPaused) {
            // Adds up frame times in milliseconds, the unit of the duration: a frame of 0.02 s
            // adds 20. Time spent preparing is left out, because the player is not playing then.
            playedTime += static_cast<double>(engine::Time::deltaTime()) * 1000.0;
            // A playback still running after its full duration plus the timeout is taken as
            // frozen, since a normal one would have reached its end and left the loop.
            if (playedTime > static_cast<double>(duration) + VIDEO_TIMEOUT_DURATION) {
                analyticsReporter->ReportVideoFrozen(*crossPromotionAd, static_cast<int>(engineVideoPlayer->CurrentFrame()));
                // Set before the end steps, so that listeners to videoEnded already see it.
                didFreeze = true;
                StopFromPlayRoutine();
                co_return;
            }
            // Read only while the video plays and the application is not paused, so the key does
            // not cut short the preparation.
            if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
                StopFromPlayRoutine();
                co_return;
            }
        }
        co_yield nullptr;
    }
}

NativeRewardedVideoPlayer::NativeRewardedVideoPlayer(std::shared_ptr<ICrossPromotionAd> crossPromotionAd,
                                                     std::shared_ptr<IRewardedVideoViewController> viewController,
                                                     std::unique_ptr<IRewardedVideoTimeTracking> timeTracking,
                                                     std::unique_ptr<Fibers::IFiber> playFiber)
    : crossPromotionAd(std::move(crossPromotionAd)),
      viewController(std::move(viewController)),
      timeTracking(std::move(timeTracking)),
      playFiber(std::move(playFiber)) {}

// Marks the view as playing ahead of Play; the embedded player does this inside its routine.
void NativeRewardedVideoPlayer::Setup() { viewController->SetVideoPlaying(); }

void NativeRewardedVideoPlayer::Play() { playFiber->Start(PlayRoutine()); }

// Ends the fiber first, so the routine cannot go on to run the end steps a second time.
void NativeRewardedVideoPlayer::Stop() {
    playFiber->Terminate();
    EndSteps();
}

// The time tracking is closed before the event, so listeners can read its result.
void NativeRewardedVideoPlayer::EndSteps() {
    viewController->SetVideoEnded();
    timeTracking->EndTracking();
    videoEnded.Invoke();
}

Fibers::Coroutine NativeRewardedVideoPlayer::PlayRoutine() {
    VantrelLogging::Log::Info(kCategory, [] { return std::string("Showing native video"); });
    const auto* creative = crossPromotionAd->GetVideoCreative();
    timeTracking->StartTracking(creative ? creative->Duration : 0);
    platform::MoviePlayer::PlayFullScreenMovie(crossPromotionAd->GetVideoPath(), engine::Color(0, 0, 0, 1),
                                               platform::FullScreenMovieControlMode::Hidden);
    // Yields five times before the end steps, which then run from this routine, as the movie call
    // gives it no end event to wait for.
    for (int i = 0; i < 5; ++i) co_yield nullptr;
    EndSteps();
}

RewardedVideoPlayerFactory::RewardedVideoPlayerFactory(int videoDurationVarianceTime, RewardedVideoPlayerTypeSelector typeSelector,
                                                       std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                                       std::shared_ptr<IAnalyticsReporter> analyticsReporter)
    : videoDurationVarianceTime(videoDurationVarianceTime),
      typeSelector(typeSelector),
      systemInfo(std::move(systemInfo)),
      analyticsReporter(std::move(analyticsReporter)) {
    // `this->` matters here: the parameters of the same names have been moved from and are null.
    if (!this->systemInfo || !this->analyticsReporter) throw std::invalid_argument("RewardedVideoPlayerFactory needs the system information and reporter");
}

std::unique_ptr<IRewardedVideoPlayer> RewardedVideoPlayerFactory::CreateRewardedVideoPlayer(
    std::shared_ptr<ICrossPromotionAd> crossPromotionAd, std::shared_ptr<IRewardedVideoViewController> rewardedVideoViewController) {
    // Kindle Fire devices have a setting of their own, so the two platforms can use different
    // players.
    const VideoPlayerType type = systemInfo->IsKindleFire() ? typeSelector.PlayerTypeForFireOS : typeSelector.PlayerTypeForAndroid;
    // Each player gets its own tracker, so watched time is never shared between videos.
    auto timeTracking = std::make_unique<RewardedVideoTimeTracking>(videoDurationVarianceTime, std::make_shared<RuntimeTools::VantrelDateTime>());
    switch (type) {
        case VideoPlayerType::NATIVE:
            return std::make_unique<NativeRewardedVideoPlayer>(std::move(crossPromotionAd), std::move(rewardedVideoViewController),
                                                               std::move(timeTracking), std::make_unique<Fibers::Fiber>());
        case VideoPlayerType::EMBEDDED:
            // Two separate fibers: the wrapper's prepares and watches the component, the player's
            // runs the view and the freeze check. Each can then be ended without the other. The
            // reporter is copied into both and stays with the factory for the next player.
            return std::make_unique<EmbeddedRewardedVideoPlayer>(
                std::make_unique<EngineVideoPlayerWrapper>(analyticsReporter, std::make_unique<Fibers::Fiber>()), std::move(crossPromotionAd),
                std::move(rewardedVideoViewController), std::move(timeTracking), std::make_unique<InputHandler>(), analyticsReporter,
                std::make_unique<Fibers::Fiber>());
    }
    // Reached when the selector holds a value outside the two cases; the message carries its
    // number.
    throw std::domain_error(Filled("VideoType {0} is not supported", std::to_string(static_cast<int>(type))));
}

}  // namespace VantrelModules::CrossPromotion::RewardedVideos
