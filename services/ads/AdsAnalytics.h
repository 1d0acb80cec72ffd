// The ad events: a rewarded video's impression and completion and an offer shown, an
// interstitial's impression and completion; and the loggers that build them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/ads/AdGroupContext.h"
#include "services/analytics/events/BasicEvent.h"

namespace VantrelModules::Analytics {
// Models each ad moment as its own event type and hides their construction behind two small logger
// interfaces. A caller hands a logger plain values, the logger builds the matching event, and the
// event describes itself through its Attribute, Category and Params overrides. Rewarded
// impressions and completions share one base and the interstitial events another, while the
// offer-displayed event stands alone. The loggers keep nothing between calls except the shared
// analytics pointer, for which this forward declaration is enough.
class IAnalytics;
}

namespace VantrelModules::Ads {

// There is no default constructor, so placement, reward type and amount must be given together.
// AdGroupContext converts implicitly from text, so a literal such as "Shop" can be passed for the
// first.
struct RewardedVideoParameters {
    RewardedVideoParameters(Analytics::AdGroupContext adGroupContext, std::string rewardType, int rewardAmount)
        : AdGroupContext(std::move(adGroupContext)), RewardType(std::move(rewardType)), RewardAmount(rewardAmount) {}
    // The member shares its type's name, so the type is written with Analytics:: in front to keep
    // the two apart.
    Analytics::AdGroupContext AdGroupContext;
    // An item id ("Continue", "Coin", "Life", a booster id) or empty.
    std::string RewardType;
    int RewardAmount = 0;
};

}  // namespace VantrelModules::Ads

namespace VantrelModules::Ads::Analytics {

// Used both by the Category overrides and by the category attribute put into the registry, so the
// two cannot disagree.
inline constexpr std::string_view kAdsEventCategory = "Ads";
using VA = VantrelModules::Analytics::VantrelAnalytics;

// The protected constructor means this exists only as part of a derived event. It settles the
// category and the four common fields, and leaves Attribute and Params to the derived classes.
class RewardedVideoBasicEvent : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Analytics.RewardedVideoBasicEvent";
    static void Describe(core::reflection::Registry& registry);
    std::string_view Category() const override { return kAdsEventCategory; }

    // The name under which a field is reported is given in RewardedMembers, not by this
    // identifier; a new field here stays out of the parameters until it is added there too.
    VA::RequiredParam<std::string> Location;
    VA::RequiredParam<std::string> RewardType;
    VA::RequiredParam<int> RewardAmount;
    VA::RequiredParam<std::string> AdProvider;

protected:
    RewardedVideoBasicEvent(const RewardedVideoParameters& data, const std::string& adProvider);
    // Kept separate from Params so that a derived override can take this list and append to it, as
    // RewardedVideoCompletedEvent does.
    std::vector<VantrelModules::Analytics::EventParam> BaseParams() const;
};

class RewardedVideoImpressionEvent final : public RewardedVideoBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Analytics.RewardedVideoImpressionEvent";
    // One constant serves both Attribute and the registry description, so the event name is
    // written in one place.
    static constexpr VA::EventAttribute kEvent{"rewardedVideoImpression", true};
    static void Describe(core::reflection::Registry& registry);
    RewardedVideoImpressionEvent(const RewardedVideoParameters& data, const std::string& adProvider) : RewardedVideoBasicEvent(data, adProvider) {}
    VA::EventAttribute Attribute() const override { return kEvent; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override { return BaseParams(); }
};

class RewardedVideoCompletedEvent final : public RewardedVideoBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Analytics.RewardedVideoCompletedEvent";
    static constexpr VA::EventAttribute kEvent{"rewardedVideoCompleted", true};
    static void Describe(core::reflection::Registry& registry);
    RewardedVideoCompletedEvent(const RewardedVideoParameters& data, const std::string& adProvider, const std::string& forceCloseReason)
        : RewardedVideoBasicEvent(data, adProvider) {
        // Set in the body because it is this class's own field; the base constructor has already
        // filled the four shared ones.
        ForceClose = forceCloseReason;
    }
    VA::EventAttribute Attribute() const override { return kEvent; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;

    // Empty when the ad closed by itself.
    VA::RequiredParam<std::string> ForceClose;
};

// Derives straight from BasicEvent because it reports an offer by placement and reward type alone,
// with neither provider nor amount. That is why it fills Location and RewardType itself.
class RewardedVideoPlacementDisplayedEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Analytics.RewardedVideoPlacementDisplayedEvent";
    // This name starts with a capital, unlike the other four event names; the text is data, so its
    // case matters.
    static constexpr VA::EventAttribute kEvent{"RewardedVideoPlacementDisplayed", true};
    static void Describe(core::reflection::Registry& registry);
    explicit RewardedVideoPlacementDisplayedEvent(const RewardedVideoParameters& data) {
        Location = data.AdGroupContext.ToString();
        RewardType = data.RewardType;
    }
    std::string_view Category() const override { return kAdsEventCategory; }
    VA::EventAttribute Attribute() const override { return kEvent; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;

    VA::RequiredParam<std::string> Location;
    VA::RequiredParam<std::string> RewardType;
};

// Carries the provider name alone: interstitials have no placement or reward here. Each derived
// event assembles its own Params from the member tuples.
class InterstitialBasicEvent : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Analytics.InterstitialBasicEvent";
    static void Describe(core::reflection::Registry& registry);
    std::string_view Category() const override { return kAdsEventCategory; }
    VA::RequiredParam<std::string> AdProvider;

protected:
    // Explicit and protected: a provider string never turns into an event by itself, and only a
    // derived event can call this.
    explicit InterstitialBasicEvent(const std::string& adProvider) { AdProvider = adProvider; }
};

class InterstitialImpressionEvent final : public InterstitialBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Analytics.InterstitialImpressionEvent";
    static constexpr VA::EventAttribute kEvent{"interstitialImpression", true};
    static void Describe(core::reflection::Registry& registry);
    explicit InterstitialImpressionEvent(const std::string& adProvider) : InterstitialBasicEvent(adProvider) {}
    VA::EventAttribute Attribute() const override { return kEvent; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

// Records whether the ad was force-closed as a plain flag, where the rewarded counterpart carries
// a reason text.
class InterstitialCompletedEvent final : public InterstitialBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.Analytics.InterstitialCompletedEvent";
    static constexpr VA::EventAttribute kEvent{"interstitialCompleted", true};
    static void Describe(core::reflection::Registry& registry);
    InterstitialCompletedEvent(const std::string& adProvider, bool didForceClose) : InterstitialBasicEvent(adProvider) {
        DidForceClose = didForceClose;
    }
    VA::EventAttribute Attribute() const override { return kEvent; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
    VA::RequiredParam<bool> DidForceClose;
};

// Covers the two abstract bases as well as the five concrete events; a new event must be added to
// its body to be described.
void DescribeAdsEventTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Ads::Analytics

namespace VantrelModules::Ads {

// Lets callers report without knowing the event types. The displayed call takes no provider
// because its event has no field for one.
class IRewardedVideoAnalytics {
public:
    virtual ~IRewardedVideoAnalytics() = default;
    virtual void LogVideoImpression(const RewardedVideoParameters& data, const std::string& adProvider) = 0;
    // The reason is passed on unchanged, so an empty string must be given when the ad was not
    // force-closed.
    virtual void LogVideoCompleted(const RewardedVideoParameters& data, const std::string& adProvider, const std::string& forceCloseReason) = 0;
    virtual void LogVideoPlacementDisplayed(const RewardedVideoParameters& data) = 0;
};

// Each call stands alone: nothing here pairs a completion with an earlier impression or drops
// duplicates, so the caller must call once per occurrence and in the right order.
class RewardedVideoAnalytics final : public IRewardedVideoAnalytics {
public:
    explicit RewardedVideoAnalytics(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void LogVideoImpression(const RewardedVideoParameters& data, const std::string& adProvider) override;
    void LogVideoCompleted(const RewardedVideoParameters& data, const std::string& adProvider, const std::string& forceCloseReason) override;
    void LogVideoPlacementDisplayed(const RewardedVideoParameters& data) override;

private:
    // Must not be null, as the log methods dereference it without a check. Shared ownership keeps
    // the analytics object alive as long as the logger.
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

// InterstitialPresenter calls these from the two callbacks it gives a provider: the impression
// when the ad starts, the completion when it ends.
class IInterstitialAnalytics {
public:
    virtual ~IInterstitialAnalytics() = default;
    virtual void LogInterstitialImpression(const std::string& adProvider) = 0;
    virtual void LogInterstitialCompleted(const std::string& adProvider, bool didForceClose) = 0;
};

// Builds one event per call and forwards it at once, without batching or state.
class InterstitialAnalytics final : public IInterstitialAnalytics {
public:
    explicit InterstitialAnalytics(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void LogInterstitialImpression(const std::string& adProvider) override;
    void LogInterstitialCompleted(const std::string& adProvider, bool didForceClose) override;

private:
    // Needs to be non-null for the same reason as in the rewarded logger.
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

}  // namespace VantrelModules::Ads
