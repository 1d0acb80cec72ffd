// The mobile-analytics bridge: the service is reached only through the maker's Android analytics
// plug-in, and only the ad impression goes to it.
#pragma once

#include "services/analytics/events/ExternalAnalytics.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::android {
class JavaObject;
}

namespace VantrelModules::Analytics {

// A parameter's value; only texts and doubles reach the service, the rest is skipped.
using MobileAnalyticsValue = std::variant<std::monostate, bool, int, double, std::string>;
// Parameters in the order they are put.
using MobileAnalyticsParameters = std::vector<std::pair<std::string, MobileAnalyticsValue>>;

class IMobileAnalytics {
public:
    virtual ~IMobileAnalytics() = default;
    virtual void LogEvent(const std::string& name, const MobileAnalyticsParameters& parameters) = 0;
};

// Over the maker's plug-in, fetched once at construction (none away from Android: then nothing is sent).
class AndroidMobileAnalytics final : public IMobileAnalytics {
public:
    static constexpr const char* PluginClassName = "com.vantrel.android.analytics.MobileAnalyticsPlugin";
    AndroidMobileAnalytics();
    // The bundle is released in every case; a failure of the plug-in then reaches the caller.
    void LogEvent(const std::string& name, const MobileAnalyticsParameters& parameters) override;

private:
    std::shared_ptr<platform::android::JavaObject> plugin;
};

// Writes the event's name to the log and sends nothing.
class EditorMobileAnalytics final : public IMobileAnalytics {
public:
    void LogEvent(const std::string& name, const MobileAnalyticsParameters& parameters) override;
};

class MobileAnalyticsFactory {
public:
    static std::shared_ptr<IMobileAnalytics> Create() { return std::make_shared<AndroidMobileAnalytics>(); }
};

// The parameters of "ad_impression", taken from an ad's revenue record; an absent text is absent.
struct AdImpressionParameters {
    std::optional<std::string> AdPlatform, AdSource, AdUnitName, AdFormat;
    double Value = 0;
    std::optional<std::string> Currency;

    explicit AdImpressionParameters(const AdRevenueDTO& revenue);
    // Keyed by the JSON names, in declaration order.
    MobileAnalyticsParameters ToDictionary() const;
};

class AdImpressionEvent {
public:
    static constexpr const char* Name = "ad_impression";
    explicit AdImpressionEvent(const AdRevenueDTO& revenue) : parameters(revenue) {}
    void Send(IMobileAnalytics& analytics) const;

private:
    AdImpressionParameters parameters;
};

// Forwards "ad_revenue" with a revenue record as "ad_impression"; ignores every other event.
class MobileAnalyticsListener final : public IExternalAnalyticsListener {
public:
    explicit MobileAnalyticsListener(std::shared_ptr<IMobileAnalytics> analytics) : analytics(std::move(analytics)) {}
    void Track(const std::string& eventName, const ExternalValue& value) override;

private:
    std::shared_ptr<IMobileAnalytics> analytics;
};

// Composes the bridge: makes the back end (the factory's unless one is given) and registers a
// listener over it. Exposes nothing.
class MobileAnalyticsSystemComposer {
public:
    explicit MobileAnalyticsSystemComposer(IExternalAnalytics& externalAnalytics,
                                           std::shared_ptr<IMobileAnalytics> backEnd = nullptr);
};

}  // namespace VantrelModules::Analytics
