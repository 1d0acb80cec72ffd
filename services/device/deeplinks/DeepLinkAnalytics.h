// The analytics of deep links: one "deepLink" event per link taken from the platform.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/VantrelAnalytics.h"

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::DeepLinking::Analytics {

inline constexpr VantrelModules::Analytics::VantrelAnalytics::EventAttribute kDeepLink{"deepLink", true};

class DeepLinkEvent final : public VantrelModules::Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.Analytics.DeepLinkEvent";
    static void Describe(core::reflection::Registry& registry);

    DeepLinkEvent(std::string url, bool handlerFound) {
        deepLinkUrl = std::move(url);
        hasHandler = handlerFound;
    }

    VantrelModules::Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kDeepLink; }
    std::string_view Category() const override { return {}; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;

    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<std::string> deepLinkUrl;
    VantrelModules::Analytics::VantrelAnalytics::RequiredParam<bool> hasHandler;
};

class IAnalyticsReporter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.Analytics.IAnalyticsReporter";
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportDeepLinkEvent(const std::string& deepLinkUrl, bool hasHandler) = 0;
};

class AnalyticsReporter : public IAnalyticsReporter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeepLinking.Analytics.AnalyticsReporter";
    explicit AnalyticsReporter(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics_(std::move(analytics)) {}
    void ReportDeepLinkEvent(const std::string& deepLinkUrl, bool hasHandler) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

}  // namespace VantrelModules::DeepLinking::Analytics
