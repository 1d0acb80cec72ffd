// The composition of the request core: the base URL, time-outs and targeting parameters, and the
// eight faces other modules receive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/bootstrap/ISystem.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/util/assets/BuildProperties.h"
#include "services/device/info/SystemInfo.h"
#include "services/web/request/auth/RequestInterception.h"
#include "services/web/request/setup/TargetingParameters.h"

namespace VantrelModules::VantrelCloud::GameWebServiceRequest {

// Handed over by start-up; the URL and the secret are build settings.
struct QrvCoreSetupData {
    std::string cloudUrl;
    std::string sharedGameSecret;
    std::int32_t defaultRequestTimeoutInSeconds = 10;
    std::int32_t interactiveRequestTimeoutInSeconds = 30;
};

class VantrelQrvCoreSystem final : public Foundation::ISystem {
public:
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

class VantrelQrvCoreSystemBuilder {
public:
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
    std::shared_ptr<VantrelQrvCoreSystem> Build();

private:
    std::shared_ptr<InstallTimeTracking::IInstallTime> installTime;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<BuildSupport::IBuildProperties> buildProperties;
    QrvCoreSetupData qrvCoreSetupData;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
    std::shared_ptr<RequestManagement::IDateTime> dateTime;
};

}  // namespace VantrelModules::VantrelCloud::GameWebServiceRequest
