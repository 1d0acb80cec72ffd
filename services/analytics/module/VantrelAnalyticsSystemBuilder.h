// Composes the one analytics module of a run: both environments' event stores and uploaders over
// the collector lists and one shared request runner, the uploader of devices without install id,
// one daily-count system per environment, the collector reset on resume, and the personal-data
// report's adapter.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/module/VantrelAnalyticsModule.h"
#include "services/analytics/upload/CollectorRequests.h"

#include <functional>
#include <memory>
#include <string_view>

namespace VantrelModules::Foundation {
class IConstantsProvider;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::Privacy {
class IPersonalDataAnalytics;
}
namespace VantrelModules::RuntimeTools {
class IFileSystem;
class IVantrelDateTime;
}

namespace VantrelModules::Analytics {

class CollectorLoadBalancers;
class CollectorResetOnResume;

// The build's settings of the module: the collector lists, the request time-out, and what a test
// replaces (clock, files, session ids, device facts, fiber pool). One per run, read by Build;
// every field left unset takes the game's own.
struct VantrelAnalyticsSettings {
    CollectorEndpointSettings endpoints;
    double requestTimeoutSeconds = 30.0;
    std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock;
    std::shared_ptr<RuntimeTools::IFileSystem> fileSystem;
    std::function<std::string()> newSessionId;
    std::function<Events::ClientDeviceFacts()> deviceFacts;
    Fibers::FiberCtrl::FiberPool* fiberPool = nullptr;

    // The running engine's settings (made with the defaults on first use).
    static VantrelAnalyticsSettings& Current();
};

struct VantrelAnalyticsSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.VantrelAnalyticsSystem";
    // Offered to the other builders.
    std::shared_ptr<IAnalytics> analytics;
    // Offered: the identity services' report goes through the module.
    std::shared_ptr<Privacy::IPersonalDataAnalytics> personalDataAnalytics;
    // Not offered: kept so that the reset on resume lives as long as the module.
    std::shared_ptr<CollectorLoadBalancers> collectorLoadBalancers;
    std::shared_ptr<CollectorResetOnResume> collectorReset;
};

class VantrelAnalyticsSystemBuilder : public Foundation::SystemBuilderFor<VantrelAnalyticsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.VantrelAnalyticsSystemBuilder";
    static constexpr const char* AppIdConstant = "VANTREL_ANALYTICS_APP_ID";
    static constexpr const char* SecretConstant = "VANTREL_ANALYTICS_SECRET";
    static void Describe(core::reflection::Registry& registry);

    VantrelAnalyticsSystemBuilder(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                  std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                                  std::shared_ptr<CrashReporting::ICrashReporter> crashReporter,
                                  std::shared_ptr<Foundation::IConstantsProvider> constantsProvider,
                                  std::shared_ptr<InstallIdentification::IInstallId> installId);

    // Once per run (the module is a single instance). Throws std::runtime_error for an empty app
    // id or signing secret, or a version code that is no integer, before anything is stored.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<CrashReporting::ICrashReporter> crashReporter;
    std::shared_ptr<Foundation::IConstantsProvider> constantsProvider;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
};

// The registrations of the analytics_system library, in a fixed order.
void RegisterAnalyticsSystemTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Analytics
