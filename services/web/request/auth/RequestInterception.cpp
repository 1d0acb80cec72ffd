#include "services/web/request/auth/RequestInterception.h"

#include "services/web/request/envelope/EndpointWildcardMatcher.h"

namespace VantrelModules::VantrelCloud::RequestManagement::RequestInterception {

bool DeviceRegistrationRequestGate::CanBeProcessed(const std::string& endpoint) {
    if (EndpointWildcardMatcher::IsMatch(endpoint, CreateOrUpdateDeviceEndpoint)) return true;
    return installId->IsSet();
}

std::optional<std::string> SetInstallIdFromHeaderCommand::GetInstallIdFromHeader(const WebRequestPtr& webRequest) {
    if (!webRequest) return std::nullopt;
    const auto& headers = webRequest->GetResponseHeaders();
    auto it = headers.find(InstallIdHeader);  // the map compares case-sensitively
    if (it == headers.end()) return std::nullopt;
    return it->second;
}

void SetInstallIdFromHeaderCommand::Execute(const WebRequestPtr& webRequest) {
    std::optional<std::string> value = GetInstallIdFromHeader(webRequest);
    // An empty header would read as unset anyway; storing it would only raise a change for nothing.
    if (value && !value->empty()) installId->Set(*value);
}

CloudRequestRunnerInterceptor::CloudRequestRunnerInterceptor(std::shared_ptr<ICloudRequestRunner> cloudRequestRunner,
                                                             std::shared_ptr<IDeviceRegistrationRequestGate> requestGate)
    : cloudRequestRunner(std::move(cloudRequestRunner)), requestGate(std::move(requestGate)) {
    headersSubscription = this->cloudRequestRunner->OnHeadersReceived().Subscribe(
        [this](const ResponseInfo& info) { onHeadersReceived.Invoke(info); });
    startedSubscription = this->cloudRequestRunner->OnRequestStarted().Subscribe(
        [this](const RequestInfo& info) { onRequestStarted.Invoke(info); });
}

Fibers::Coroutine CloudRequestRunnerInterceptor::ExecuteRequest(std::string endpoint, JSON::JsonValue cloudDto,
                                                                RequestPriority requestPriority,
                                                                AuthenticationMode authenticationMode,
                                                                ResponseTarget target) {
    // A failed registration does not hold the request back; the next one tries again.
    if (std::shared_ptr<IClientDeviceRegistrator> registrator = deviceRegistrator.lock();
        registrator && !requestGate->CanBeProcessed(endpoint)) {
        Fibers::Coroutine registration = registrator->Register();
        co_yield std::move(registration);
    }
    Fibers::Coroutine run = cloudRequestRunner->ExecuteRequest(endpoint, cloudDto, requestPriority, authenticationMode, target);
    co_yield std::move(run);
}

}  // namespace VantrelModules::VantrelCloud::RequestManagement::RequestInterception
