// IExternalAnalytics: named business events for the external analytics listeners (the attribution
// SDK, the mobile-analytics service), with the two records that travel as values; and a fixed
// analytics context for tests and tools. The fan-out itself is services/analytics/external/.
#pragma once

#include "services/analytics/events/IAnalytics.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace VantrelModules::Analytics {

// One ad impression's revenue.
struct AdRevenueDTO {
    std::optional<std::string> AdPlatform;
    std::optional<std::string> CurrencyCode;
    double Revenue = 0;
    std::optional<std::string> AdUnitId;
    std::optional<std::string> AdUnitName;
    std::optional<std::string> ImpressionId;
    std::optional<std::string> NetworkName;
    std::optional<std::string> AdPlacementName;
    std::optional<std::string> AdType;
};

// One store purchase, before validation.
struct InAppPurchaseDTO {
    std::string Identifier;
    std::string Title;
    std::string CurrencyCode;
    double LocalPrice = 0;
    std::string TransactionId;
    std::string TransactionReceipt;
    std::string TransactionSignature;
};

// What a tracked event carries: nothing, a number, a text or one of the two records.
using ExternalValue = std::variant<std::monostate, int, double, std::string, AdRevenueDTO, InAppPurchaseDTO>;

class IExternalAnalyticsListener {
public:
    virtual ~IExternalAnalyticsListener() = default;
    virtual void Track(const std::string& eventName, const ExternalValue& value) = 0;
};

class IExternalAnalytics {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.IExternalAnalytics";
    virtual ~IExternalAnalytics() = default;
    // The same listener object twice is registered once.
    virtual void RegisterListener(std::shared_ptr<IExternalAnalyticsListener> listener) = 0;
    // Hands the event, with its value unchanged, to every listener in registration order.
    virtual void Track(const std::string& eventName, const ExternalValue& value = {}) = 0;
};

class FixedAnalyticsContextProvider final : public IAnalyticsContextProvider {
public:
    explicit FixedAnalyticsContextProvider(std::string context = {}) : context(std::move(context)) {}
    std::string CreateContextString() override { return context; }
    std::string context;
};

}  // namespace VantrelModules::Analytics
