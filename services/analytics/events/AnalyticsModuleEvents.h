// The analytics module's own events: the session events, "requiredParamMissing" and
// "clientDevice" (with "clientError" in ClientErrorEvent.h). They derive from no event base, so
// no decorator of the game touches them; each constructor assigns the parameters.
#pragma once

#include "engine/device/Application.h"
#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/EventClass.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::Analytics::Events {

using VantrelAnalytics = Analytics::VantrelAnalytics;

inline constexpr std::string_view kModuleCategory = "VantrelAnalytics";

// An event of the module: a fixed name and category.
template <const VantrelAnalytics::EventAttribute& Event>
class ModuleEvent : public AnalyticsEvent {
public:
    VantrelAnalytics::EventAttribute Attribute() const override { return Event; }
    std::string_view Category() const override { return kModuleCategory; }
};

inline constexpr VantrelAnalytics::EventAttribute kGameStarted{"gameStarted", true};
inline constexpr VantrelAnalytics::EventAttribute kGameEnded{"gameEnded", true};
inline constexpr VantrelAnalytics::EventAttribute kGameCrashedLastSession{"gameCrashedLastSession", true};
inline constexpr VantrelAnalytics::EventAttribute kNewPlayer{"newPlayer", true};
inline constexpr VantrelAnalytics::EventAttribute kUserIdChanged{"userIdChanged", true};
inline constexpr VantrelAnalytics::EventAttribute kRequiredParamMissing{"requiredParamMissing", true};
inline constexpr VantrelAnalytics::EventAttribute kGameStartedUnregisteredDevice{"gameStartedUnregisteredDevice", true};
inline constexpr VantrelAnalytics::EventAttribute kClientDevice{"clientDevice", true};

// The first event of every session.
class GameStartedEvent final : public ModuleEvent<kGameStarted> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.Events.GameStartedEvent";
    static void Describe(core::reflection::Registry& registry);
    // The package facts come from the system information, read during the call.
    GameStartedEvent(bool isFirstSession, bool coldBooted, SystemInfoHelperModule::ISystemInfo& systemInfo);
    std::vector<EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<bool> ColdBooted;
    VantrelAnalytics::RequiredParam<bool> IsFirstSession;
    VantrelAnalytics::RequiredParam<std::string> PackageName;
    VantrelAnalytics::RequiredParam<std::string> PackageSignature;
    VantrelAnalytics::RequiredParam<std::string> Store;
};

// The end of the previous session: the last event with its id and time.
class GameEndedEvent final : public ModuleEvent<kGameEnded> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.Events.GameEndedEvent";
    static void Describe(core::reflection::Registry& registry);
    std::vector<EventParam> Params() const override { return {}; }
};

class GameCrashedLastSessionEvent final : public ModuleEvent<kGameCrashedLastSession> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.Events.GameCrashedLastSessionEvent";
    static void Describe(core::reflection::Registry& registry);
    explicit GameCrashedLastSessionEvent(std::optional<std::string> crashedSessionId);
    std::vector<EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> CrashedSessionId;
};

class NewPlayerEvent final : public ModuleEvent<kNewPlayer> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.Events.NewPlayerEvent";
    static void Describe(core::reflection::Registry& registry);
    explicit NewPlayerEvent(SystemInfoHelperModule::ISystemInfo& systemInfo);
    std::vector<EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> Store;
};

class UserIdChangedEvent final : public ModuleEvent<kUserIdChanged> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.Events.UserIdChangedEvent";
    static void Describe(core::reflection::Registry& registry);
    explicit UserIdChangedEvent(std::optional<std::string> lastUserId);
    std::vector<EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> LastUserId;
};

// Logged for each required parameter that an event lacked.
class RequiredParamMissing final : public ModuleEvent<kRequiredParamMissing> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.Events.RequiredParamMissing";
    static void Describe(core::reflection::Registry& registry);
    RequiredParamMissing(std::optional<std::string> eventName, std::optional<std::string> memberName, std::optional<std::string> eventType);
    std::vector<EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> MissingEventName;
    VantrelAnalytics::RequiredParam<std::string> MissingEventType;
    VantrelAnalytics::RequiredParam<std::string> MissingParamName;
};

// The stored summary of the last session of a device without install id.
struct PersistedUnregisteredDeviceSession {
    std::optional<std::string> sessionId;
    double sessionDuration = 0;
    int totalEvents = 0;
};

// Logged at a session start while the device has no install id; it travels only on the
// unregistered-device path. It has no category.
class GameStartedUnregisteredDevice final : public AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.Events.GameStartedUnregisteredDevice";
    static void Describe(core::reflection::Registry& registry);
    GameStartedUnregisteredDevice(std::optional<std::string> deviceId, const std::optional<PersistedUnregisteredDeviceSession>& lastSessionInfo);
    VantrelAnalytics::EventAttribute Attribute() const override { return kGameStartedUnregisteredDevice; }
    std::string_view Category() const override { return {}; }
    std::vector<EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> DeviceId;
    VantrelAnalytics::OptionalParam<double> LastSessionDuration;
    VantrelAnalytics::OptionalParam<std::string> LastSessionId;
    VantrelAnalytics::OptionalParam<int> LastSessionTotalEvents;
};

// The kind of device the game runs on, as the engine tells it.
enum class DeviceKind { Unknown = 0, Console = 1, Handheld = 2, Desktop = 3 };

// What "clientDevice" reads from the engine and the Android plug-in besides the system information.
struct ClientDeviceFacts {
    std::string deviceModel;      // the engine's device-model text
    std::string operatingSystem;  // the engine's operating-system description
    int systemLanguage = static_cast<int>(engine::SystemLanguage::English);
    DeviceKind deviceType = DeviceKind::Handheld;
    // Local time minus UTC in ticks; none when the time zone cannot be read.
    std::optional<std::int64_t> utcOffsetTicks = 0;
    // Bytes; none where the plug-in has no answer.
    std::optional<double> availableExternalStorage, availableInternalStorage, totalExternalStorage, totalInternalStorage;
    int trackingAuthorizationStatus = -1;

    // From the current engine (its application facts and device clock) and the Android plug-in;
    // a storage size below 0 (no plug-in) reads as none. The engine stand-in runs as a handheld
    // whose time zone is known; a test sets the other kinds and an unknown zone here.
    static ClientDeviceFacts FromEngine();
};

struct ClientDeviceEventUtils {
    // "TABLET" or "MOBILE_PHONE" for a handheld, "CONSOLE", "PC", else "UNKNOWN".
    static std::string GetDeviceType(DeviceKind deviceType, bool isTablet);
    // From the engine's operating-system text and device model.
    static std::string GetOperatingSystem(std::string_view operatingSystem, std::string_view deviceModel);
    // Whole hours of the offset, sign first, at least two digits ("+05", "-03", "+00"); none when unknown.
    static std::optional<std::string> GetTimezoneOffset(std::optional<std::int64_t> utcOffsetTicks);
    // The two-letter code of the engine's system-language number; "en" past 40 or below 0.
    static std::string GetDeviceLanguageCode(int systemLanguage);
    // "NotSupported", "NotDetermined", "Restricted", "Denied", "Authorized"; none for another value.
    static std::optional<std::string> GetTrackingAuthorizationStatusName(int status);
};

// Describes the device at every session start.
class ClientDeviceEvent final : public ModuleEvent<kClientDevice> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.Events.ClientDeviceEvent";
    static void Describe(core::reflection::Registry& registry);
    // Reads both during the call.
    ClientDeviceEvent(SystemInfoHelperModule::ISystemInfo& systemInfo, const ClientDeviceFacts& facts);
    std::vector<EventParam> Params() const override;

    VantrelAnalytics::OptionalParam<bool> AdTrackingEnabled;
    VantrelAnalytics::OptionalParam<double> AvailableExternalStorage;
    VantrelAnalytics::OptionalParam<double> AvailableInternalStorage;
    VantrelAnalytics::RequiredParam<std::string> Device;
    VantrelAnalytics::RequiredParam<std::string> DeviceLanguageCode;
    VantrelAnalytics::RequiredParam<std::string> DeviceModel;
    VantrelAnalytics::RequiredParam<std::string> DeviceName;
    VantrelAnalytics::RequiredParam<std::string> DeviceType;
    VantrelAnalytics::RequiredParam<std::string> Manufacturer;
    VantrelAnalytics::RequiredParam<std::string> Model;
    VantrelAnalytics::RequiredParam<std::string> OperatingSystem;
    VantrelAnalytics::RequiredParam<std::string> OperatingSystemEngine;
    VantrelAnalytics::RequiredParam<std::string> OperatingSystemVersion;
    VantrelAnalytics::RequiredParam<std::string> Store;
    VantrelAnalytics::RequiredParam<std::string> TimezoneOffset;
    VantrelAnalytics::OptionalParam<double> TotalExternalStorage;
    VantrelAnalytics::OptionalParam<double> TotalInternalStorage;
    VantrelAnalytics::RequiredParam<std::string> TrackingAuthorizationStatus;
    VantrelAnalytics::OptionalParam<std::string> TypeAllocationCode;
};

// Registers the eight classes above in this order.
void DescribeAnalyticsModuleEvents(core::reflection::Registry& registry);

}  // namespace VantrelModules::Analytics::Events
