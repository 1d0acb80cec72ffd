// The composition of the request core: the base URL, time-outs and targeting parameters, and the
// eight faces other modules receive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/util/assets/BuildProperties.h"
#include "services/device/info/SystemInfo.h"
#include "services/web/request/auth/RequestInterception.h"
#include "services/web/request/setup/TargetingParameters.h"

namespace VantrelModules::VantrelCloud::GameWebServiceRequest {

// Handed over by start-up; the URL and the secret are build settings.
struct QrvCoreSetupData {
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelCloud.GameWebServiceRequest.QrvCoreSetupData";
    std::string cloudUrl;
    std::string sharedGameSecret;
    std::int32_t defaultRequestTimeoutInSeconds = 10;
    std::int32_t interactiveRequestTimeoutInSeconds = 30;
};

class VantrelQrvCoreSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelCloud.GameWebServiceRequest.VantrelQrvCoreSystem";
    // The eight members are offered to later builders under their declared types, in this order.
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<RequestManagement::IContextDecorator> contextDecorator;
    std::shared_ptr<RequestManagement::ICloudResponseEvents> cloudResponseEvents;
    std::shared_ptr<AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository;
    std::shared_ptr<TargetingParameters::ITargetingParametersHandler> targetingParametersHandler;
    std::shared_ptr<RequestManagement::IServerInformation> serverInformation;
    std::shared_ptr<RequestManagement::IRequestMetaDataDecoratorRegistry> requestMetaDataDecoratorRegistry;
    // The interceptor around the runner.
    std::shared_ptr<RequestManagement::ICloudRequestRunner> cloudRequestRunner;
    std::shared_ptr<IDeviceRegistratorPropertyInjector> deviceRegistratorPropertyInjector;
};

// Start-up hands the composition the set-up record as a ready-made build result.
class VantrelQrvCoreSystemBuilder final : public Foundation::SystemBuilderFor<VantrelQrvCoreSystem> {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.VantrelCloud.GameWebServiceRequest.VantrelQrvCoreSystemBuilder";
    // The composition constructs it from the five services; the clock is the device clock there.
    static void Describe(core::reflection::Registry& registry);

    static constexpr const char* DOMAIN = "VantrelCloud";
    static constexpr const char* PERSISTED_STATE_KEY = "PersistedStateKey";

    // `dateTime` is the device clock the time-outs and server time read; tests pass a fake one.
    VantrelQrvCoreSystemBuilder(std::shared_ptr<InstallTimeTracking::IInstallTime> installTime,
                                std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                std::shared_ptr<BuildSupport::IBuildProperties> buildProperties,
                                QrvCoreSetupData qrvCoreSetupData,
                                std::shared_ptr<InstallIdentification::IInstallId> installId,
                                std::shared_ptr<RequestManagement::IDateTime> dateTime = nullptr);

    // Reads the stored URL override and the persisted state once; the base URL is fixed for the run.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // The same, typed, for callers that build it by hand.
    std::shared_ptr<VantrelQrvCoreSystem> BuildSystem();

private:
    std::shared_ptr<InstallTimeTracking::IInstallTime> installTime;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<BuildSupport::IBuildProperties> buildProperties;
    QrvCoreSetupData qrvCoreSetupData;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
    std::shared_ptr<RequestManagement::IDateTime> dateTime;
};

}  // namespace VantrelModules::VantrelCloud::GameWebServiceRequest
