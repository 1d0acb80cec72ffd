// The gate in front of every request: while the install has no install id, a device registration
// runs before the request (never before the registration itself).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/config/identity/InstallId.h"
#include "services/web/request/runner/CloudRequestRunner.h"

namespace VantrelModules::VantrelCloud::RequestManagement::RequestInterception {

// Port: filled by services/sync/cloud/device/DeviceRegistration.h (ClientDeviceRegistrator); stand-in: tests/services/web/request/auth/RequestInterceptionTests.cpp
class IClientDeviceRegistrator {
public:
    virtual ~IClientDeviceRegistrator() = default;
    // Runs one registration to its end; the registrator outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Register() = 0;
};

class IDeviceRegistrationRequestGate {
public:
    virtual ~IDeviceRegistrationRequestGate() = default;
    virtual bool CanBeProcessed(const std::string& endpoint) = 0;
};

class DeviceRegistrationRequestGate final : public IDeviceRegistrationRequestGate {
public:
    static constexpr const char* CreateOrUpdateDeviceEndpoint = "/devices/*/create-or-update";
    explicit DeviceRegistrationRequestGate(std::shared_ptr<InstallIdentification::IInstallId> installId)
        : installId(std::move(installId)) {}
    // The registration itself always passes; anything else once the install id is set.
    bool CanBeProcessed(const std::string& endpoint) override;

private:
    std::shared_ptr<InstallIdentification::IInstallId> installId;
};

class SetInstallIdFromHeaderCommand {
public:
    static constexpr const char* InstallIdHeader = "x-vantrel-install-id";
    explicit SetInstallIdFromHeaderCommand(std::shared_ptr<InstallIdentification::IInstallId> installId)
        : installId(std::move(installId)) {}
    void Execute(const WebRequestPtr& webRequest);
    // The header named exactly so (case as written); nothing without a request or the header.
    static std::optional<std::string> GetInstallIdFromHeader(const WebRequestPtr& webRequest);

private:
    std::shared_ptr<InstallIdentification::IInstallId> installId;
};

class CloudRequestRunnerInterceptor final : public ICloudRequestRunner {
public:
    // Re-raises every attempt and answer of the wrapped runner, the registrations' included.
    CloudRequestRunnerInterceptor(std::shared_ptr<ICloudRequestRunner> cloudRequestRunner,
                                  std::shared_ptr<IDeviceRegistrationRequestGate> requestGate);

    engine::EventView<RequestInfo> OnRequestStarted() override { return engine::EventView<RequestInfo>(onRequestStarted); }
    engine::EventView<ResponseInfo> OnHeadersReceived() override { return engine::EventView<ResponseInfo>(onHeadersReceived); }

    // The interceptor outlives the coroutine: the set-up keeps it for the whole run.
    Fibers::Coroutine ExecuteRequest(std::string endpoint, JSON::JsonValue cloudDto, RequestPriority requestPriority,
                                     AuthenticationMode authenticationMode, ResponseTarget target) override;

    // Until one is set, requests pass straight through. Held weakly: the registrator's module owns
    // it and sends its own request through this interceptor, so a strong link would be a cycle.
    void SetDeviceRegistrator(const std::shared_ptr<IClientDeviceRegistrator>& deviceRegistrator) {
        this->deviceRegistrator = deviceRegistrator;
    }

private:
    engine::Event<RequestInfo> onRequestStarted;
    engine::Event<ResponseInfo> onHeadersReceived;
    std::shared_ptr<ICloudRequestRunner> cloudRequestRunner;
    std::shared_ptr<IDeviceRegistrationRequestGate> requestGate;
    std::weak_ptr<IClientDeviceRegistrator> deviceRegistrator;
    engine::Subscription startedSubscription;
    engine::Subscription headersSubscription;
};

}  // namespace VantrelModules::VantrelCloud::RequestManagement::RequestInterception

namespace VantrelModules::VantrelCloud {

class IDeviceRegistratorPropertyInjector {
public:
    virtual ~IDeviceRegistratorPropertyInjector() = default;
    virtual void SetDeviceRegistrator(
        std::shared_ptr<RequestManagement::RequestInterception::IClientDeviceRegistrator> deviceRegistrator) = 0;
};

class DeviceRegistratorPropertyInjector final : public IDeviceRegistratorPropertyInjector {
public:
    explicit DeviceRegistratorPropertyInjector(
        std::shared_ptr<RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> requestInterceptor)
        : requestInterceptor(std::move(requestInterceptor)) {}
    void SetDeviceRegistrator(
        std::shared_ptr<RequestManagement::RequestInterception::IClientDeviceRegistrator> deviceRegistrator) override {
        requestInterceptor->SetDeviceRegistrator(std::move(deviceRegistrator));
    }

private:
    std::shared_ptr<RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> requestInterceptor;
};

}  // namespace VantrelModules::VantrelCloud
