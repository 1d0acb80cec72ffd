// The attribution SDK wrapper as the boot composes it: the run's SDK started with the build's
// settings, the external-analytics events forwarded to it, its conversion-value updates logged, and
// the wrapper registered as the game's measurement partner, with its developer-console commands.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "platform/AnalyticsSink.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/external/MeasurementPartners.h"

namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::Analytics {

// Exposes nothing: the fan-out keeps the listener and the partner registry keeps the partner.
struct SingularSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.SingularSystem";
};

class SingularSystemBuilder : public Foundation::SystemBuilderFor<SingularSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.SingularSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    SingularSystemBuilder(std::shared_ptr<IExternalAnalytics> externalAnalytics, std::shared_ptr<IAnalytics> analytics,
                          std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                          std::shared_ptr<IMobileMeasurementPartnerRegistry> mobileMeasurementPartnerRegistry);

    // Over the run's SDK (platform::AttributionSdk) and the settings of the build constants: the
    // reporter and handler, the SDK started, the listener registered, the partner registered, then
    // the console commands bound to that listener and handler.
    std::shared_ptr<Foundation::ISystem> Build() override;

    // Binds the console commands of this run to the listener, the handler and the run's SDK.
    void SetupConsoleCommands(std::shared_ptr<IExternalAnalyticsListener> listener,
                              std::shared_ptr<platform::IConversionValueUpdatedHandler> handler);

private:
    std::shared_ptr<IExternalAnalytics> externalAnalytics;
    std::shared_ptr<IAnalytics> analytics;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<IMobileMeasurementPartnerRegistry> mobileMeasurementPartnerRegistry;
};

}  // namespace VantrelModules::Analytics
