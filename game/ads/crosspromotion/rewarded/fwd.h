// The cross-promotion rewarded videos' types, declared once for headers that only pass them on.
#pragma once

namespace VantrelModules::CrossPromotion::RewardedVideos {
struct ShowRewardedVideoResult;
struct RewardedVideoPlayerTypeSelector;
struct RewardedVideoServices;
class ICrossPromotionAdAvailabilityProvider;
class IShowRewardedVideoCommand;
class IRewardedVideosCommandFactory;
class RewardedVideoProvider;
class RewardedVideoSystemBuilder;
class IRewardedVideoPlayer;
class IRewardedVideoPlayerFactory;
class IRewardedVideoTimeTracking;
class IEngineVideoPlayerWrapper;
class IInputHandler;
class IAnalyticsReporter;
class IRewardedVideoView;
class RewardedVideoView;
class ICrossPromotionVideoOverlayView;
class CrossPromotionVideoOverlayView;
class IRewardedVideoViewFactory;
class IRewardedVideoViewController;
class IRewardedVideoControllerFactory;
class IAdClickedHandler;
}  // namespace VantrelModules::CrossPromotion::RewardedVideos
