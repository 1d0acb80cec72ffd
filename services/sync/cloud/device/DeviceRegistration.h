// The registration of the device with the game web service: what the device says about itself, when
// it says it again (a changed description, 30 days, no install id), the answer it keeps, the two
// providers that sign device requests and the country it adds to every request's targeting.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/json/JsonValue.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/util/time/DateTime.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/device/info/SystemInfo.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/request/auth/RequestInterception.h"
#include "services/web/request/response/ResponseHandling.h"
#include "services/web/request/setup/TargetingParameters.h"

namespace VantrelModules::DeviceSynchronization {

namespace Api = VantrelCloud::Api;
using VantrelCloud::RequestManagement::AuthenticationMode;

// Port: filled by the push manager (game/boot/NotificationAdapters.h, PushPlayerIdForDeviceRegistration);
// stand-ins: NoPushNotification below (no player id) and tests/services/sync/cloud/device/.
class IPushNotification {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeviceSynchronization.IPushNotification";
    virtual ~IPushNotification() = default;
    // The push service's player id; empty while there is none.
    virtual std::string GetPlayerId() = 0;
};

class NoPushNotification final : public IPushNotification {
public:
    std::string GetPlayerId() override { return {}; }
};

// ---- persistence ----------------------------------------------------------------------------

struct CloudDevice {
    std::optional<std::string> CloudId;      // "_id"
    bool PushEnabled = false;                // "pushEnabled"
    std::optional<std::string> CountryCode;  // "countryCode"
};

// Written as {"cloudDevice": {...} | null, "deviceHash"?, "refreshedAt": round-trip UTC text}.
struct PersistedState {
    std::optional<::VantrelModules::DeviceSynchronization::CloudDevice> CloudDevice;
    std::optional<std::string> DeviceHash;
    runtime::util::DateTime RefreshedAt = runtime::util::DateTime::MinValue;
};

class IPersistedStateHandler {
public:
    virtual ~IPersistedStateHandler() = default;
    // Every setter saves the whole state at once.
    virtual void SetCachedDevice(std::optional<CloudDevice> device) = 0;
    virtual const std::optional<CloudDevice>& GetCachedDevice() = 0;
    virtual void SetDeviceHash(std::optional<std::string> hash) = 0;
    virtual const std::optional<std::string>& GetDeviceHash() = 0;
    virtual void SetRefreshedAt(runtime::util::DateTime refreshedAt) = 0;
    virtual runtime::util::DateTime GetRefreshedAt() = 0;
};

class IDeviceState {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeviceSynchronization.IDeviceState";
    virtual ~IDeviceState() = default;
    // Forgets the registered device and its hash; the next check sends a registration.
    virtual void ResetDevice() = 0;
};

class IDeviceCache {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeviceSynchronization.IDeviceCache";
    virtual ~IDeviceCache() = default;
    virtual bool HasValidDevice() = 0;
    virtual const std::optional<CloudDevice>& GetDevice() = 0;
};

// Loads once, when made: a missing or tampered entry reads as never registered.
class PersistedStateHandler final : public IPersistedStateHandler, public IDeviceState, public IDeviceCache {
public:
    explicit PersistedStateHandler(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedState>> localStorageObject);

    void SetCachedDevice(std::optional<CloudDevice> device) override;
    const std::optional<CloudDevice>& GetCachedDevice() override { return state.CloudDevice; }
    void SetDeviceHash(std::optional<std::string> hash) override;
    const std::optional<std::string>& GetDeviceHash() override { return state.DeviceHash; }
    void SetRefreshedAt(runtime::util::DateTime refreshedAt) override;
    runtime::util::DateTime GetRefreshedAt() override { return state.RefreshedAt; }

    void ResetDevice() override;
    bool HasValidDevice() override { return state.CloudDevice.has_value(); }
    const std::optional<CloudDevice>& GetDevice() override { return state.CloudDevice; }

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedState>> localStorageObject;
    PersistedState state;
};

// ---- the description and its hash -----------------------------------------------------------

class IDeviceInfoBuilder {
public:
    virtual ~IDeviceInfoBuilder() = default;
    virtual std::shared_ptr<Api::LocalDeviceInfoDTO> BuildDeviceInfo() = 0;
    virtual std::string GetDeviceUid() = 0;
};

class DeviceInfoBuilder final : public IDeviceInfoBuilder {
public:
    DeviceInfoBuilder(std::shared_ptr<IPersistedStateHandler> stateHandler, std::shared_ptr<IPushNotification> pushNotification,
                      std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo)
        : stateHandler(std::move(stateHandler)), pushNotification(std::move(pushNotification)),
          systemInfo(std::move(systemInfo)) {}
    // The push flag echoes the last answer; true before any.
    std::shared_ptr<Api::LocalDeviceInfoDTO> BuildDeviceInfo() override;
    std::string GetDeviceUid() override { return systemInfo->GetDeviceId(); }

private:
    std::shared_ptr<IPersistedStateHandler> stateHandler;
    std::shared_ptr<IPushNotification> pushNotification;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
};

class IDeviceInfoHashBuilder {
public:
    virtual ~IDeviceInfoHashBuilder() = default;
    virtual std::string BuildHash(const Api::LocalDeviceInfoDTO& info) = 0;
};

// SHA-1, as 40 lower-case hexadecimal digits, of uid, type, store, language, "True"/"False" for
// the push flag, the push id and the version joined with nothing between them.
class DeviceInfoHashBuilder final : public IDeviceInfoHashBuilder {
public:
    static constexpr int VERSION = 2;
    std::string BuildHash(const Api::LocalDeviceInfoDTO& info) override;
    static std::string HashedText(const Api::LocalDeviceInfoDTO& info);
};

class IDeviceRefreshTimer {
public:
    virtual ~IDeviceRefreshTimer() = default;
    virtual bool ShouldRefresh() = 0;
    virtual void UpdateRefreshTime() = 0;
};

class DeviceRefreshTimer final : public IDeviceRefreshTimer {
public:
    static constexpr int ExpirationPeriodDays = 30;
    DeviceRefreshTimer(std::shared_ptr<IPersistedStateHandler> stateHandler,
                       std::shared_ptr<VantrelCloud::RequestManagement::IDateTime> dateTime)
        : stateHandler(std::move(stateHandler)), dateTime(std::move(dateTime)) {}
    // 30 days or more since the last success (always before the first).
    bool ShouldRefresh() override;
    void UpdateRefreshTime() override;

private:
    std::shared_ptr<IPersistedStateHandler> stateHandler;
    std::shared_ptr<VantrelCloud::RequestManagement::IDateTime> dateTime;
};

// ---- the registrator ------------------------------------------------------------------------

struct SynchronizationResult {
    std::shared_ptr<Api::CreateOrUpdateDeviceResult> DeviceData;  // "deviceData"
    std::string DeviceHash;                                       // "deviceHash"
};

class IDeviceRegistrator {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeviceSynchronization.IDeviceRegistrator";
    virtual ~IDeviceRegistrator() = default;
    // Sends a registration when the device needs one and applies a successful answer at once. The
    // registrator outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine CreateOrUpdateDevice() = 0;
};

class DeviceRegistrator final : public CloudSynchronization::CloudSynchronizable<std::shared_ptr<SynchronizationResult>>,
                                public IDeviceRegistrator {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeviceSynchronization.DeviceRegistrator";
    static void Describe(core::reflection::Registry& registry);

    DeviceRegistrator(std::shared_ptr<Api::IRequestFactory> requestFactory, std::shared_ptr<IPersistedStateHandler> stateHandler,
                      std::shared_ptr<IDeviceInfoHashBuilder> hashBuilder, std::shared_ptr<IDeviceInfoBuilder> infoBuilder,
                      std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
                      std::shared_ptr<IDeviceRefreshTimer> refreshTimer,
                      std::shared_ptr<InstallIdentification::IInstallId> installId);

    // The untyped faces stay visible beside the typed ones.
    using CloudSynchronizable::OnNewData;
    using CloudSynchronizable::Synchronize;

    AuthenticationMode GetAuthenticationMode() override { return AuthenticationMode::None; }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::shared_ptr<SynchronizationResult>> result) override;
    void OnNewData(std::shared_ptr<SynchronizationResult> data) override;
    Fibers::Coroutine CreateOrUpdateDevice() override;
    bool ShouldRunCreateOrUpdateDeviceRequest();

private:
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<IPersistedStateHandler> stateHandler;
    std::shared_ptr<IDeviceInfoHashBuilder> hashBuilder;
    std::shared_ptr<IDeviceInfoBuilder> infoBuilder;
    // Weak: the synchronizer holds this entry, and a strong hold back would keep both alive for good.
    std::weak_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
    std::shared_ptr<IDeviceRefreshTimer> refreshTimer;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
};

// What the request core's gate calls while the install has no install id.
class ClientDeviceRegistrator final : public VantrelCloud::RequestManagement::RequestInterception::IClientDeviceRegistrator {
public:
    explicit ClientDeviceRegistrator(std::shared_ptr<IDeviceRegistrator> deviceRegistrator)
        : deviceRegistrator(std::move(deviceRegistrator)) {}
    Fibers::Coroutine Register() override { return deviceRegistrator->CreateOrUpdateDevice(); }

private:
    std::shared_ptr<IDeviceRegistrator> deviceRegistrator;
};

// ---- signing and targeting ------------------------------------------------------------------

class DeviceAuthenticationProvider final : public VantrelCloud::AuthenticationProviding::IAuthenticationProvider {
public:
    DeviceAuthenticationProvider(std::shared_ptr<IDeviceCache> deviceCache, std::shared_ptr<IDeviceInfoBuilder> infoBuilder)
        : deviceCache(std::move(deviceCache)), infoBuilder(std::move(infoBuilder)) {}
    AuthenticationMode GetAuthorizationMode() override { return AuthenticationMode::Device; }
    bool IsAvailable() override { return deviceCache->HasValidDevice(); }
    std::string GetSecretPart() override { return infoBuilder->GetDeviceUid(); }

private:
    std::shared_ptr<IDeviceCache> deviceCache;
    std::shared_ptr<IDeviceInfoBuilder> infoBuilder;
};

class DeviceRegistrationAuthenticationProvider final : public VantrelCloud::AuthenticationProviding::IAuthenticationProvider {
public:
    explicit DeviceRegistrationAuthenticationProvider(std::shared_ptr<IDeviceInfoBuilder> infoBuilder)
        : infoBuilder(std::move(infoBuilder)) {}
    AuthenticationMode GetAuthorizationMode() override { return AuthenticationMode::DeviceRegistration; }
    bool IsAvailable() override { return true; }
    std::string GetSecretPart() override { return infoBuilder->GetDeviceUid(); }

private:
    std::shared_ptr<IDeviceInfoBuilder> infoBuilder;
};

class DeviceTargetingParametersProvider final : public VantrelCloud::TargetingParameters::ITargetingParametersProvider {
public:
    explicit DeviceTargetingParametersProvider(std::shared_ptr<IDeviceCache> deviceCache)
        : deviceCache(std::move(deviceCache)) {}
    // {"countryCode": ...} while a device is registered; empty otherwise.
    JSON::HashtablePtr GetAdditionalTargetingParameters() override;

private:
    std::shared_ptr<IDeviceCache> deviceCache;
};

// ---- analytics of the first registration ----------------------------------------------------

class CreateOrUpdateRequestEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeviceSynchronization.CreateOrUpdateRequestEvent";
    static void Describe(core::reflection::Registry& registry);
    static constexpr VantrelModules::Analytics::VantrelAnalytics::EventAttribute kEvent{"createOrUpdateRequest", true};
    static constexpr std::string_view kCategory = "DeviceSynchronization";
    VantrelModules::Analytics::VantrelAnalytics::OptionalParam<std::string> Url;
    VantrelModules::Analytics::VantrelAnalytics::OptionalParam<std::string> Body;
    VantrelModules::Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

class CreateOrUpdateResponseEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DeviceSynchronization.CreateOrUpdateResponseEvent";
    static void Describe(core::reflection::Registry& registry);
    static constexpr VantrelModules::Analytics::VantrelAnalytics::EventAttribute kEvent{"createOrUpdateResponse", true};
    static constexpr std::string_view kCategory = "DeviceSynchronization";
    VantrelModules::Analytics::VantrelAnalytics::OptionalParam<std::string> ResponseHeaders;
    VantrelModules::Analytics::VantrelAnalytics::OptionalParam<std::string> Url;
    VantrelModules::Analytics::VantrelAnalytics::OptionalParam<std::string> Error;
    VantrelModules::Analytics::VantrelAnalytics::OptionalParam<int> ReturnCode;
    VantrelModules::Analytics::VantrelAnalytics::OptionalParam<std::string> ResponseBody;
    VantrelModules::Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

// Logs the registration request and its answer while the install has no install id. Bodies go out
// with every "authSecret" masked, as the request core's own log does.
class CloudRequestsObserver final {
public:
    static constexpr const char* CreateOrUpdatePattern = "devices/*/create-or-update";
    CloudRequestsObserver(std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner> requestRunner,
                          std::shared_ptr<InstallIdentification::IInstallId> installId,
                          std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);

private:
    void OnRequestStarted(const VantrelCloud::RequestManagement::RequestInfo& info);
    void OnHeadersReceived(const VantrelCloud::RequestManagement::ResponseInfo& info);

    std::shared_ptr<InstallIdentification::IInstallId> installId;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    bool didHaveInstallIdOnRequest = true;
    engine::Subscription startedSubscription;
    engine::Subscription headersSubscription;
};

}  // namespace VantrelModules::DeviceSynchronization

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::DeviceSynchronization::PersistedState> {
    static std::string Encode(const VantrelModules::DeviceSynchronization::PersistedState& data);
    static std::optional<VantrelModules::DeviceSynchronization::PersistedState> Decode(const std::string& text);
};
