// The device registration's place in the start-up composition.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "services/sync/cloud/device/DeviceRegistration.h"

namespace VantrelModules::DeviceSynchronization {

// A holder for the finished pieces of device registration, with no logic of its own. The three
// interface pointers are what other modules are meant to read; the two after them name concrete
// classes and are held so that those objects live at least as long as this system does.
class DeviceSynchronizationSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeviceSynchronization.DeviceSynchronizationSystem";
    static void Describe(core::reflection::Registry& registry);

    // These pointers start out null, so whoever composes the system has to assign them before
    // another module reads them.
    std::shared_ptr<IDeviceCache> deviceCache;
    std::shared_ptr<IDeviceRegistrator> deviceRegistrator;
    std::shared_ptr<IDeviceState> deviceState;
    // Kept for the run: it logs the first registration's request and answer.
    std::shared_ptr<CloudRequestsObserver> cloudRequestsObserver;
    // Owned here: the request core's gate holds it only weakly.
    std::shared_ptr<ClientDeviceRegistrator> clientDeviceRegistrator;
};

// Collects what the registration needs and holds it until the system is built. It owns a share in
// each dependency, so keeping the builder alive keeps those services alive too.
class DeviceSynchronizationSystemBuilder final : public Foundation::SystemBuilderFor<DeviceSynchronizationSystem> {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.DeviceSynchronization.DeviceSynchronizationSystemBuilder";
    static constexpr const char* STORAGE_DOMAIN = "DeviceSynchronization";
    static constexpr const char* STORAGE_KEY = "CloudDeviceStorage";
    static void Describe(core::reflection::Registry& registry);

    // Only the last argument has a default; the ten before it must be given, in this order. Each
    // parameter points to a different interface, so two swapped arguments do not compile unless
    // one object's class implements both interfaces.
    DeviceSynchronizationSystemBuilder(
        std::shared_ptr<Api::IRequestFactory> requestFactory, std::shared_ptr<IPushNotification> pushNotification,
        std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository,
        std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler,
        std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
        std::shared_ptr<VantrelCloud::IDeviceRegistratorPropertyInjector> deviceRegistratorPropertyInjector,
        std::shared_ptr<InstallIdentification::IInstallId> installId,
        std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner> cloudRequestRunner,
        // The UTC clock of the refresh timer; the device clock when none is given.
        std::shared_ptr<VantrelCloud::RequestManagement::IDateTime> dateTime = nullptr);

    // Also starts one registration on the fiber pool, at its next pass; does not wait for it.
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Returns the concrete type, so a caller can read the fields directly, where the result of
    // Build would first need a cast from ISystem.
    std::shared_ptr<DeviceSynchronizationSystem> BuildSystem();

private:
    // The fields from here down mirror the constructor's parameters in name, type and order; a new
    // dependency needs a place in both lists.
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<IPushNotification> pushNotification;
    std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository;
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<VantrelCloud::IDeviceRegistratorPropertyInjector> deviceRegistratorPropertyInjector;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner> cloudRequestRunner;
    std::shared_ptr<VantrelCloud::RequestManagement::IDateTime> dateTime;
};

}  // namespace VantrelModules::DeviceSynchronization
