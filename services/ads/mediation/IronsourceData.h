// The mediation settings that every object of the adapter shares, and the small interfaces through
// which the adapter reaches the game (availability, loading view, activity resume) and its own
// start-up steps.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/logging/ILogCategory.h"
#include "engine/scene/Event.h"
#include "services/ads/AdGroupContext.h"

namespace VantrelModules::IronsourceMediation {

using Ads::Analytics::AdGroupContext;

enum class RewardedVideoLoadMode : int {
    Auto = 0,    // the SDK loads rewarded videos by itself
    Manual = 1,  // the adapter asks the SDK to load
};

struct IronsourceData {
    IronsourceData(std::string appKey, std::string userId) : appKey(std::move(appKey)), userId(std::move(userId)) {}

    std::string appKey;
    std::string userId;
    RewardedVideoLoadMode rewardedVideoLoadMode = RewardedVideoLoadMode::Auto;
    // Empty shows interstitials without a placement.
    std::string interstitialPlacementName = "Default";
    int interstitialAdPriority = 0;
    int rewardedVideoAdPriority = 0;
    std::unordered_map<AdGroupContext, std::string> placementNamesByAdGroupContext;

    // The placement's own entry, else the entry of "Default", else the text "Default".
    std::string GetRewardedVideoPlacementFor(const AdGroupContext& context) const;
};

// Port: filled by game/ads/mediation (over the game's ExternalAdsAvailabilityProvider); stand-in:
// tests/services/ads/mediation/MediationFixture.h.
class IAdAvailabilityProvider {
public:
    virtual ~IAdAvailabilityProvider() = default;
    virtual bool AreAdsEnabled() = 0;
};

// Shown while the consent form loads.
// Port: filled by game/ads/mediation (IronsourceLoadingView, the spinner); stand-in: the test fixture.
class ILoadingView {
public:
    virtual ~ILoadingView() = default;
    virtual void ShowLoadingView() = 0;
    virtual void CloseLoadingView() = 0;
};

// Makes the activity ignore the resume that follows a full-screen ad.
class ISessionHandler {
public:
    virtual ~ISessionHandler() = default;
    virtual void IgnoreNextOnResume() = 0;
};

// Over the Android activity bridge.
class AndroidSessionHandler final : public ISessionHandler {
public:
    void IgnoreNextOnResume() override;
};

class NullSessionHandler final : public ISessionHandler {
public:
    void IgnoreNextOnResume() override {}
};

// Keeps the place of the tracking prerequisites in the start-up order; empty on this platform.
class ITrackingService {
public:
    virtual ~ITrackingService() = default;
    virtual void UpdateTrackingStatus() = 0;
};

class IInitializationService {
public:
    virtual ~IInitializationService() = default;
    virtual void Initialize(const IronsourceData& data) = 0;
};

class IIronsourceAppLifeCycleEvent {
public:
    virtual ~IIronsourceAppLifeCycleEvent() = default;
    // True when the app is paused, false when it resumes.
    virtual engine::EventView<bool> ApplicationPauseEvent() = 0;
};

class IronSourceLogCategory final : public VantrelLogging::ILogCategory {
public:
    static const IronSourceLogCategory& Instance();
    std::string_view CategoryName() const override { return "Ironsource Mediation"; }
};

}  // namespace VantrelModules::IronsourceMediation
