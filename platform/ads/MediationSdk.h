// The ad-mediation SDK of the current run, with its ad-quality add-on. The real SDK is one static
// object per app; here it is a stand-in, one per engine run, that loads, fills or not, shows, fails,
// rewards, closes and reports impressions on frames its script names, and records every call.
// Everything it raises, it raises on the main thread: from a call or from a frame of the engine.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Event.h"

namespace platform::ads {

struct AdInfo {
    std::string adUnit;  // "rewarded_video", "interstitial"
    std::string adNetwork;
    std::string instanceId;
    std::string ab;
    std::string country;
    std::optional<double> revenue;
};

struct AdError {
    int code = 0;
    std::string description;
};

struct RewardPlacement {
    std::string placementName;
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
};

struct ImpressionData {
    std::optional<std::string> auctionId, adUnit, country, ab, segmentName, placement, adNetwork, instanceName, instanceId;
    std::optional<double> revenue;
    std::optional<std::string> precision;
    std::optional<double> lifetimeRevenue;
    std::optional<int> conversionValue;
    std::string allData;
};

struct AdQualityConfig {
    std::string userId;
};

// How one kind of ad behaves. Frames count from the call that starts the step.
struct AdKindScript {
    static constexpr int kNever = -1;
    // Frames from a load (or, for automatic rewarded videos, from init and after each show) until
    // the ad is ready; kNever keeps it from filling.
    int fillAfterFrames = 1;
    bool loadFails = false;
    bool showFails = false;
    // Rewarded videos: whether the viewer earns the reward before the ad ends.
    bool rewards = true;
    // Rewarded videos: the show fails after the reward was granted instead of closing.
    bool failsAfterReward = false;
    // Frames from the show until it closes (the reward comes one frame before).
    int closeAfterFrames = 2;
    // Each impression's revenue; none leaves it out of the impression data.
    std::optional<double> revenue = 0.0125;
    std::optional<std::string> segmentName = std::string("all");
};

struct MediationScript {
    AdKindScript rewarded;
    AdKindScript interstitial;
    std::set<std::string> cappedPlacements;
    // The placement names the SDK knows; empty knows every name.
    std::set<std::string> knownPlacements;
};

class MediationSdk {
public:
    // The run's SDK, made on first use in the current engine run (a new run starts a fresh one).
    static MediationSdk& Current();

    MediationScript script;
    // "init(appKey)", "setConsent(true)", ... in call order.
    const std::vector<std::string>& Calls() const { return calls; }
    bool IsInitialized() const { return initialized; }
    bool IsPaused() const { return paused; }
    std::optional<bool> Consent() const { return consent; }
    std::optional<bool> AdQualityConsent() const { return adQualityConsent; }
    const std::map<std::string, std::string>& MetaData() const { return metaData; }

    // The SDK.
    void init(const std::string& appKey);
    void setConsent(bool consent);
    void setUserId(const std::string& userId);
    void setMetaData(const std::string& key, const std::string& value);
    void setManualLoadRewardedVideo(bool manual);
    void onApplicationPause(bool isPaused);
    bool isRewardedVideoAvailable() const;
    bool isRewardedVideoPlacementCapped(const std::string& placementName) const;
    void loadRewardedVideo();
    void showRewardedVideo(const std::string& placementName);
    bool isInterstitialReady() const;
    void loadInterstitial();
    void showInterstitial();
    void showInterstitial(const std::string& placementName);
    // The add-on.
    void adQualityInitialize(const std::string& appKey, const AdQualityConfig& config);
    void adQualitySetUserConsent(bool consent);

    // Rewarded videos.
    engine::EventView<const AdInfo&> onRewardedVideoAvailable() { return rewardedAvailable; }
    engine::EventView<> onRewardedVideoUnavailable() { return rewardedUnavailable; }
    engine::EventView<const AdInfo&> onRewardedVideoAdReady() { return rewardedReady; }
    engine::EventView<const AdError&> onRewardedVideoLoadFailed() { return rewardedLoadFailed; }
    engine::EventView<const AdInfo&> onRewardedVideoOpened() { return rewardedOpened; }
    engine::EventView<const RewardPlacement&, const AdInfo&> onRewardedVideoRewarded() { return rewardedRewarded; }
    engine::EventView<const RewardPlacement&, const AdInfo&> onRewardedVideoClicked() { return rewardedClicked; }
    engine::EventView<const AdError&, const AdInfo&> onRewardedVideoShowFailed() { return rewardedShowFailed; }
    engine::EventView<const AdInfo&> onRewardedVideoClosed() { return rewardedClosed; }
    // Interstitials.
    engine::EventView<const AdInfo&> onInterstitialReady() { return interstitialReady; }
    engine::EventView<const AdError&> onInterstitialLoadFailed() { return interstitialLoadFailed; }
    engine::EventView<const AdInfo&> onInterstitialOpened() { return interstitialOpened; }
    engine::EventView<const AdInfo&> onInterstitialClicked() { return interstitialClicked; }
    engine::EventView<const AdInfo&> onInterstitialShowSucceeded() { return interstitialShowSucceeded; }
    engine::EventView<const AdError&, const AdInfo&> onInterstitialShowFailed() { return interstitialShowFailed; }
    engine::EventView<const AdInfo&> onInterstitialClosed() { return interstitialClosed; }
    engine::EventView<> onSdkInitializationCompleted() { return initializationCompleted; }
    engine::EventView<const ImpressionData&> onImpressionDataReady() { return impressionDataReady; }

    // One frame of the SDK's own work; the run's driver object calls it every frame.
    void Tick();

    // Error codes of the failures it reports.
    static constexpr int kNotInitialized = 508;
    static constexpr int kNoFill = 509;
    static constexpr int kUnknownPlacement = 524;
    static constexpr int kNotReady = 1023;

private:
    struct Step {
        int frame;
        void (MediationSdk::*action)();
    };
    void After(int frames, void (MediationSdk::*action)());
    void EnsureDriver();
    bool KnowsPlacement(const std::string& name) const;
    void Record(std::string call) { calls.push_back(std::move(call)); }
    ImpressionData Impression(const AdKindScript& kind, const std::string& adUnit, const std::string& placement);
    void StartAutomaticRewardedLoad();
    void RewardedFills();
    void RewardedLoadFails();
    void RewardedGrant();
    void RewardedEnd();
    void InterstitialFills();
    void InterstitialLoadFails();
    void InterstitialClose();
    void showInterstitial(const std::string& placementName, bool named);

    std::vector<std::string> calls;
    std::vector<Step> steps;
    int frame = 0;
    bool driverMade = false;
    bool initialized = false, paused = false, manualRewarded = false;
    bool rewardedReadyNow = false, rewardedLoading = false, rewardedShowing = false;
    bool interstitialReadyNow = false, interstitialLoading = false, interstitialShowing = false;
    std::string rewardedPlacement;
    int impressions = 0;
    double lifetimeRevenue = 0;
    std::optional<bool> consent, adQualityConsent;
    std::map<std::string, std::string> metaData;

    engine::Event<const AdInfo&> rewardedAvailable;
    engine::Event<> rewardedUnavailable;
    engine::Event<const AdInfo&> rewardedReady;
    engine::Event<const AdError&> rewardedLoadFailed;
    engine::Event<const AdInfo&> rewardedOpened;
    engine::Event<const RewardPlacement&, const AdInfo&> rewardedRewarded;
    engine::Event<const RewardPlacement&, const AdInfo&> rewardedClicked;
    engine::Event<const AdError&, const AdInfo&> rewardedShowFailed;
    engine::Event<const AdInfo&> rewardedClosed;
    engine::Event<const AdInfo&> interstitialReady;
    engine::Event<const AdError&> interstitialLoadFailed;
    engine::Event<const AdInfo&> interstitialOpened;
    engine::Event<const AdInfo&> interstitialClicked;
    engine::Event<const AdInfo&> interstitialShowSucceeded;
    engine::Event<const AdError&, const AdInfo&> interstitialShowFailed;
    engine::Event<const AdInfo&> interstitialClosed;
    engine::Event<> initializationCompleted;
    engine::Event<const ImpressionData&> impressionDataReady;
};

}  // namespace platform::ads
