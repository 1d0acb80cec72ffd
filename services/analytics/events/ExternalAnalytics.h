// IExternalAnalytics: named events for the external analytics listeners (the mobile analytics
// SDK), over the platform's analytics sink; and a fixed analytics context for tests and tools.
#pragma once

#include "services/analytics/events/IAnalytics.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class IAnalyticsSink;
}

namespace VantrelModules::Analytics {

class IExternalAnalytics {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.IExternalAnalytics";
    virtual ~IExternalAnalytics() = default;
    // Forwards the event, with its value when there is one, to every listener.
    virtual void Track(const std::string& eventName, std::optional<double> value = std::nullopt) = 0;
};

// Forwards to one platform sink, which lives for the whole run.
class ExternalAnalytics final : public IExternalAnalytics {
public:
    explicit ExternalAnalytics(std::shared_ptr<platform::IAnalyticsSink> sink) : sink_(std::move(sink)) {}
    void Track(const std::string& eventName, std::optional<double> value = std::nullopt) override;

private:
    std::shared_ptr<platform::IAnalyticsSink> sink_;
};

class FixedAnalyticsContextProvider final : public IAnalyticsContextProvider {
public:
    explicit FixedAnalyticsContextProvider(std::string context = {}) : context(std::move(context)) {}
    std::string CreateContextString() override { return context; }
    std::string context;
};

}  // namespace VantrelModules::Analytics
