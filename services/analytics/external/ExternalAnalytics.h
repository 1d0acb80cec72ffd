// ExternalAnalytics: the fan-out of the business events to every registered external listener, and
// the builder that makes it.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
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

// Offers its one field, the fan-out, to the other builders.
struct ExternalAnalyticsSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.ExternalAnalyticsSystem";
    std::shared_ptr<IExternalAnalytics> externalAnalytics;
};

class ExternalAnalyticsSystemBuilder : public Foundation::SystemBuilderFor<ExternalAnalyticsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.ExternalAnalyticsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // One new fan-out with no listener yet.
    std::shared_ptr<ExternalAnalyticsSystem> BuildSystem();
};

}  // namespace VantrelModules::Analytics
