// Every impression the mediation SDK reports: the game's own revenue event, then an "ad_revenue"
// record for the external analytics listeners.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "services/analytics/events/BasicEvent.h"

namespace platform::ads {
// Only references to it appear below, so this header needs no SDK include.
struct ImpressionData;
}
namespace VantrelModules::Analytics {
class IAnalytics;
class IExternalAnalytics;
// MakeRecord returns this type by value. Declaring that works with an incomplete type, but a
// caller needs the full definition.
struct AdRevenueDTO;
}  // namespace VantrelModules::Analytics

namespace VantrelModules::IronsourceMediation::Analytics {

using VA = VantrelModules::Analytics::VantrelAnalytics;

// Holds its own copies of the texts, so an event stays valid after the SDK's report is gone.
class IronsourceAdImpressionRevenueEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.IronsourceMediation.Analytics.IronsourceAdImpressionRevenueEvent";
    // Read by both Attribute() and Describe, so the sent event and its reflected description can't
    // differ in it.
    static constexpr VA::EventAttribute kEvent{"ironsourceAdImpressionRevenue", true};
    static void Describe(core::reflection::Registry& registry);

    // A missing revenue or lifetime revenue reads 0.
    IronsourceAdImpressionRevenueEvent(std::optional<double> revenue, std::optional<double> lifeTimeRevenue, std::string country,
                                       std::string auctionId, std::string adUnit, std::string adNetwork, std::string instanceName,
                                       std::string instanceId, std::string placement, std::string precision, std::string ab,
                                       std::optional<std::string> segmentName);
    std::string_view Category() const override { return "Ads"; }
    VA::EventAttribute Attribute() const override { return kEvent; }
    // Builds a new list from the fields' values at the time of the call.
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;

    VA::RequiredParam<double> Revenue;
    VA::RequiredParam<double> LifeTimeRevenue;
    // Always "USD".
    VA::RequiredParam<std::string> CurrencyCode;
    VA::RequiredParam<std::string> Precision;
    VA::RequiredParam<std::string> Country;
    VA::RequiredParam<std::string> AuctionId;
    VA::RequiredParam<std::string> AdUnit;
    VA::RequiredParam<std::string> AdNetwork;
    VA::RequiredParam<std::string> InstanceName;
    VA::RequiredParam<std::string> InstanceId;
    VA::RequiredParam<std::string> Placement;
    VA::RequiredParam<std::string> Ab;
    // The one parameter that may be missing from an event; the constructor fills the others on
    // every path.
    VA::OptionalParam<std::string> SegmentName;
};

class AdImpressionRevenueEventSender {
public:
    // Passed to Track as the name of the external record; the game's own event takes its name from
    // kEvent instead.
    static constexpr const char* EXTERNAL_ANALYTICS_EVENT_NAME = "ad_revenue";

    // Subscribes to the run's SDK; lives as long as its owner keeps it.
    AdImpressionRevenueEventSender(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                   std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics);

    // Static and free of side effects, like MakeRecord, so the mapping can be checked with a
    // hand-made ImpressionData and no subscription.
    static IronsourceAdImpressionRevenueEvent MakeEvent(const platform::ads::ImpressionData& data);
    static VantrelModules::Analytics::AdRevenueDTO MakeRecord(const platform::ads::ImpressionData& data);

private:
    void ImpressionDataReady(const platform::ads::ImpressionData& data);

    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics;
    // Declared last, so it is destroyed first, while the two pointers its handler uses still
    // exist. Keep it below them.
    engine::Subscription subscription;
};

}  // namespace VantrelModules::IronsourceMediation::Analytics
