/*
 * Turns each impression report of the mediation SDK into two analytics messages. The sender's
 * constructor subscribes to the SDK event, and each report then becomes a flat event for
 * IAnalytics and after it a revenue record for IExternalAnalytics. Both are built from the same
 * data by static functions that keep no state. The event replaces absent texts with empty ones,
 * while the record is handed the SDK's values directly except for the revenue.
 */
#include "services/ads/mediation/AdImpressionRevenueEventSender.h"

#include "platform/ads/MediationSdk.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/events/VantrelAnalytics.h"

namespace VantrelModules::IronsourceMediation::Analytics {

namespace {

using E = IronsourceAdImpressionRevenueEvent;
using VantrelModules::Analytics::EventParamField;

// Pairs each reported name with the field that holds its value. Params and Describe both read this
// table, so a field added to the event is neither sent nor described until it has an entry here.
auto Members() {
    return std::make_tuple(EventParamField("Revenue", &E::Revenue), EventParamField("LifeTimeRevenue", &E::LifeTimeRevenue),
                           EventParamField("CurrencyCode", &E::CurrencyCode), EventParamField("Precision", &E::Precision),
                           EventParamField("Country", &E::Country), EventParamField("AuctionId", &E::AuctionId),
                           EventParamField("AdUnit", &E::AdUnit), EventParamField("AdNetwork", &E::AdNetwork),
                           EventParamField("InstanceName", &E::InstanceName), EventParamField("InstanceId", &E::InstanceId),
                           EventParamField("Placement", &E::Placement), EventParamField("Ab", &E::Ab),
                           EventParamField("SegmentName", &E::SegmentName));
}

// The event's text parameters take a plain string, so an absent value becomes an empty one: a
// report without a country gives "".
std::string Text(const std::optional<std::string>& value) { return value.value_or(std::string()); }

}  // namespace

// Nine plain strings stand in a row here, from country to ab, so the compiler accepts them in any
// order. Precision comes after placement in this list, although its field is declared before
// Country; keep MakeEvent in step with this order.
IronsourceAdImpressionRevenueEvent::IronsourceAdImpressionRevenueEvent(std::optional<double> revenue, std::optional<double> lifeTimeRevenue,
                                                                       std::string country, std::string auctionId, std::string adUnit,
                                                                       std::string adNetwork, std::string instanceName,
                                                                       std::string instanceId, std::string placement, std::string precision,
                                                                       std::string ab, std::optional<std::string> segmentName) {
    Revenue = revenue.value_or(0.0);
    LifeTimeRevenue = lifeTimeRevenue.value_or(0.0);
    CurrencyCode = std::string("USD");
    Precision = std::move(precision);
    Country = std::move(country);
    AuctionId = std::move(auctionId);
    AdUnit = std::move(adUnit);
    AdNetwork = std::move(adNetwork);
    InstanceName = std::move(instanceName);
    InstanceId = std::move(instanceId);
    Placement = std::move(placement);
    Ab = std::move(ab);
    // Without a segment the parameter stays unset, unlike the other texts, which are then sent as
    // empty strings.
    if (segmentName) SegmentName = std::move(*segmentName);
}

std::vector<VantrelModules::Analytics::EventParam> IronsourceAdImpressionRevenueEvent::Params() const {
    return VantrelModules::Analytics::ListParams(*this, Members());
}

// The category given here repeats the text that Category() returns, so change both together.
void IronsourceAdImpressionRevenueEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<E>().Base<VantrelModules::Analytics::BasicEvent>().Attribute(kEvent).Attribute(
        VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{"Ads"});
    VantrelModules::Analytics::DescribeEventParams(builder, Members());
}

AdImpressionRevenueEventSender::AdImpressionRevenueEventSender(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                                               std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics)
    : analytics(std::move(analytics)), externalAnalytics(std::move(externalAnalytics)) {
    // The handler keeps a raw pointer to this object, so the sender has to stay at one address
    // while subscribed. In this body the bare names mean the moved-from parameters; the handler
    // reaches the members through ImpressionDataReady.
    subscription = platform::ads::MediationSdk::Current().onImpressionDataReady().Subscribe(
        [this](const platform::ads::ImpressionData& data) { ImpressionDataReady(data); });
}

IronsourceAdImpressionRevenueEvent AdImpressionRevenueEventSender::MakeEvent(const platform::ads::ImpressionData& data) {
    return IronsourceAdImpressionRevenueEvent(data.revenue, data.lifetimeRevenue, Text(data.country), Text(data.auctionId), Text(data.adUnit),
                                              Text(data.adNetwork), Text(data.instanceName), Text(data.instanceId), Text(data.placement),
                                              Text(data.precision), Text(data.ab), data.segmentName);
}

// The names shift between the two sides: instanceId becomes AdUnitId, instanceName becomes
// AdUnitName, auctionId becomes ImpressionId, and the SDK's adUnit becomes AdType. Lifetime
// revenue, precision, country, ab and segment go only into the event.
VantrelModules::Analytics::AdRevenueDTO AdImpressionRevenueEventSender::MakeRecord(const platform::ads::ImpressionData& data) {
    VantrelModules::Analytics::AdRevenueDTO record;
    record.AdPlatform = "Ironsource";
    record.CurrencyCode = "USD";
    // An absent revenue counts as 0 here too, so the record and the event carry the same amount.
    record.Revenue = data.revenue.value_or(0.0);
    record.AdUnitId = data.instanceId;
    record.AdUnitName = data.instanceName;
    record.ImpressionId = data.auctionId;
    record.NetworkName = data.adNetwork;
    record.AdPlacementName = data.placement;
    record.AdType = data.adUnit;
    return record;
}

void AdImpressionRevenueEventSender::ImpressionDataReady(const platform::ads::ImpressionData& data) {
    IronsourceAdImpressionRevenueEvent event = MakeEvent(data);
    analytics->LogEvent(event, VantrelModules::Analytics::IAnalytics::kNoTimestampOverride, std::nullopt);
    externalAnalytics->Track(EXTERNAL_ANALYTICS_EVENT_NAME, MakeRecord(data));
}

}  // namespace VantrelModules::IronsourceMediation::Analytics
