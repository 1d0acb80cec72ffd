// ExternalAnalytics: the fan-out of the business events to every registered external listener, and
// the builder that makes it.
#pragma once

#include "services/analytics/events/ExternalAnalytics.h"

#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::Analytics {

class ExternalAnalytics final : public IExternalAnalytics {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.ExternalAnalytics";

    void RegisterListener(std::shared_ptr<IExternalAnalyticsListener> listener) override;
    // Each listener runs in its own try block: a failure is logged and the others still get the
    // event, so a broken service never aborts the caller (a purchase before validation, say).
    void Track(const std::string& eventName, const ExternalValue& value = {}) override;

private:
    std::vector<std::shared_ptr<IExternalAnalyticsListener>> listeners;
};

// The build result other builders receive.
struct ExternalAnalyticsSystem {
    std::shared_ptr<IExternalAnalytics> externalAnalytics;
};

class ExternalAnalyticsSystemBuilder {
public:
    ExternalAnalyticsSystem Build() const { return {std::make_shared<ExternalAnalytics>()}; }
};

}  // namespace VantrelModules::Analytics
