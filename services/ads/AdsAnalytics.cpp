/*
 * Turns logger calls into event objects and spells out the parameters each event carries. Event
 * fields are paired with their names once, in the member tuples below, and the same tuple feeds
 * both the reflected description and the runtime Params list, so the two cannot drift apart. The
 * Describe methods take the registry path and the Log methods take the reporting path, where a
 * temporary event is built and handed to LogEvent. Events that add a field to a base list the
 * base's fields first.
 */
#include "services/ads/AdsAnalytics.h"

#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/events/VantrelAnalytics.h"

namespace VantrelModules::Ads::Analytics {

namespace {

using VantrelModules::Analytics::EventParamField;

// Each pair ties a parameter name to a member pointer. The string is separate from the C++
// identifier, so renaming the member does not rename the parameter.
auto RewardedMembers() {
    return std::make_tuple(EventParamField("Location", &RewardedVideoBasicEvent::Location),
                           EventParamField("RewardType", &RewardedVideoBasicEvent::RewardType),
                           EventParamField("RewardAmount", &RewardedVideoBasicEvent::RewardAmount),
                           EventParamField("AdProvider", &RewardedVideoBasicEvent::AdProvider));
}
// Holds just the field this event adds; the four shared ones come from RewardedMembers, through
// BaseParams at run time and through the Base link in the registry.
auto CompletedMembers() { return std::make_tuple(EventParamField("ForceClose", &RewardedVideoCompletedEvent::ForceClose)); }
// Repeats Location and RewardType because this event does not derive from RewardedVideoBasicEvent,
// so RewardedMembers' member pointers do not apply to it.
auto DisplayedMembers() {
    return std::make_tuple(EventParamField("Location", &RewardedVideoPlacementDisplayedEvent::Location),
                           EventParamField("RewardType", &RewardedVideoPlacementDisplayedEvent::RewardType));
}
// Points at the base's member, so the same tuple lists the provider for both derived interstitial
// events.
auto InterstitialMembers() { return std::make_tuple(EventParamField("AdProvider", &InterstitialBasicEvent::AdProvider)); }
auto ForceCloseMembers() { return std::make_tuple(EventParamField("DidForceClose", &InterstitialCompletedEvent::DidForceClose)); }

// Registers a concrete event: E is the event, Base its direct parent, and members holds only what
// E itself adds, an empty tuple when that is nothing. The abstract bases are registered by hand
// because they have no event attribute to pass.
template <class E, class Base, class M>
void DescribeEvent(core::reflection::Registry& registry, const VA::EventAttribute& attribute, const M& members) {
    // The template keyword is required because the builder's type depends on E; without it the
    // compiler would read the following bracket as less-than.
    auto builder = registry.Class<E>().template Base<Base>().Attribute(attribute).Attribute(
        VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kAdsEventCategory});
    VantrelModules::Analytics::DescribeEventParams(builder, members);
}

}  // namespace

RewardedVideoBasicEvent::RewardedVideoBasicEvent(const RewardedVideoParameters& data, const std::string& adProvider) {
    // The placement is reported as its plain text: a video offered at OUT_OF_MOVES gets the
    // Location "OutOfMoves".
    Location = data.AdGroupContext.ToString();
    RewardType = data.RewardType;
    RewardAmount = data.RewardAmount;
    AdProvider = adProvider;
}

std::vector<VantrelModules::Analytics::EventParam> RewardedVideoBasicEvent::BaseParams() const {
    return VantrelModules::Analytics::ListParams(*this, RewardedMembers());
}

std::vector<VantrelModules::Analytics::EventParam> RewardedVideoCompletedEvent::Params() const {
    auto params = BaseParams();
    auto own = VantrelModules::Analytics::ListParams(*this, CompletedMembers());
    // Appending keeps the order stable: Location, RewardType, RewardAmount, AdProvider, then
    // ForceClose.
    params.insert(params.end(), own.begin(), own.end());
    return params;
}

std::vector<VantrelModules::Analytics::EventParam> RewardedVideoPlacementDisplayedEvent::Params() const {
    return VantrelModules::Analytics::ListParams(*this, DisplayedMembers());
}

std::vector<VantrelModules::Analytics::EventParam> InterstitialImpressionEvent::Params() const {
    return VantrelModules::Analytics::ListParams(*this, InterstitialMembers());
}

std::vector<VantrelModules::Analytics::EventParam> InterstitialCompletedEvent::Params() const {
    // The interstitial base has no BaseParams helper, so the two tuples are joined here,
    // AdProvider before DidForceClose.
    auto params = VantrelModules::Analytics::ListParams(*this, InterstitialMembers());
    auto own = VantrelModules::Analytics::ListParams(*this, ForceCloseMembers());
    params.insert(params.end(), own.begin(), own.end());
    return params;
}

void RewardedVideoBasicEvent::Describe(core::reflection::Registry& registry) {
    // Marked abstract and given no event attribute, since the base has no event name of its own;
    // its fields are described here for the derived events to build on.
    auto builder = registry.Class<RewardedVideoBasicEvent>().Base<VantrelModules::Analytics::BasicEvent>().Abstract();
    VantrelModules::Analytics::DescribeEventParams(builder, RewardedMembers());
}
void RewardedVideoImpressionEvent::Describe(core::reflection::Registry& registry) {
    // The empty tuple says that the impression adds no field to the four of its base.
    DescribeEvent<RewardedVideoImpressionEvent, RewardedVideoBasicEvent>(registry, kEvent, std::tuple<>());
}
void RewardedVideoCompletedEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<RewardedVideoCompletedEvent, RewardedVideoBasicEvent>(registry, kEvent, CompletedMembers());
}
void RewardedVideoPlacementDisplayedEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<RewardedVideoPlacementDisplayedEvent, VantrelModules::Analytics::BasicEvent>(registry, kEvent, DisplayedMembers());
}
void InterstitialBasicEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<InterstitialBasicEvent>().Base<VantrelModules::Analytics::BasicEvent>().Abstract();
    VantrelModules::Analytics::DescribeEventParams(builder, InterstitialMembers());
}
void InterstitialImpressionEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<InterstitialImpressionEvent, InterstitialBasicEvent>(registry, kEvent, std::tuple<>());
}
void InterstitialCompletedEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<InterstitialCompletedEvent, InterstitialBasicEvent>(registry, kEvent, ForceCloseMembers());
}

// Each abstract base is described ahead of the events that name it as their Base; keep that order
// when adding an event.
void DescribeAdsEventTypes(core::reflection::Registry& registry) {
    RewardedVideoBasicEvent::Describe(registry);
    RewardedVideoImpressionEvent::Describe(registry);
    RewardedVideoCompletedEvent::Describe(registry);
    RewardedVideoPlacementDisplayedEvent::Describe(registry);
    InterstitialBasicEvent::Describe(registry);
    InterstitialImpressionEvent::Describe(registry);
    InterstitialCompletedEvent::Describe(registry);
}

}  // namespace VantrelModules::Ads::Analytics

namespace VantrelModules::Ads {

void RewardedVideoAnalytics::LogVideoImpression(const RewardedVideoParameters& data, const std::string& adProvider) {
    // The event is a temporary that is destroyed once this statement ends, so nothing may hold a
    // reference to it after LogEvent returns.
    analytics->LogEvent(Analytics::RewardedVideoImpressionEvent(data, adProvider));
}
void RewardedVideoAnalytics::LogVideoCompleted(const RewardedVideoParameters& data, const std::string& adProvider,
                                               const std::string& forceCloseReason) {
    analytics->LogEvent(Analytics::RewardedVideoCompletedEvent(data, adProvider, forceCloseReason));
}
void RewardedVideoAnalytics::LogVideoPlacementDisplayed(const RewardedVideoParameters& data) {
    // The amount in data is not reported here, because this event has no field for it.
    analytics->LogEvent(Analytics::RewardedVideoPlacementDisplayedEvent(data));
}
void InterstitialAnalytics::LogInterstitialImpression(const std::string& adProvider) {
    analytics->LogEvent(Analytics::InterstitialImpressionEvent(adProvider));
}
void InterstitialAnalytics::LogInterstitialCompleted(const std::string& adProvider, bool didForceClose) {
    analytics->LogEvent(Analytics::InterstitialCompletedEvent(adProvider, didForceClose));
}

}  // namespace VantrelModules::Ads
