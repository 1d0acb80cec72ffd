#include "services/analytics/module/VantrelAnalyticsModule.h"
#include "engine/math/EntropySeed.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "engine/encoding/Encoding.h"
#include "runtime/config/identity/InstallId.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/counts/EventCountLogger.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/device/info/SystemInfo.h"
#include "services/diagnostics/crash/CrashRepository.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <random>
#include <stdexcept>

namespace VantrelModules::Analytics::Module {

namespace {

constexpr const char* kWhere = "  at VantrelModules::Analytics::Module::VantrelAnalytics";

void PlatformLog(const std::string& line) { engine::Debug::Write(engine::LogType::Log, line, kWhere); }
void PlatformWarning(const std::string& line) { engine::Debug::Write(engine::LogType::Warning, line, kWhere); }

// Written in the invariant form; read back with any "," taken as the decimal point. Anything
// else reads as 0, which means "no last-active time".
std::string FormatTimestamp(double seconds) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, seconds);
    return std::string(text, result.ptr);
}

double ParseTimestamp(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value == value)) return 0;
    return value;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

template <class T>
void Require(const T& pointer, const char* what) {
    if (!pointer) throw std::invalid_argument(std::string("VantrelAnalytics needs ") + what);
}

}  // namespace

std::string VantrelAnalytics::NewSessionId() {
    thread_local std::mt19937_64 random{engine::EntropySeed()};
    return engine::NewUuidV4([] { return static_cast<std::uint8_t>(random() & 0xff); });
}

void VantrelAnalytics::MigrateLegacyNames() {
    const std::string production(productionEnvironmentName), staging(stagingEnvironmentName);
    const std::pair<std::string, std::string> pairs[] = {
        {"VantrelAnalyticsEvents", AnalyticsPrefs::EventsPrefix + production},
        {"VantrelAnalyticsUploadingEvents", AnalyticsPrefs::UploadingEventsPrefix + production},
        {"VantrelAnalyticsEventsStaging", AnalyticsPrefs::EventsPrefix + staging},
        {"VantrelAnalyticsUploadingEventsStaging", AnalyticsPrefs::UploadingEventsPrefix + staging},
    };
    for (const auto& [oldName, newName] : pairs) {
        if (!VantrelPrefStore::HasKey(oldName)) continue;
        PlatformLog("VantrelAnalytics/Migrate - moving '" + oldName + "' to '" + newName + "'");
        const std::string text = VantrelPrefStore::GetSignedString(oldName, "");
        VantrelPrefStore::SetSignedString(newName, text);
        VantrelPrefStore::DeleteKey(oldName);
    }
}

VantrelAnalytics::VantrelAnalytics(VantrelAnalyticsModule::ApplicationData applicationData, std::string userId_,
                                   VantrelAnalyticsConfiguration config, std::shared_ptr<CrashReporting::ICrashReporter> crashReporter_,
                                   std::shared_ptr<const IEventDefinitions> eventDefinitions_,
                                   std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo_,
                                   std::shared_ptr<InstallIdentification::IInstallId> installId_, Ports ports_)
    : appId(std::move(applicationData.AppId)),
      versionName(std::move(applicationData.VersionName)),
      versionCode(applicationData.VersionCode),
      userId(std::move(userId_)),
      crashReporter(std::move(crashReporter_)),
      eventDefinitions(std::move(eventDefinitions_)),
      systemInfo(std::move(systemInfo_)),
      installId(std::move(installId_)),
      ports(std::move(ports_)) {
    Require(crashReporter, "a crash reporter");
    Require(eventDefinitions, "event definitions");
    Require(systemInfo, "system information");
    Require(installId, "an install id");
    Require(ports.production, "a production uploader");
    Require(ports.unregisteredDevice, "an unregistered-device uploader");
    Require(ports.unregisteredDeviceSession, "an unregistered-device session");
    if (!ports.clock) ports.clock = std::make_shared<RuntimeTools::VantrelDateTime>();
    if (!ports.newSessionId) ports.newSessionId = &VantrelAnalytics::NewSessionId;
    if (!ports.deviceFacts) ports.deviceFacts = &Events::ClientDeviceFacts::FromEngine;
    BuildCountLoggers();
    Require(ports.productionCounts, "a production count logger or its count requests");

    MigrateLegacyNames();

    // Uploads of what waited for the install id; started, not stepped, inside Set. Texts the
    // unregistered-device path still holds go out too: nothing else would start a run for them
    // once the id is set.
    installIdSet = installId->ValueSet().Subscribe([this] {
        auto& pool = ports.fiberPool ? *ports.fiberPool : Fibers::FiberCtrl::Pool();
        pool.Run(logger->UploadEvents(), false);
        pool.Run(ports.unregisteredDevice->UploadEvents(), false);
    });

    const std::string storedLastUserId = VantrelPrefStore::GetString(AnalyticsPrefs::LastUserId, "");
    if (storedLastUserId != userId && !VantrelPrefStore::GetBool(AnalyticsPrefs::IsFirstSession, true)) {
        PlatformLog("VantrelAnalytics - user id changed from '" + storedLastUserId + "' to '" + userId + "'");
        VantrelPrefStore::SetBool(AnalyticsPrefs::IsFirstSession, true);
    }
    const std::string previousUserId = storedLastUserId;
    VantrelPrefStore::SetString(AnalyticsPrefs::LastUserId, userId);

    sendToStagingModulo = config.SendToStagingModulo;
    PlatformLog("VantrelAnalytics/ConfigurationUpdated - config.SendToStagingModulo=" + std::to_string(sendToStagingModulo));

    sessionId = ports.newSessionId();
    AnalyticsEventLogger::Setup setup;
    setup.definitions = eventDefinitions;
    setup.productionUploader = ports.production;
    setup.stagingUploader = ports.staging;
    setup.unregisteredDeviceUploader = ports.unregisteredDevice;
    setup.productionCountLogger = ports.productionCounts;
    setup.stagingCountLogger = ports.stagingCounts;
    setup.unregisteredDeviceSession = ports.unregisteredDeviceSession;
    setup.installId = installId;
    setup.clock = ports.clock;
    setup.userId = userId;
    setup.sessionId = sessionId;
    setup.platform = Upper(systemInfo->GetDeviceType());
    setup.versionName = versionName;
    setup.versionCode = versionCode;
    setup.sendToStagingModulo = sendToStagingModulo;
    setup.fiberPool = ports.fiberPool;
    logger = std::make_unique<AnalyticsEventLogger>(std::move(setup));

    MigrateLegacyNames();
    MigrateLegacyEvents();

    // The bridge drops a resume it was told to ignore before raising this.
    resumed = DeviceUtils::ActivityManager::onResumeEvent().Subscribe([this] { ApplicationWillEnterForeground(); });

    LogDefaultEvents(true, previousUserId);

    engine::GameObject* object = engine::GameObject::Create(VantrelAnalyticsLifecycle::ObjectName);
    object->AddComponent<VantrelAnalyticsLifecycle>();
    engine::Object::DontDestroyOnLoad(object);
    lifecycle = object;
}

VantrelAnalytics::~VantrelAnalytics() {
    engine::Engine* running = engine::Engine::TryCurrent();
    if (engine::GameObject* object = lifecycle.Get(); object && running && !running->tearingDown()) engine::Object::DestroyImmediate(object);
}

std::shared_ptr<VantrelAnalytics> VantrelAnalytics::CreateInstance(VantrelAnalyticsModule::ApplicationData applicationData, std::string userId,
                                                                   VantrelAnalyticsConfiguration config,
                                                                   std::shared_ptr<CrashReporting::ICrashReporter> crashReporter,
                                                                   std::shared_ptr<const IEventDefinitions> eventDefinitions,
                                                                   std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                                                   std::shared_ptr<InstallIdentification::IInstallId> installId, Ports ports) {
    return std::make_shared<VantrelAnalytics>(std::move(applicationData), std::move(userId), config, std::move(crashReporter),
                                              std::move(eventDefinitions), std::move(systemInfo), std::move(installId), std::move(ports));
}

void VantrelAnalytics::VantrelAnalyticsLifecycle::OnApplicationPause(bool paused) {
    if (VantrelAnalytics* module = VantrelAnalytics::Instance()) module->HandlePause(paused);
}

void VantrelAnalyticsConfiguration::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<VantrelAnalyticsConfiguration>(registry, std::string(SectionName))
        .Property("SendToStagingModulo", &VantrelAnalyticsConfiguration::SendToStagingModulo, JsonSerializable("SendToStagingModulo"));
}

void VantrelAnalytics::Describe(core::reflection::Registry& registry) {
    runtime::util::SingleInstance<VantrelAnalytics>::Register(registry, "VantrelModules.Analytics.Module.SingleInstance<VantrelAnalytics>");
    registry.Class<VantrelAnalytics>().Base<runtime::util::SingleInstance<VantrelAnalytics>>().Implements<IAnalytics>();
}

void VantrelAnalytics::BuildCountLoggers() {
    auto build = [this](std::string_view environment, std::shared_ptr<EventVerification::IRequestFactory> requests) {
        EventVerification::EventVerificationSetup setup;
        setup.requestFactory = std::move(requests);
        setup.countStorageKey = "CountsStore" + std::string(environment);
        setup.packageStorageKey = "PackagesStore" + std::string(environment);
        setup.userId = userId;
        setup.deviceType = systemInfo->GetDeviceType();
        setup.version = {versionName, versionCode};
        setup.installId = installId;
        setup.clock = ports.clock;
        return EventVerification::EventVerificationSystemBuilder::Build(std::move(setup));
    };
    if (!ports.productionCounts && ports.productionCountRequests) ports.productionCounts = build(productionEnvironmentName, ports.productionCountRequests);
    if (!ports.stagingCounts && ports.stagingCountRequests) ports.stagingCounts = build(stagingEnvironmentName, ports.stagingCountRequests);
}

void VantrelAnalytics::StoreLastActive(double now) { VantrelPrefStore::SetString(AnalyticsPrefs::LastActiveTimestamp, FormatTimestamp(now)); }

void VantrelAnalytics::LogEvent(AnalyticsEvent& eventObject, double overrideEventTimestamp, std::optional<std::string> overrideSessionId) {
    StoreLastActive(logger->NowUnixSeconds());
    logger->LogEvent(eventObject, overrideEventTimestamp, std::move(overrideSessionId));
}

void VantrelAnalytics::LogDefaultEvents(bool coldBooted, const std::optional<std::string>& lastUserId) {
    if (!installId->IsSet()) {
        LogEvent(Events::GameStartedUnregisteredDevice(userId, ports.unregisteredDeviceSession->LastSession()));
        ports.unregisteredDeviceSession->StartNew(sessionId, logger->NowUnixSeconds());
    }
    const double lastActive = ParseTimestamp(VantrelPrefStore::GetString(AnalyticsPrefs::LastActiveTimestamp, "0"));
    const std::string lastSessionId = VantrelPrefStore::GetString(AnalyticsPrefs::LastSessionId, "");
    if (lastActive > 0 && !lastSessionId.empty()) LogEvent(Events::GameEndedEvent(), lastActive, lastSessionId);
    if (crashReporter->DidCrashInLastSession()) LogEvent(Events::GameCrashedLastSessionEvent(lastSessionId));

    const bool isFirstSession = VantrelPrefStore::GetBool(AnalyticsPrefs::IsFirstSession, true);
    if (isFirstSession) {
        LogEvent(Events::NewPlayerEvent(*systemInfo));
        if (lastUserId && !lastUserId->empty() && *lastUserId != userId) LogEvent(Events::UserIdChangedEvent(*lastUserId));
        VantrelPrefStore::SetBool(AnalyticsPrefs::IsFirstSession, false);
        VantrelPrefStore::Save();
    }
    LogEvent(Events::GameStartedEvent(isFirstSession, coldBooted, *systemInfo));
    LogEvent(Events::ClientDeviceEvent(*systemInfo, ports.deviceFacts()));

    StoreLastActive(logger->NowUnixSeconds());
    VantrelPrefStore::SetString(AnalyticsPrefs::LastSessionId, sessionId);

    auto& pool = ports.fiberPool ? *ports.fiberPool : Fibers::FiberCtrl::Pool();
    pool.Run(logger->UploadEvents(), true);
    // Texts left over from before the install id (a failed run, or the id set meanwhile).
    pool.Run(ports.unregisteredDevice->UploadEvents(), true);
}

void VantrelAnalytics::ApplicationWillEnterForeground() {
    PlatformLog("VantrelAnalytics/ApplicationWillEnterForeground");
    sessionId = ports.newSessionId();
    logger->SetSessionId(sessionId);
    LogDefaultEvents(false, std::nullopt);
}

void VantrelAnalytics::HandlePause(bool pauseStatus) {
    if (pauseStatus) StoreLastActive(logger->NowUnixSeconds());
}

void VantrelAnalytics::MigrateLegacyEvents() {
    StoreLegacyEvents(productionEnvironmentName, ports.production);
    if (ports.staging) StoreLegacyEvents(stagingEnvironmentName, ports.staging);
}

void VantrelAnalytics::StoreLegacyEvents(std::string_view environment, const std::shared_ptr<AbstractEventsUploader>& uploader) {
    const std::string name = AnalyticsPrefs::EventsPrefix + std::string(environment);
    const std::string text = VantrelPrefStore::GetSignedString(name, "");
    if (text.empty()) return;
    const std::optional<JSON::JsonValue> list = JSON::MiniJSON::jsonDecodeStrict(text);
    if (!list || !list->isArrayList()) {
        // Kept stored: a later version may know how to read it, and nothing is lost meanwhile.
        PlatformWarning("VantrelAnalytics/Migrate - '" + name + "' is not a JSON array; left in place");
        return;
    }
    auto& pool = ports.fiberPool ? *ports.fiberPool : Fibers::FiberCtrl::Pool();
    for (const JSON::JsonValue& element : *list->asArrayList()) {
        JSON::HashtablePtr record = element.tryHashtable();
        if (!record) {
            PlatformWarning("VantrelAnalytics/Migrate - a record of '" + name + "' is not an object; skipped");
            continue;
        }
        pool.Run(uploader->DoStoreEvent(std::move(record)), true);
    }
    VantrelPrefStore::DeleteKey(name);
}

}  // namespace VantrelModules::Analytics::Module
