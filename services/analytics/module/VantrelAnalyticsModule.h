// The analytics module composed at start-up: the logging pipeline over both environments' stores,
// the daily count loggers, migration of event lists older versions kept in stored preferences,
// and sessions with their default events at start and at each return to the foreground.
#pragma once

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "runtime/util/tools/Singletons.h"
#include "services/analytics/counts/CountPackages.h"
#include "services/analytics/events/AnalyticsEventLogger.h"
#include "services/analytics/events/AnalyticsModuleEvents.h"
#include "services/analytics/events/EventPorts.h"
#include "services/analytics/events/IAnalytics.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::CrashReporting {
class ICrashReporter;
}
namespace VantrelModules::InstallIdentification {
class IInstallId;
}
namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}
namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}

namespace VantrelModules::VantrelAnalyticsModule {

struct ApplicationData {
    std::string AppId;
    std::string VersionName;
    int VersionCode = 0;
};

}  // namespace VantrelModules::VantrelAnalyticsModule

namespace VantrelModules::Analytics::Module {

// The "AnalyticsConfig" section; a section without the key selects nobody for staging.
struct VantrelAnalyticsConfiguration {
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.Module.VantrelAnalyticsConfiguration";
    static constexpr std::string_view SectionName = "AnalyticsConfig";
    static void Describe(core::reflection::Registry& registry);
    int SendToStagingModulo = 0;
};

// The summary of the sessions of a device without install id.
// Port: filled by services/analytics/upload/UnregisteredDevices.h (UnregisteredDeviceSession); stand-in:
// services/analytics/events/RecordingEventPorts.h (RecordingUnregisteredDeviceSession).
class IUnregisteredDeviceSessionMonitor : public IUnregisteredDeviceSession {
public:
    // The summary of the previous session; none when nothing was stored.
    virtual std::optional<Events::PersistedUnregisteredDeviceSession> LastSession() = 0;
    // Clears the stored summary and starts one for `sessionId` at `startTime` (Unix seconds).
    virtual void StartNew(const std::string& sessionId, double startTime) = 0;
};

// Names of the module's stored preferences.
struct AnalyticsPrefs {
    static constexpr const char* LastUserId = "VantrelAnalyticsLastUserId";
    static constexpr const char* IsFirstSession = "VantrelAnalyticsIsFirstSession";
    static constexpr const char* LastActiveTimestamp = "VantrelAnalyticsLastActiveTimestamp";
    static constexpr const char* LastSessionId = "VantrelAnalyticsLastSessionId";
    static constexpr const char* EventsPrefix = "VantrelAnalyticsEvents_";
    static constexpr const char* UploadingEventsPrefix = "VantrelAnalyticsUploadingEvents_";
};

// One per run: a second construction while the first lives throws
// runtime::util::SingleInstanceAlreadyInitialized. Its persistent scene object forwards the app's
// pause to it.
class VantrelAnalytics final : public IAnalytics, public runtime::util::SingleInstance<VantrelAnalytics> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.Module.VantrelAnalytics";
    static void Describe(core::reflection::Registry& registry);
    static constexpr std::string_view productionEnvironmentName = "production";
    static constexpr std::string_view stagingEnvironmentName = "staging";

    // What the module is built over; stores, uploaders and count loggers of both environments.
    struct Ports {
        std::shared_ptr<AbstractEventsUploader> production;
        std::shared_ptr<AbstractEventsUploader> staging;
        std::shared_ptr<AbstractEventsUploader> unregisteredDevice;
        std::shared_ptr<IUnregisteredDeviceSessionMonitor> unregisteredDeviceSession;
        // The count loggers; when none, each is built over its environment's stored count and
        // package tables ("ECVS_CountsStore…", "ECVS_PackagesStore…") and the request factory below.
        std::shared_ptr<IEventCountLogger> productionCounts;
        std::shared_ptr<IEventCountLogger> stagingCounts;
        std::shared_ptr<EventVerification::IRequestFactory> productionCountRequests;
        std::shared_ptr<EventVerification::IRequestFactory> stagingCountRequests;
        std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock;
        // Session ids; none draws random lower-case GUIDs.
        std::function<std::string()> newSessionId;
        // The facts "clientDevice" reports; none reads the engine.
        std::function<Events::ClientDeviceFacts()> deviceFacts;
        // The pool of the store and upload coroutines; the fiber controller's when none. It outlives the module.
        Fibers::FiberCtrl::FiberPool* fiberPool = nullptr;
    };

    // Migrates, opens the first session and logs its default events. Throws std::invalid_argument
    // for a missing port.
    VantrelAnalytics(VantrelAnalyticsModule::ApplicationData applicationData, std::string userId, VantrelAnalyticsConfiguration config,
                     std::shared_ptr<CrashReporting::ICrashReporter> crashReporter, std::shared_ptr<const IEventDefinitions> eventDefinitions,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                     std::shared_ptr<InstallIdentification::IInstallId> installId, Ports ports);
    // Destroys the lifecycle object too (tests and the start-up reset end a run's module).
    ~VantrelAnalytics() override;
    VantrelAnalytics(const VantrelAnalytics&) = delete;
    VantrelAnalytics& operator=(const VantrelAnalytics&) = delete;

    // The constructor by shared pointer, as composition holds it.
    static std::shared_ptr<VantrelAnalytics> CreateInstance(VantrelAnalyticsModule::ApplicationData applicationData, std::string userId,
                                                            VantrelAnalyticsConfiguration config,
                                                            std::shared_ptr<CrashReporting::ICrashReporter> crashReporter,
                                                            std::shared_ptr<const IEventDefinitions> eventDefinitions,
                                                            std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                                            std::shared_ptr<InstallIdentification::IInstallId> installId, Ports ports);
    // The module of this run, registered as its construction begins (its lifecycle object is made
    // last); none after its destruction.
    static VantrelAnalytics* Instance() { return instance(); }

    // On the persistent object "VantrelAnalyticsLifecycle": hands the app's pause and resume to
    // the living module (a resume's new session comes from the activity's resume event).
    class VantrelAnalyticsLifecycle final : public engine::Behaviour {
    public:
        static constexpr const char* ObjectName = "VantrelAnalyticsLifecycle";
        void OnApplicationPause(bool paused) override;
    };
    // None once something destroyed it.
    engine::GameObject* LifecycleObject() const { return lifecycle.Get(); }

    using IAnalytics::LogEvent;
    // Stores now as the last-active time, then logs.
    void LogEvent(AnalyticsEvent& eventObject, double overrideEventTimestamp = kNoTimestampOverride,
                  std::optional<std::string> overrideSessionId = std::nullopt) override;
    void RegisterDecorator(std::shared_ptr<IEventDecorator> decorator) override { logger->RegisterDecorator(std::move(decorator)); }

    void LogDefaultEvents(bool coldBooted, const std::optional<std::string>& lastUserId);
    const std::string& GetSessionId() const { return sessionId; }
    const std::string& UserId() const { return userId; }
    int SendToStagingModulo() const { return sendToStagingModulo; }
    // A new session with its default events (on the activity's resume, which the bridge may be told to ignore).
    void ApplicationWillEnterForeground();
    // Pausing stores now as the last-active time; resuming does nothing here.
    void HandlePause(bool pauseStatus);

    AnalyticsEventLogger& Logger() { return *logger; }

    // Moves the old names of the stored event lists to the environment names.
    static void MigrateLegacyNames();

    static std::string NewSessionId();

private:
    void BuildCountLoggers();
    void MigrateLegacyEvents();
    void StoreLastActive(double now);
    void StoreLegacyEvents(std::string_view environment, const std::shared_ptr<AbstractEventsUploader>& uploader);

    std::string appId;
    std::string versionName;
    int versionCode = 0;
    std::string userId;
    int sendToStagingModulo = 0;
    std::string sessionId;
    std::shared_ptr<CrashReporting::ICrashReporter> crashReporter;
    std::shared_ptr<const IEventDefinitions> eventDefinitions;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
    Ports ports;
    std::unique_ptr<AnalyticsEventLogger> logger;
    engine::Ref<engine::GameObject> lifecycle;
    // Last: dropped before what their handlers use.
    engine::Subscription installIdSet;
    engine::Subscription resumed;
};

}  // namespace VantrelModules::Analytics::Module
