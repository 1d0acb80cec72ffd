#include "services/sync/cloud/device/DeviceRegistration.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/device/Application.h"
#include "engine/device/SystemLanguage.h"
#include "engine/encoding/Hashes.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/json/OptionalText.h"
#include "services/web/request/envelope/EndpointWildcardMatcher.h"

namespace VantrelModules::DeviceSynchronization {

using runtime::util::DateTime;
using runtime::util::TimeSpan;

PersistedStateHandler::PersistedStateHandler(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedState>> localStorageObject)
    : localStorageObject(std::move(localStorageObject)), state(this->localStorageObject->Load()) {}

void PersistedStateHandler::SetCachedDevice(std::optional<CloudDevice> device) {
    state.CloudDevice = std::move(device);
    localStorageObject->Save(state);
}

void PersistedStateHandler::SetDeviceHash(std::optional<std::string> hash) {
    state.DeviceHash = std::move(hash);
    localStorageObject->Save(state);
}

void PersistedStateHandler::SetRefreshedAt(DateTime refreshedAt) {
    state.RefreshedAt = refreshedAt;
    localStorageObject->Save(state);
}

void PersistedStateHandler::ResetDevice() {
    SetCachedDevice(std::nullopt);
    SetDeviceHash(std::nullopt);
}

std::shared_ptr<Api::LocalDeviceInfoDTO> DeviceInfoBuilder::BuildDeviceInfo() {
    auto info = std::make_shared<Api::LocalDeviceInfoDTO>();
    info->Uid = systemInfo->GetDeviceId();
    info->Type = systemInfo->GetDeviceType();
    info->Store = systemInfo->GetStore();
    info->SystemLanguage = std::string(engine::SystemLanguageName(engine::Application::systemLanguage()));
    const std::optional<CloudDevice>& cached = stateHandler->GetCachedDevice();
    info->PushEnabled = cached ? cached->PushEnabled : true;
    info->GameThriveId = pushNotification->GetPlayerId();
    return info;
}

std::string DeviceInfoHashBuilder::HashedText(const Api::LocalDeviceInfoDTO& info) {
    std::string text;
    for (const Api::Text* part : {&info.Uid, &info.Type, &info.Store, &info.SystemLanguage}) text += part->value_or("");
    text += info.PushEnabled ? "True" : "False";
    text += info.GameThriveId.value_or("");
    text += std::to_string(VERSION);
    return text;
}

std::string DeviceInfoHashBuilder::BuildHash(const Api::LocalDeviceInfoDTO& info) {
    return engine::Hashes::Sha1Hex(HashedText(info));
}

bool DeviceRefreshTimer::ShouldRefresh() {
    return dateTime->UtcNow() - stateHandler->GetRefreshedAt() >= TimeSpan::FromDays(ExpirationPeriodDays);
}

void DeviceRefreshTimer::UpdateRefreshTime() { stateHandler->SetRefreshedAt(dateTime->UtcNow()); }

DeviceRegistrator::DeviceRegistrator(std::shared_ptr<Api::IRequestFactory> requestFactory,
                                     std::shared_ptr<IPersistedStateHandler> stateHandler,
                                     std::shared_ptr<IDeviceInfoHashBuilder> hashBuilder,
                                     std::shared_ptr<IDeviceInfoBuilder> infoBuilder,
                                     std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
                                     std::shared_ptr<IDeviceRefreshTimer> refreshTimer,
                                     std::shared_ptr<InstallIdentification::IInstallId> installId)
    : requestFactory(std::move(requestFactory)), stateHandler(std::move(stateHandler)), hashBuilder(std::move(hashBuilder)),
      infoBuilder(std::move(infoBuilder)), cloudSynchronizer(std::move(cloudSynchronizer)),
      refreshTimer(std::move(refreshTimer)), installId(std::move(installId)) {}

void DeviceRegistrator::Describe(core::reflection::Registry& registry) { registry.Class<DeviceRegistrator>().Implements<IDeviceRegistrator>(); }

bool DeviceRegistrator::ShouldRunCreateOrUpdateDeviceRequest() {
    if (!installId->IsSet()) return true;
    if (refreshTimer->ShouldRefresh()) return true;
    if (!stateHandler->GetCachedDevice()) return true;
    return hashBuilder->BuildHash(*infoBuilder->BuildDeviceInfo()) != stateHandler->GetDeviceHash();
}

Fibers::Coroutine DeviceRegistrator::Synchronize(Fibers::EnumeratorResult<std::shared_ptr<SynchronizationResult>> result) {
    if (!ShouldRunCreateOrUpdateDeviceRequest()) co_return;
    std::shared_ptr<Api::LocalDeviceInfoDTO> info = infoBuilder->BuildDeviceInfo();
    auto parameters = std::make_shared<Api::CreateOrUpdateDeviceParameters>();
    parameters->Device = info;
    const std::string hash = hashBuilder->BuildHash(*info);
    Api::CloudRequestFor<Api::CreateOrUpdateDeviceResult> request =
        requestFactory->CreateCreateOrUpdateDeviceRequest(parameters, VantrelCloud::RequestManagement::RequestPriority::Default);
    co_yield request->Execute();
    auto response = request->GetResponse();
    if (!response || !response->WasSuccessful() || !response->GetResult() || !*response->GetResult()) co_return;
    // A successful answer without a device registers nothing: keeping it would make device requests
    // available with no device behind them.
    if (!(*response->GetResult())->Device) co_return;
    result.Set(std::make_shared<SynchronizationResult>(SynchronizationResult{*response->GetResult(), hash}));
}

void DeviceRegistrator::OnNewData(std::shared_ptr<SynchronizationResult> data) {
    if (!data || !data->DeviceData || !data->DeviceData->Device) return;
    const Api::CloudDeviceDTO& device = *data->DeviceData->Device;
    stateHandler->SetCachedDevice(CloudDevice{device.Id, device.PushEnabled, device.CountryCode});
    stateHandler->SetDeviceHash(data->DeviceHash);
    refreshTimer->UpdateRefreshTime();
}

Fibers::Coroutine DeviceRegistrator::CreateOrUpdateDevice() {
    Fibers::EnumeratorResult<std::shared_ptr<SynchronizationResult>> result;
    co_yield Synchronize(result);
    if (result.value()) OnNewData(result.value());
}

JSON::HashtablePtr DeviceTargetingParametersProvider::GetAdditionalTargetingParameters() {
    auto table = JSON::Hashtable::Make();
    const std::optional<CloudDevice>& device = deviceCache->GetDevice();
    if (device) table->set("countryCode", device->CountryCode ? JSON::JsonValue(*device->CountryCode) : JSON::JsonValue());
    return table;
}

// The analytics know an event by its registration: without it the first registration's event
// cannot be logged.
void CreateOrUpdateRequestEvent::Describe(core::reflection::Registry& registry) {
    registry.Class<CreateOrUpdateRequestEvent>()
        .Base<VantrelModules::Analytics::BasicEvent>()
        .Attribute(kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
}

void CreateOrUpdateResponseEvent::Describe(core::reflection::Registry& registry) {
    registry.Class<CreateOrUpdateResponseEvent>()
        .Base<VantrelModules::Analytics::BasicEvent>()
        .Attribute(kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
}

std::vector<VantrelModules::Analytics::EventParam> CreateOrUpdateRequestEvent::Params() const {
    std::vector<VantrelModules::Analytics::EventParam> params;
    Add(params, "Url", Url);
    Add(params, "Body", Body);
    return params;
}

std::vector<VantrelModules::Analytics::EventParam> CreateOrUpdateResponseEvent::Params() const {
    std::vector<VantrelModules::Analytics::EventParam> params;
    Add(params, "ResponseHeaders", ResponseHeaders);
    Add(params, "Url", Url);
    Add(params, "Error", Error);
    Add(params, "ReturnCode", ReturnCode);
    Add(params, "ResponseBody", ResponseBody);
    return params;
}

CloudRequestsObserver::CloudRequestsObserver(std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner> requestRunner,
                                             std::shared_ptr<InstallIdentification::IInstallId> installId,
                                             std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : installId(std::move(installId)), analytics(std::move(analytics)) {
    startedSubscription = requestRunner->OnRequestStarted().Subscribe(
        [this](const VantrelCloud::RequestManagement::RequestInfo& info) { OnRequestStarted(info); });
    headersSubscription = requestRunner->OnHeadersReceived().Subscribe(
        [this](const VantrelCloud::RequestManagement::ResponseInfo& info) { OnHeadersReceived(info); });
}

void CloudRequestsObserver::OnRequestStarted(const VantrelCloud::RequestManagement::RequestInfo& info) {
    didHaveInstallIdOnRequest = installId->IsSet();
    if (didHaveInstallIdOnRequest) return;
    if (!VantrelCloud::RequestManagement::EndpointWildcardMatcher::IsMatch(info.Url(), CreateOrUpdatePattern)) return;
    CreateOrUpdateRequestEvent event;
    event.Url = info.Url();
    if (info.Body()) {
        event.Body = VantrelCloud::RequestManagement::MaskSecrets(JSON::MiniJSON::jsonEncode(JSON::JsonValue(info.Body())));
    }
    analytics->LogEvent(event);
}

void CloudRequestsObserver::OnHeadersReceived(const VantrelCloud::RequestManagement::ResponseInfo& info) {
    if (didHaveInstallIdOnRequest) return;
    if (!VantrelCloud::RequestManagement::EndpointWildcardMatcher::IsMatch(info.Url(), CreateOrUpdatePattern)) return;
    CreateOrUpdateResponseEvent event;
    if (JSON::HashtablePtr headers = info.ResponseHeaders()) {
        event.ResponseHeaders = JSON::MiniJSON::jsonEncode(JSON::JsonValue(headers));
    }
    event.Url = info.Url();
    event.Error = info.Error();
    event.ReturnCode = static_cast<int>(info.ReturnCode());
    event.ResponseBody = VantrelCloud::RequestManagement::MaskSecrets(info.ResponseBody());
    analytics->LogEvent(event);
}

}  // namespace VantrelModules::DeviceSynchronization

using VantrelModules::DeviceSynchronization::CloudDevice;
using VantrelModules::DeviceSynchronization::PersistedState;

namespace {
const char* kRoundTrip = "o";

}  // namespace

std::string VantrelModules::VantrelPrefs::JsonObjectCodec<PersistedState>::Encode(const PersistedState& data) {
    auto table = JSON::Hashtable::Make();
    if (data.CloudDevice) {
        auto device = JSON::Hashtable::Make();
        if (data.CloudDevice->CloudId) device->set("_id", *data.CloudDevice->CloudId);
        device->set("pushEnabled", data.CloudDevice->PushEnabled);
        if (data.CloudDevice->CountryCode) device->set("countryCode", *data.CloudDevice->CountryCode);
        table->set("cloudDevice", device);
    } else {
        table->set("cloudDevice", JSON::JsonValue());
    }
    if (data.DeviceHash) table->set("deviceHash", *data.DeviceHash);
    table->set("refreshedAt", data.RefreshedAt.ToString(kRoundTrip));
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

std::optional<PersistedState> VantrelModules::VantrelPrefs::JsonObjectCodec<PersistedState>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    PersistedState state;
    if (const JSON::HashtablePtr device = table->getHashtable("cloudDevice")) {
        CloudDevice cached;
        cached.CloudId = JSON::OptionalText(*device, "_id");
        cached.PushEnabled = device->getBool("pushEnabled");
        cached.CountryCode = JSON::OptionalText(*device, "countryCode");
        state.CloudDevice = cached;
    }
    state.DeviceHash = JSON::OptionalText(*table, "deviceHash");
    // An unreadable time counts as never refreshed: the next check sends, which is safe.
    if (std::optional<std::string> at = JSON::OptionalText(*table, "refreshedAt")) {
        if (auto parsedAt = runtime::util::DateTime::TryParseExact(*at, kRoundTrip)) state.RefreshedAt = *parsedAt;
    }
    return state;
}
