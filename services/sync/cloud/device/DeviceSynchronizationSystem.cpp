/*
 * Wires device registration into the game's cloud services and starts the first registration
 * attempt. The builder makes one persisted state handler and passes it to the registrator, the
 * refresh timer, the signing provider and the targeting provider, so an answer the registrator
 * stores is what the others read next. It then hooks these parts into the synchronizer, the
 * provider repository, the targeting handler and the injector, and returns a system that exposes
 * the cache, the registrator and the reset. The registration fiber starts last, once all the hooks
 * are in place.
 */
#include "services/sync/cloud/device/DeviceSynchronizationSystem.h"

#include "core/fibers/FiberCtrl.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::DeviceSynchronization {

namespace {
// The pooled fiber keeps the registrator alive until its registration has ended.
Fibers::Coroutine RegisterOnce(std::shared_ptr<DeviceRegistrator> registrator) {
    co_yield registrator->CreateOrUpdateDevice();
}
}  // namespace

void DeviceSynchronizationSystem::Describe(core::reflection::Registry& registry) {
    // Only these three fields are reflected; the client registrator and the requests observer,
    // which BuildSystem also sets, are held by the system but not exposed here.
    registry.Class<DeviceSynchronizationSystem>()
        .Implements<Foundation::ISystem>()
        .Field("deviceCache", &DeviceSynchronizationSystem::deviceCache)
        .Field("deviceRegistrator", &DeviceSynchronizationSystem::deviceRegistrator)
        .Field("deviceState", &DeviceSynchronizationSystem::deviceState);
}

void DeviceSynchronizationSystemBuilder::Describe(core::reflection::Registry& registry) {
    // These ten types must match the constructor's leading parameters in order. The eleventh, the
    // clock, is left out of the registered signature.
    Foundation::RegisterSystemBuilder<DeviceSynchronizationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Api::IRequestFactory>, std::shared_ptr<IPushNotification>,
                     std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository>,
                     std::shared_ptr<CloudSynchronization::ICloudSynchronizer>,
                     std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<VantrelCloud::IDeviceRegistratorPropertyInjector>,
                     std::shared_ptr<InstallIdentification::IInstallId>, std::shared_ptr<VantrelModules::Analytics::IAnalytics>,
                     std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner>>();
}

// A null clock is replaced by SystemDateTime, so the refresh timer always gets a usable one; a
// test can pass its own to move the 30-day limit.
DeviceSynchronizationSystemBuilder::DeviceSynchronizationSystemBuilder(
    std::shared_ptr<Api::IRequestFactory> requestFactory, std::shared_ptr<IPushNotification> pushNotification,
    std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository> authenticationProviderRepository,
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
    std::shared_ptr<VantrelCloud::IDeviceRegistratorPropertyInjector> deviceRegistratorPropertyInjector,
    std::shared_ptr<InstallIdentification::IInstallId> installId, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner> cloudRequestRunner,
    std::shared_ptr<VantrelCloud::RequestManagement::IDateTime> dateTime)
    : requestFactory(std::move(requestFactory)), pushNotification(std::move(pushNotification)),
      authenticationProviderRepository(std::move(authenticationProviderRepository)),
      cloudSynchronizer(std::move(cloudSynchronizer)), targetingParametersHandler(std::move(targetingParametersHandler)),
      systemInfo(std::move(systemInfo)), deviceRegistratorPropertyInjector(std::move(deviceRegistratorPropertyInjector)),
      installId(std::move(installId)), analytics(std::move(analytics)), cloudRequestRunner(std::move(cloudRequestRunner)),
      dateTime(dateTime ? std::move(dateTime) : std::make_shared<VantrelCloud::RequestManagement::SystemDateTime>()) {}

std::shared_ptr<Foundation::ISystem> DeviceSynchronizationSystemBuilder::Build() { return BuildSystem(); }

std::shared_ptr<DeviceSynchronizationSystem> DeviceSynchronizationSystemBuilder::BuildSystem() {
    // Changing the domain or the key makes an existing install read as never registered: its
    // refresh time falls back to DateTime::MinValue, far over 30 days ago, and it registers again.
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(STORAGE_DOMAIN, STORAGE_KEY);
    // Keep to one handler for this entry. It loads once and each setter saves the whole state, so
    // a second one would work on a stale copy and overwrite the first one's changes.
    auto stateHandler =
        std::make_shared<PersistedStateHandler>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistedState>>(text));

    auto hashBuilder = std::make_shared<DeviceInfoHashBuilder>();
    auto infoBuilder = std::make_shared<DeviceInfoBuilder>(stateHandler, pushNotification, systemInfo);
    auto refreshTimer = std::make_shared<DeviceRefreshTimer>(stateHandler, dateTime);
    auto registrator = std::make_shared<DeviceRegistrator>(requestFactory, stateHandler, hashBuilder, infoBuilder,
                                                           cloudSynchronizer, refreshTimer, installId);
    cloudSynchronizer->RegisterCloudSynchronizable(registrator, 0);

    // Available only while the shared state holds a device, so ResetDevice switches this provider
    // off at once; the next one stays available without any device.
    authenticationProviderRepository->Register(std::make_shared<DeviceAuthenticationProvider>(stateHandler, infoBuilder));
    authenticationProviderRepository->Register(std::make_shared<DeviceRegistrationAuthenticationProvider>(infoBuilder));
    targetingParametersHandler->RegisterTargetingParametersProvider(
        std::make_shared<DeviceTargetingParametersProvider>(stateHandler));
    auto clientDeviceRegistrator = std::make_shared<ClientDeviceRegistrator>(registrator);
    deviceRegistratorPropertyInjector->SetDeviceRegistrator(clientDeviceRegistrator);

    auto system = std::make_shared<DeviceSynchronizationSystem>();
    system->clientDeviceRegistrator = clientDeviceRegistrator;
    system->deviceCache = stateHandler;
    system->deviceRegistrator = registrator;
    system->deviceState = stateHandler;
    // Made before the fiber starts, so that the first registration can be observed; the system
    // holds the only reference to it.
    system->cloudRequestsObserver = std::make_shared<CloudRequestsObserver>(cloudRequestRunner, installId, analytics);

    // Not awaited: the caller may get the system while its cache is still empty, and should check
    // HasValidDevice first.
    Fibers::FiberCtrl::Pool().Run(RegisterOnce(registrator));
    return system;
}

}  // namespace VantrelModules::DeviceSynchronization
