/*
 * Simulates ad mediation on a frame counter. Public calls log themselves, check the state flags
 * and either raise a failure event at once or queue a step with After. A driver object in the
 * scene calls Tick each frame, which runs the due steps; these change the flags and raise the
 * matching events. Both ad kinds go from loading to ready to showing, and init must come before a
 * load or show can succeed. Rewarded videos also reload by themselves unless manual loading is
 * set.
 */
#include "platform/ads/MediationSdk.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace platform::ads {

namespace {

// Lives in the engine's run state, so the SDK and the object that drives it belong to the same
// run.
struct MediationSdkSlot {
    MediationSdk sdk;
    engine::Ref<engine::GameObject> driver;
};

// Gives the SDK its frames.
class MediationSdkDriver final : public engine::Behaviour {
public:
    void Update() override { MediationSdk::Current().Tick(); }
};

std::string Flag(bool value) { return value ? "true" : "false"; }

constexpr const char* kRewardedUnit = "rewarded_video";
constexpr const char* kInterstitialUnit = "interstitial";

AdInfo Info(const char* adUnit) { return AdInfo{adUnit, "ironSource", "0", "A", "US", std::nullopt}; }

}  // namespace

MediationSdk& MediationSdk::Current() { return engine::Engine::Current().RunState<MediationSdkSlot>().sdk; }

void MediationSdk::EnsureDriver() {
    engine::Engine* running = engine::Engine::TryCurrent();
    // Without an engine there are no frames, so queued steps stay where they are until something
    // calls Tick().
    if (!running) return;
    MediationSdkSlot& slot = running->RunState<MediationSdkSlot>();
    if (slot.driver) return;
    engine::GameObject* object = running->CreateGameObject("MediationSdk");
    // Keeps the driver through scene changes; otherwise a pending fill or close would stop with
    // the old scene.
    running->DontDestroyOnLoad(object);
    object->AddComponent<MediationSdkDriver>();
    slot.driver = object;
}

void MediationSdk::After(int frames, void (MediationSdk::*action)()) {
    EnsureDriver();
    // At least one frame ahead, so a step never runs inside the call that queued it: at frame 10,
    // both 0 and 1 give frame 11.
    steps.push_back(Step{frame + std::max(frames, 1), action});
}

void MediationSdk::Tick() {
    ++frame;
    // Steps that the due ones schedule wait for their own frame.
    std::vector<Step> due;
    std::vector<Step> later;
    for (const Step& step : steps) (step.frame <= frame ? due : later).push_back(step);
    // The list is replaced before the actions run, because they may call After(), which appends to
    // steps. Looping over steps itself would then use invalid iterators, and assigning later
    // afterwards would lose the new entries. Due steps run in the order they were queued.
    steps = std::move(later);
    for (const Step& step : due) (this->*step.action)();
}

bool MediationSdk::KnowsPlacement(const std::string& name) const {
    return script.knownPlacements.empty() || script.knownPlacements.contains(name);
}

void MediationSdk::init(const std::string& appKey) {
    Record("init(" + appKey + ")");
    // A repeated init is logged but raises no second event and starts no load.
    if (initialized) return;
    initialized = true;
    initializationCompleted.Invoke();
    // Tested after the event, so a completion handler can still switch to manual loading and
    // prevent this load.
    if (!manualRewarded) StartAutomaticRewardedLoad();
}

void MediationSdk::setConsent(bool value) {
    Record("setConsent(" + Flag(value) + ")");
    consent = value;
}

void MediationSdk::setUserId(const std::string& userId) { Record("setUserId(" + userId + ")"); }

void MediationSdk::setMetaData(const std::string& key, const std::string& value) {
    Record("setMetaData(" + key + "," + value + ")");
    metaData[key] = value;
}

void MediationSdk::setManualLoadRewardedVideo(bool manual) {
    Record("setManualLoadRewardedVideo(" + Flag(manual) + ")");
    // Does not cancel a load under way; the mode in force when the ad fills decides which event
    // RewardedFills raises.
    manualRewarded = manual;
}

void MediationSdk::onApplicationPause(bool isPaused) {
    Record("onApplicationPause(" + Flag(isPaused) + ")");
    paused = isPaused;
}

void MediationSdk::adQualityInitialize(const std::string& appKey, const AdQualityConfig& config) {
    Record("adQuality.config(" + config.userId + ")");
    Record("adQuality.initialize(" + appKey + ")");
}

void MediationSdk::adQualitySetUserConsent(bool value) {
    Record("adQuality.setUserConsent(" + Flag(value) + ")");
    adQualityConsent = value;
}

// Rewarded videos.

bool MediationSdk::isRewardedVideoAvailable() const { return initialized && rewardedReadyNow; }

bool MediationSdk::isRewardedVideoPlacementCapped(const std::string& placementName) const {
    return script.cappedPlacements.contains(placementName);
}

void MediationSdk::StartAutomaticRewardedLoad() {
    // One load at a time and one ready ad at most. Manual loads come through here too, so a
    // surplus request ends without an event.
    if (rewardedLoading || rewardedReadyNow) return;
    rewardedLoading = true;
    // Must come before After(), which would raise -1 to 1 and fill on the next frame. The loading
    // flag stays set, so the load remains pending and further requests are ignored.
    if (script.rewarded.fillAfterFrames == AdKindScript::kNever) return;
    // The outcome is picked when the load starts; changing loadFails afterwards affects only the
    // next load.
    After(script.rewarded.fillAfterFrames, script.rewarded.loadFails ? &MediationSdk::RewardedLoadFails : &MediationSdk::RewardedFills);
}

void MediationSdk::loadRewardedVideo() {
    Record("loadRewardedVideo()");
    if (!initialized) {
        rewardedLoadFailed.Invoke(AdError{kNotInitialized, "SDK not initialized"});
        return;
    }
    StartAutomaticRewardedLoad();
}

void MediationSdk::RewardedFills() {
    // Both flags change before the event, so a handler may show the ad straight away.
    rewardedLoading = false;
    rewardedReadyNow = true;
    if (manualRewarded)
        rewardedReady.Invoke(Info(kRewardedUnit));
    else
        rewardedAvailable.Invoke(Info(kRewardedUnit));
}

void MediationSdk::RewardedLoadFails() {
    // Cleared first so that a handler of the failure can ask for another load; no retry is queued
    // here.
    rewardedLoading = false;
    rewardedLoadFailed.Invoke(AdError{kNoFill, "No ads to show"});
}

void MediationSdk::showRewardedVideo(const std::string& placementName) {
    Record("showRewardedVideo(" + placementName + ")");
    std::optional<AdError> error;
    // The first test that matches gives the error, so an unknown placement is reported even when
    // no ad is ready. A refused show leaves the flags alone, and an ad that was ready stays ready.
    if (!initialized)
        error = AdError{kNotInitialized, "SDK not initialized"};
    else if (!KnowsPlacement(placementName))
        error = AdError{kUnknownPlacement, "Unknown placement " + placementName};
    else if (isRewardedVideoPlacementCapped(placementName))
        error = AdError{kUnknownPlacement, "Placement " + placementName + " is capped"};
    else if (!rewardedReadyNow || rewardedShowing)
        error = AdError{kNotReady, "No ad ready"};
    else if (script.rewarded.showFails)
        error = AdError{kNotReady, "Show failed"};
    if (error) {
        rewardedShowFailed.Invoke(*error, Info(kRewardedUnit));
        return;
    }
    rewardedShowing = true;
    rewardedReadyNow = false;
    // Kept because the reward is granted in a later frame, when the argument is gone.
    rewardedPlacement = placementName;
    rewardedOpened.Invoke(Info(kRewardedUnit));
    impressionDataReady.Invoke(Impression(script.rewarded, kRewardedUnit, placementName));
    // Two frames at least, so the reward gets a frame of its own before the end. Shown at frame 10
    // with closeAfterFrames 2, the ad rewards at 11 and closes at 12; a setting of 0 or 1 gives
    // the same frames.
    const int close = std::max(script.rewarded.closeAfterFrames, 2);
    if (script.rewarded.rewards) After(close - 1, &MediationSdk::RewardedGrant);
    After(close, &MediationSdk::RewardedEnd);
}

void MediationSdk::RewardedGrant() { rewardedRewarded.Invoke(RewardPlacement{rewardedPlacement}, Info(kRewardedUnit)); }

void MediationSdk::RewardedEnd() {
    rewardedShowing = false;
    if (script.rewarded.rewards && script.rewarded.failsAfterReward)
        rewardedShowFailed.Invoke(AdError{kNotReady, "Show failed"}, Info(kRewardedUnit));
    else
        rewardedClosed.Invoke(Info(kRewardedUnit));
    // In manual mode the caller must load the next ad. Otherwise, an ad that ends at frame 12 with
    // fillAfterFrames 1 is followed by a new one at frame 13. If a close handler has already asked
    // for a load, the loading flag prevents a second.
    if (!manualRewarded) {
        rewardedUnavailable.Invoke();
        StartAutomaticRewardedLoad();
    }
}

// Interstitials.

bool MediationSdk::isInterstitialReady() const { return initialized && interstitialReadyNow; }

void MediationSdk::loadInterstitial() {
    Record("loadInterstitial()");
    // Returns without an event, so a caller should not wait for one here. Neither flag can be set
    // before init, so an early call still reaches the error below.
    if (interstitialReadyNow || interstitialLoading) return;
    if (!initialized) {
        interstitialLoadFailed.Invoke(AdError{kNotInitialized, "SDK not initialized"});
        return;
    }
    interstitialLoading = true;
    if (script.interstitial.fillAfterFrames == AdKindScript::kNever) return;
    After(script.interstitial.fillAfterFrames,
          script.interstitial.loadFails ? &MediationSdk::InterstitialLoadFails : &MediationSdk::InterstitialFills);
}

void MediationSdk::InterstitialFills() {
    interstitialLoading = false;
    interstitialReadyNow = true;
    interstitialReady.Invoke(Info(kInterstitialUnit));
}

void MediationSdk::InterstitialLoadFails() {
    interstitialLoading = false;
    interstitialLoadFailed.Invoke(AdError{kNoFill, "No ads to show"});
}

void MediationSdk::showInterstitial() {
    Record("showInterstitial()");
    // With named false the empty name skips the placement check, and the impression carries a
    // default placement instead.
    showInterstitial(std::string(), false);
}

void MediationSdk::showInterstitial(const std::string& placementName) {
    Record("showInterstitial(" + placementName + ")");
    showInterstitial(placementName, true);
}

void MediationSdk::showInterstitial(const std::string& placementName, bool named) {
    std::optional<AdError> error;
    if (!initialized)
        error = AdError{kNotInitialized, "SDK not initialized"};
    else if (named && !KnowsPlacement(placementName))
        error = AdError{kUnknownPlacement, "Unknown placement " + placementName};
    else if (!interstitialReadyNow || interstitialShowing)
        error = AdError{kNotReady, "No ad ready"};
    else if (script.interstitial.showFails)
        error = AdError{kNotReady, "Show failed"};
    if (error) {
        interstitialShowFailed.Invoke(*error, Info(kInterstitialUnit));
        return;
    }
    interstitialShowing = true;
    interstitialReadyNow = false;
    // Opened, impression and show succeeded are raised in this order before the call returns; only
    // the close waits for a later frame.
    interstitialOpened.Invoke(Info(kInterstitialUnit));
    impressionDataReady.Invoke(Impression(script.interstitial, kInterstitialUnit, named ? placementName : "DefaultInterstitial"));
    interstitialShowSucceeded.Invoke(Info(kInterstitialUnit));
    After(script.interstitial.closeAfterFrames, &MediationSdk::InterstitialClose);
}

void MediationSdk::InterstitialClose() {
    // Unlike a rewarded video, an interstitial is not reloaded after closing; the next one needs
    // loadInterstitial().
    interstitialShowing = false;
    interstitialClosed.Invoke(Info(kInterstitialUnit));
}

ImpressionData MediationSdk::Impression(const AdKindScript& kind, const std::string& adUnit, const std::string& placement) {
    ImpressionData data;
    // Both ad kinds share this counter and the revenue total. Two impressions at 0.0125 give
    // auction-1 with a lifetime revenue of 0.0125, then auction-2 with 0.025.
    data.auctionId = "auction-" + std::to_string(++impressions);
    data.adUnit = adUnit;
    data.country = "US";
    data.ab = "A";
    data.segmentName = kind.segmentName;
    data.placement = placement;
    data.adNetwork = "ironSource";
    data.instanceName = "Bidding";
    data.instanceId = adUnit == kRewardedUnit ? "rv-1" : "is-1";
    data.revenue = kind.revenue;
    data.precision = "BID";
    // An impression without revenue adds nothing, yet still reports the total so far.
    lifetimeRevenue += kind.revenue.value_or(0.0);
    data.lifetimeRevenue = lifetimeRevenue;
    data.allData = "{}";
    return data;
}

}  // namespace platform::ads
