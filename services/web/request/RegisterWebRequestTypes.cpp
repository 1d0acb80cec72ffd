// The registration function of the web_request library.
#include "services/web/request/RegisterWebRequestTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "services/web/request/queue/VantrelRequest.h"
#include "services/web/request/setup/VantrelQrvCoreSystem.h"

namespace VantrelModules::VantrelCloud {

void RegisterWebRequestTypes(core::reflection::Registry& registry) {
    using namespace RequestManagement;
    registry.Interface<IContextDecorator>("VantrelModules.VantrelCloud.RequestManagement.IContextDecorator");
    registry.Interface<ICloudResponseEvents>("VantrelModules.VantrelCloud.RequestManagement.ICloudResponseEvents");
    registry.Interface<AuthenticationProviding::IAuthenticationProviderRepository>(
        "VantrelModules.VantrelCloud.AuthenticationProviding.IAuthenticationProviderRepository");
    registry.Interface<TargetingParameters::ITargetingParametersHandler>(
        "VantrelModules.VantrelCloud.TargetingParameters.ITargetingParametersHandler");
    registry.Interface<IServerInformation>("VantrelModules.VantrelCloud.RequestManagement.IServerInformation");
    registry.Interface<IRequestMetaDataDecoratorRegistry>(
        "VantrelModules.VantrelCloud.RequestManagement.IRequestMetaDataDecoratorRegistry");
    registry.Interface<ICloudRequestRunner>("VantrelModules.VantrelCloud.RequestManagement.ICloudRequestRunner");
    registry.Interface<IDeviceRegistratorPropertyInjector>("VantrelModules.VantrelCloud.IDeviceRegistratorPropertyInjector");

    using namespace GameWebServiceRequest;
    registry.Class<QrvCoreSetupData>()
        .Field("cloudUrl", &QrvCoreSetupData::cloudUrl)
        .Field("sharedGameSecret", &QrvCoreSetupData::sharedGameSecret)
        .Field("defaultRequestTimeoutInSeconds", &QrvCoreSetupData::defaultRequestTimeoutInSeconds)
        .Field("interactiveRequestTimeoutInSeconds", &QrvCoreSetupData::interactiveRequestTimeoutInSeconds);
    VantrelQrvCoreSystem::Describe(registry);
    VantrelQrvCoreSystemBuilder::Describe(registry);

    VantrelRequest::RegisterVantrelRequestTypes(registry);
}

}  // namespace VantrelModules::VantrelCloud
