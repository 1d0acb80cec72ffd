// The two players of a cross-promotion rewarded video: the embedded one, which plays the cached
// file with the engine's video component inside the video view, watches for a frozen video and
// lets the back key end playback; and the native one, which hands the file to the platform's
// full-screen movie player. Both judge from the watched time whether the video counts as seen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "runtime/util/time/DateTime.h"
#include "services/ads/crosspromotion/CrossPromotionAd.h"

namespace engine {
class VideoPlayer;
class GameObject;
}
namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::CrossPromotion::RewardedVideos {

using General::Ads::ICrossPromotionAd;
class IRewardedVideoViewController;

enum class VideoPlayerType { EMBEDDED = 0, NATIVE = 1 };

// Start-up's values: the e-reader tablets get the native player, other Android devices the
// embedded one. Only the Android and FireOS entries are read.
struct RewardedVideoPlayerTypeSelector {
    VideoPlayerType DefaultPlayerType = VideoPlayerType::NATIVE;
    VideoPlayerType PlayerTypeForEditor = VideoPlayerType::EMBEDDED;
    VideoPlayerType PlayerTypeForAndroid = VideoPlayerType::EMBEDDED;
    VideoPlayerType PlayerTypeForFireOS = VideoPlayerType::NATIVE;
    VideoPlayerType PlayerTypeForIOS = VideoPlayerType::EMBEDDED;
};

class IRewardedVideoTimeTracking {
public:
    virtual ~IRewardedVideoTimeTracking() = default;
    virtual void StartTracking(int durationInMilliseconds) = 0;
    virtual void EndTracking() = 0;
    virtual bool DidCompleteFullPlayback() = 0;
};

// Counts the watched time as device time from start to end less the time the app spent paused
// or without focus, so a video sent to the background is not paid as watched.
class RewardedVideoTimeTracking final : public IRewardedVideoTimeTracking {
public:
    RewardedVideoTimeTracking(int videoDurationVarianceTime, std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime);
    ~RewardedVideoTimeTracking() override;
    void StartTracking(int durationInMilliseconds) override;
    void EndTracking() override;
    bool DidCompleteFullPlayback() override { return didCompleteFullPlayback; }
    // Milliseconds counted at the last end.
    double WatchedMilliseconds() const { return watchedMilliseconds; }

    // Shared with the behaviour that hears the application's pause and focus.
    struct Background {
        std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime;
        bool paused = false;
        bool unfocused = false;
        bool away = false;
        runtime::util::DateTime awaySince;
        std::int64_t awayTicks = 0;
        void Update();
    };

private:
    void StopListening();

    int videoDurationVarianceTime;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime;
    int videoDuration = 0;
    runtime::util::DateTime videoStartTime;
    bool didCompleteFullPlayback = false;
    double watchedMilliseconds = 0.0;
    std::shared_ptr<Background> background;
    engine::Ref<engine::GameObject> listener;
};

// Switches the UI toolkit's input off and on again, in matched pairs.
class IInputHandler {
public:
    virtual ~IInputHandler() = default;
    virtual void EnableInput() = 0;
    virtual void DisableInput() = 0;
};

class InputHandler final : public IInputHandler {
public:
    // Gives back a switch still held.
    ~InputHandler() override { EnableInput(); }
    void EnableInput() override;
    void DisableInput() override;

private:
    bool inputDisabled = false;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportVideoFrozen(ICrossPromotionAd& crossPromotionAd, int videoFrame) = 0;
    virtual void ReportVideoError(const std::string& error) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    AnalyticsReporter(std::shared_ptr<Analytics::ICrossPromotionAnalyticsEventFactory> eventFactory,
                      std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics);
    void ReportVideoFrozen(ICrossPromotionAd& crossPromotionAd, int videoFrame) override;
    void ReportVideoError(const std::string& error) override;

private:
    std::shared_ptr<Analytics::ICrossPromotionAnalyticsEventFactory> eventFactory;
    std::shared_ptr<::VantrelModules::Analytics::IAnalytics> analytics;
};

class IEngineVideoPlayerWrapper {
public:
    virtual ~IEngineVideoPlayerWrapper() = default;
    // True when the video reached its end, false on a failure.
    virtual engine::EventView<bool> VideoEnded() = 0;
    virtual bool IsPlaying() = 0;
    virtual std::int64_t CurrentFrame() = 0;
    virtual void Setup(engine::VideoPlayer* component, std::string videoPath) = 0;
    virtual void TearDown() = 0;
    // Ignored while its routine runs.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    // -1 while the frame count is not known.
    virtual float GetSecondsRemaining() = 0;
};

class EngineVideoPlayerWrapper final : public IEngineVideoPlayerWrapper {
public:
    static constexpr const char* PREPARATION_ERROR = "Error during preparation of video player: '{0}'.";
    static constexpr const char* PLAYBACK_ERROR = "Error during playback of video: '{0}'.";

    EngineVideoPlayerWrapper(std::shared_ptr<IAnalyticsReporter> analyticsReporter, std::unique_ptr<Fibers::IFiber> playFiber);
    engine::EventView<bool> VideoEnded() override { return engine::EventView<bool>(videoEnded); }
    bool IsPlaying() override;
    std::int64_t CurrentFrame() override;
    void Setup(engine::VideoPlayer* component, std::string videoPath) override;
    void TearDown() override { playFiber->Terminate(); }
    void Play() override;
    void Stop() override;
    float GetSecondsRemaining() override;

private:
    // The flags live in a box the component's handlers share, so a handler firing after this
    // wrapper is gone writes nowhere harmful.
    struct Flags {
        bool prepareFailed = false;
        bool error = false;
        bool reachedEnd = false;
    };
    Fibers::Coroutine PlayRoutine();
    Fibers::Coroutine Prepare(Fibers::EnumeratorResult<bool> result);

    engine::Event<bool> videoEnded;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::unique_ptr<Fibers::IFiber> playFiber;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    std::string videoPath;
    std::shared_ptr<Flags> flags = std::make_shared<Flags>();
    engine::Subscriptions componentSubscriptions;
};

class IRewardedVideoPlayer {
public:
    virtual ~IRewardedVideoPlayer() = default;
    virtual engine::EventView<> VideoEnded() = 0;
    virtual void Setup() = 0;
    virtual void TearDown() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool DidLastPlaybackComplete() = 0;
    virtual bool DidLastPlaybackFreeze() = 0;
};

class EmbeddedRewardedVideoPlayer final : public IRewardedVideoPlayer {
public:
    static constexpr int VIDEO_TIMEOUT_DURATION = 10000;

    // The view controller outlives the player (the show's command holds both).
    EmbeddedRewardedVideoPlayer(std::unique_ptr<IEngineVideoPlayerWrapper> engineVideoPlayer, std::shared_ptr<ICrossPromotionAd> crossPromotionAd,
                                std::shared_ptr<IRewardedVideoViewController> viewController,
                                std::unique_ptr<IRewardedVideoTimeTracking> timeTracking, std::unique_ptr<IInputHandler> inputHandler,
                                std::shared_ptr<IAnalyticsReporter> analyticsReporter, std::unique_ptr<Fibers::IFiber> playFiber);
    engine::EventView<> VideoEnded() override { return engine::EventView<>(videoEnded); }
    void Setup() override;
    void TearDown() override;
    void Play() override;
    void Stop() override;
    bool DidLastPlaybackComplete() override { return timeTracking->DidCompleteFullPlayback(); }
    bool DidLastPlaybackFreeze() override { return didFreeze; }

private:
    Fibers::Coroutine PlayRoutine();
    void StopFromPlayRoutine();
    void EndSteps();

    engine::Event<> videoEnded;
    std::unique_ptr<IEngineVideoPlayerWrapper> engineVideoPlayer;
    std::shared_ptr<ICrossPromotionAd> crossPromotionAd;
    std::shared_ptr<IRewardedVideoViewController> viewController;
    std::unique_ptr<IRewardedVideoTimeTracking> timeTracking;
    std::unique_ptr<IInputHandler> inputHandler;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::unique_ptr<Fibers::IFiber> playFiber;
    bool shouldVideoBePlaying = false;
    bool didFreeze = false;
    engine::Subscription wrapperEnded;
};

class NativeRewardedVideoPlayer final : public IRewardedVideoPlayer {
public:
    NativeRewardedVideoPlayer(std::shared_ptr<ICrossPromotionAd> crossPromotionAd, std::shared_ptr<IRewardedVideoViewController> viewController,
                              std::unique_ptr<IRewardedVideoTimeTracking> timeTracking, std::unique_ptr<Fibers::IFiber> playFiber);
    engine::EventView<> VideoEnded() override { return engine::EventView<>(videoEnded); }
    void Setup() override;
    void TearDown() override { playFiber->Terminate(); }
    void Play() override;
    void Stop() override;
    bool DidLastPlaybackComplete() override { return timeTracking->DidCompleteFullPlayback(); }
    bool DidLastPlaybackFreeze() override { return false; }

private:
    Fibers::Coroutine PlayRoutine();
    void EndSteps();

    engine::Event<> videoEnded;
    std::shared_ptr<ICrossPromotionAd> crossPromotionAd;
    std::shared_ptr<IRewardedVideoViewController> viewController;
    std::unique_ptr<IRewardedVideoTimeTracking> timeTracking;
    std::unique_ptr<Fibers::IFiber> playFiber;
};

class IRewardedVideoPlayerFactory {
public:
    virtual ~IRewardedVideoPlayerFactory() = default;
    virtual std::unique_ptr<IRewardedVideoPlayer> CreateRewardedVideoPlayer(std::shared_ptr<ICrossPromotionAd> crossPromotionAd,
                                                                            std::shared_ptr<IRewardedVideoViewController> rewardedVideoViewController) = 0;
};

class RewardedVideoPlayerFactory final : public IRewardedVideoPlayerFactory {
public:
    // Throws std::invalid_argument for a missing service.
    RewardedVideoPlayerFactory(int videoDurationVarianceTime, RewardedVideoPlayerTypeSelector typeSelector,
                               std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, std::shared_ptr<IAnalyticsReporter> analyticsReporter);
    // Throws std::domain_error "VideoType {0} is not supported" for a type outside the two.
    std::unique_ptr<IRewardedVideoPlayer> CreateRewardedVideoPlayer(std::shared_ptr<ICrossPromotionAd> crossPromotionAd,
                                                                    std::shared_ptr<IRewardedVideoViewController> rewardedVideoViewController) override;
    RewardedVideoPlayerTypeSelector& TypeSelector() { return typeSelector; }

private:
    int videoDurationVarianceTime;
    RewardedVideoPlayerTypeSelector typeSelector;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
};

}  // namespace VantrelModules::CrossPromotion::RewardedVideos
