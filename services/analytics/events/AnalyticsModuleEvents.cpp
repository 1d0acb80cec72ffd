/*
 * Builds the analytics module's own events from device, store and session facts and registers
 * their classes for reflection. An event with parameters has one member table, a tuple of names
 * and member pointers, which both its Params and its Describe read, so the values listed and the
 * parameters registered come from the same source. For the device event,
 * ClientDeviceFacts::FromEngine first gathers raw engine readings, and the event's constructor
 * then turns them into report texts through ClientDeviceEventUtils. Facts that could not be read
 * stay unassigned instead of being given a made-up value.
 */
#include "services/analytics/events/AnalyticsModuleEvents.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/device/bridges/ActivityAndroid.h"
#include "services/device/info/SystemInfo.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace VantrelModules::Analytics::Events {

namespace {

using core::reflection::Registry;
using VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute;

// Without a value the parameter is left unassigned, which the logger treats as missing, unlike an
// assigned empty text. For optional strings this overload is more specialised than the next one
// and wins; it takes its argument by value so that the text can be moved on.
template <class P>
void AssignOptional(P& param, std::optional<std::string> value) {
    if (value) param = P(std::move(*value));
}

// The same rule for values that are cheap to copy, such as the storage sizes.
template <class P, class T>
void AssignOptional(P& param, const std::optional<T>& value) {
    if (value) param = P(*value);
}

// Lets the operating system checks below search in one case. It works byte by byte, and the cast
// keeps negative char values away from toupper, where they would be undefined.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A negative size counts as not known and gives none, while 0 is kept as a real size. Bytes are
// carried as double because an int parameter would overflow from 2 GiB on; a double holds whole
// numbers exactly up to 2^53.
std::optional<double> StorageSize(std::int64_t bytes) {
    if (bytes < 0) return std::nullopt;
    return static_cast<double>(bytes);
}

// Indexed by the engine's language number, so the position is the meaning: 10 is "en" and 22 is
// "ja". Inserting or removing an entry shifts the languages after it. "zh" stands at both 6 and 40
// on purpose of the numbering, so the duplicate must stay.
constexpr std::array<std::string_view, 41> kLanguageCodes{
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr", "de", "el", "he", "hu", "is", "id",
    "it", "ja", "ko", "lv", "lt", "nn", "pl", "pt", "ro", "ru", "sr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh",
};

// An entry pairs a name with a member pointer, and the compiler does not check that the two belong
// together: swapping the pointers of two members of the same type would still build and report
// values under the wrong names.
auto GameStartedMembers() {
    using E = GameStartedEvent;
    return std::make_tuple(EventParamField("ColdBooted", &E::ColdBooted), EventParamField("IsFirstSession", &E::IsFirstSession),
                           EventParamField("PackageName", &E::PackageName), EventParamField("PackageSignature", &E::PackageSignature),
                           EventParamField("Store", &E::Store));
}
auto GameCrashedMembers() { return std::make_tuple(EventParamField("CrashedSessionId", &GameCrashedLastSessionEvent::CrashedSessionId)); }
auto NewPlayerMembers() { return std::make_tuple(EventParamField("Store", &NewPlayerEvent::Store)); }
auto UserIdChangedMembers() { return std::make_tuple(EventParamField("LastUserId", &UserIdChangedEvent::LastUserId)); }
// The table's order differs from the constructor's, which takes the event name, the member name
// and then the event type.
auto RequiredParamMissingMembers() {
    using E = RequiredParamMissing;
    return std::make_tuple(EventParamField("MissingEventName", &E::MissingEventName), EventParamField("MissingEventType", &E::MissingEventType),
                           EventParamField("MissingParamName", &E::MissingParamName));
}
// The three LastSession members are filled only when data of an earlier session was handed to the
// constructor.
auto UnregisteredMembers() {
    using E = GameStartedUnregisteredDevice;
    return std::make_tuple(EventParamField("DeviceId", &E::DeviceId), EventParamField("LastSessionDuration", &E::LastSessionDuration),
                           EventParamField("LastSessionId", &E::LastSessionId), EventParamField("LastSessionTotalEvents", &E::LastSessionTotalEvents));
}
// Device, DeviceModel, DeviceName and Model are separate parameters with similar names; the
// constructor shows which come from the engine and which from the system info.
auto ClientDeviceMembers() {
    using E = ClientDeviceEvent;
    return std::make_tuple(
        EventParamField("AdTrackingEnabled", &E::AdTrackingEnabled), EventParamField("AvailableExternalStorage", &E::AvailableExternalStorage),
        EventParamField("AvailableInternalStorage", &E::AvailableInternalStorage), EventParamField("Device", &E::Device),
        EventParamField("DeviceLanguageCode", &E::DeviceLanguageCode), EventParamField("DeviceModel", &E::DeviceModel),
        EventParamField("DeviceName", &E::DeviceName), EventParamField("DeviceType", &E::DeviceType),
        EventParamField("Manufacturer", &E::Manufacturer), EventParamField("Model", &E::Model),
        EventParamField("OperatingSystem", &E::OperatingSystem), EventParamField("OperatingSystemEngine", &E::OperatingSystemEngine),
        EventParamField("OperatingSystemVersion", &E::OperatingSystemVersion), EventParamField("Store", &E::Store),
        EventParamField("TimezoneOffset", &E::TimezoneOffset), EventParamField("TotalExternalStorage", &E::TotalExternalStorage),
        EventParamField("TotalInternalStorage", &E::TotalInternalStorage),
        EventParamField("TrackingAuthorizationStatus", &E::TrackingAuthorizationStatus),
        EventParamField("TypeAllocationCode", &E::TypeAllocationCode));
}

// Registers the class directly under AnalyticsEvent, with its event attribute and the module's
// category, and then adds the parameters from the member table. The word template is needed
// because the builder's type depends on E.
template <class E, class Members>
void DescribeWithCategory(Registry& registry, const VantrelAnalytics::EventAttribute& attribute, const Members& members) {
    auto builder = registry.Class<E>().template Base<AnalyticsEvent>().Attribute(attribute).Attribute(EventCategoryAttribute{kModuleCategory});
    DescribeEventParams(builder, members);
}

}  // namespace

// The system info is asked once, here; the event keeps the answers and not the reference, so it
// does not depend on the helper's lifetime afterwards.
GameStartedEvent::GameStartedEvent(bool isFirstSession, bool coldBooted, SystemInfoHelperModule::ISystemInfo& systemInfo)
    : ColdBooted(coldBooted), IsFirstSession(isFirstSession), PackageName(systemInfo.GetPackageName()), PackageSignature(systemInfo.GetSignature()),
      Store(systemInfo.GetStore()) {}
std::vector<EventParam> GameStartedEvent::Params() const { return ListParams(*this, GameStartedMembers()); }
void GameStartedEvent::Describe(Registry& registry) { DescribeWithCategory<GameStartedEvent>(registry, kGameStarted, GameStartedMembers()); }

// An event without parameters passes an empty tuple, so only the class and its attributes are
// registered.
void GameEndedEvent::Describe(Registry& registry) { DescribeWithCategory<GameEndedEvent>(registry, kGameEnded, std::tuple<>()); }

// With no session id the parameter stays unassigned and the record gets no key for it.
GameCrashedLastSessionEvent::GameCrashedLastSessionEvent(std::optional<std::string> crashedSessionId) {
    AssignOptional(CrashedSessionId, std::move(crashedSessionId));
}
std::vector<EventParam> GameCrashedLastSessionEvent::Params() const { return ListParams(*this, GameCrashedMembers()); }
void GameCrashedLastSessionEvent::Describe(Registry& registry) {
    DescribeWithCategory<GameCrashedLastSessionEvent>(registry, kGameCrashedLastSession, GameCrashedMembers());
}

NewPlayerEvent::NewPlayerEvent(SystemInfoHelperModule::ISystemInfo& systemInfo) : Store(systemInfo.GetStore()) {}
std::vector<EventParam> NewPlayerEvent::Params() const { return ListParams(*this, NewPlayerMembers()); }
void NewPlayerEvent::Describe(Registry& registry) { DescribeWithCategory<NewPlayerEvent>(registry, kNewPlayer, NewPlayerMembers()); }

// No previous id leaves LastUserId unassigned, which keeps that case apart from an id that is an
// empty text.
UserIdChangedEvent::UserIdChangedEvent(std::optional<std::string> lastUserId) { AssignOptional(LastUserId, std::move(lastUserId)); }
std::vector<EventParam> UserIdChangedEvent::Params() const { return ListParams(*this, UserIdChangedMembers()); }
void UserIdChangedEvent::Describe(Registry& registry) { DescribeWithCategory<UserIdChangedEvent>(registry, kUserIdChanged, UserIdChangedMembers()); }

// The logger creates this event when a required parameter of another event has no value. It passes
// an empty text, not none, for an unknown event type, so MissingEventType is then assigned and
// empty.
RequiredParamMissing::RequiredParamMissing(std::optional<std::string> eventName, std::optional<std::string> memberName,
                                           std::optional<std::string> eventType) {
    AssignOptional(MissingEventName, std::move(eventName));
    AssignOptional(MissingParamName, std::move(memberName));
    AssignOptional(MissingEventType, std::move(eventType));
}
std::vector<EventParam> RequiredParamMissing::Params() const { return ListParams(*this, RequiredParamMissingMembers()); }
void RequiredParamMissing::Describe(Registry& registry) {
    DescribeWithCategory<RequiredParamMissing>(registry, kRequiredParamMissing, RequiredParamMissingMembers());
}

GameStartedUnregisteredDevice::GameStartedUnregisteredDevice(std::optional<std::string> deviceId,
                                                             const std::optional<PersistedUnregisteredDeviceSession>& lastSessionInfo) {
    AssignOptional(DeviceId, std::move(deviceId));
    // Without an earlier session the three values stay unassigned, so a reader can tell "no last
    // session" from one with a duration or event count of 0.
    if (lastSessionInfo) {
        LastSessionDuration = lastSessionInfo->sessionDuration;
        AssignOptional(LastSessionId, lastSessionInfo->sessionId);
        LastSessionTotalEvents = lastSessionInfo->totalEvents;
    }
}
std::vector<EventParam> GameStartedUnregisteredDevice::Params() const { return ListParams(*this, UnregisteredMembers()); }
// Does not use DescribeWithCategory: this class gets UnregisteredDeviceEventAttribute in place of
// the module category. The logger routes events whose definition has that attribute to the
// unregistered-device uploader, and drops them once the install id is set.
void GameStartedUnregisteredDevice::Describe(Registry& registry) {
    auto builder = registry.Class<GameStartedUnregisteredDevice>()
                       .Base<AnalyticsEvent>()
                       .Attribute(kGameStartedUnregisteredDevice)
                       .Attribute(UnregisteredDeviceEventAttribute{});
    DescribeEventParams(builder, UnregisteredMembers());
}

// Gathers the engine and Android readings in one plain struct, so ClientDeviceEvent itself needs
// no running engine. The device kind and the tracking status are not read here and keep the
// struct's initial values.
ClientDeviceFacts ClientDeviceFacts::FromEngine() {
    using DeviceUtils::ActivityAndroid;
    ClientDeviceFacts facts;
    facts.deviceModel = engine::Application::deviceModel();
    facts.operatingSystem = engine::Application::operatingSystem();
    facts.systemLanguage = static_cast<int>(engine::Application::systemLanguage());
    // Without a current engine the offset stays none, and the event then carries no
    // TimezoneOffset.
    if (engine::Engine* current = engine::Engine::TryCurrent()) {
        const engine::IDeviceClock& clock = current->deviceClock();
        // The offset is asked for the present moment, because a zone's offset can change over the
        // year with daylight saving time.
        facts.utcOffsetTicks = clock.UtcOffsetTicksAt(clock.UtcNowTicks());
    }
    // These four calls can give a negative number, which StorageSize turns into none, so the
    // matching parameter is left out.
    facts.availableExternalStorage = StorageSize(ActivityAndroid::getAvailableExternalStorageSize());
    facts.availableInternalStorage = StorageSize(ActivityAndroid::getAvailableInternalStorageSize());
    facts.totalExternalStorage = StorageSize(ActivityAndroid::getTotalExternalStorageSize());
    facts.totalInternalStorage = StorageSize(ActivityAndroid::getTotalInternalStorageSize());
    return facts;
}

// The tablet flag matters only for handhelds: a desktop stays "PC" even when it is set. A kind
// without its own case gives "UNKNOWN".
std::string ClientDeviceEventUtils::GetDeviceType(DeviceKind deviceType, bool isTablet) {
    switch (deviceType) {
        case DeviceKind::Handheld: return isTablet ? "TABLET" : "MOBILE_PHONE";
        case DeviceKind::Console: return "CONSOLE";
        case DeviceKind::Desktop: return "PC";
        default: return "UNKNOWN";
    }
}

// The first match wins, so the order of the tests is part of the result: a text naming both Linux
// and Android gives "LINUX". The search ignores case; "Mac OS X 10.15" has no "OSX" in it and is
// found through "MAC". An empty text gives "UNKNOWN".
std::string ClientDeviceEventUtils::GetOperatingSystem(std::string_view operatingSystem, std::string_view deviceModel) {
    const std::string os = Upper(operatingSystem);
    if (Contains(os, "WINDOWS")) return "WINDOWS";
    if (Contains(os, "OSX") || Contains(os, "MAC")) return "OSX";
    if (Contains(os, "IOS") || Contains(os, "IPHONE") || Contains(os, "IPAD")) return "IOS";
    if (Contains(os, "LINUX")) return "LINUX";
    // Only an Android system is split by model: a model text containing "Amazon" in any case gives
    // "FIREOS".
    if (Contains(os, "ANDROID")) return Contains(Upper(deviceModel), "AMAZON") ? "FIREOS" : "ANDROID";
    if (Contains(os, "BLACKBERRY")) return "BLACKBERRY";
    return "UNKNOWN";
}

// Gives a sign and at least two digits: 19800 seconds (+05:30) become "+05", and -12600 seconds
// (-03:30) become "-03". An offset of -00:30 comes to 0 hours and so reads "+00".
std::optional<std::string> ClientDeviceEventUtils::GetTimezoneOffset(std::optional<std::int64_t> utcOffsetTicks) {
    if (!utcOffsetTicks) return std::nullopt;
    // Whole hours, the minutes dropped toward zero: -03:30 gives -3.
    const std::int64_t hours = *utcOffsetTicks / engine::kTicksPerSecond / 3600;
    // The sign is taken off before padding; with it, "-3" would already be two characters long and
    // would get no zero.
    std::string digits = std::to_string(hours < 0 ? -hours : hours);
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return std::string(1, hours < 0 ? '-' : '+') + digits;
}

// A number outside the table falls back to "en": 22 gives "ja", while -1 and 41 both give "en".
std::string ClientDeviceEventUtils::GetDeviceLanguageCode(int systemLanguage) {
    // The range is tested on the signed number, before the cast below would turn a negative one
    // into a huge index.
    if (systemLanguage < 0 || systemLanguage >= static_cast<int>(kLanguageCodes.size())) return "en";
    return std::string(kLanguageCodes[static_cast<std::size_t>(systemLanguage)]);
}

// A number without a name gives none, so the event leaves the parameter out and does not report a
// raw number. -1 is a named status of its own, not a mark for a missing value.
std::optional<std::string> ClientDeviceEventUtils::GetTrackingAuthorizationStatusName(int status) {
    switch (status) {
        case -1: return "NotSupported";
        case 0: return "NotDetermined";
        case 1: return "Restricted";
        case 2: return "Denied";
        case 3: return "Authorized";
        default: return std::nullopt;
    }
}

// Members set by plain assignment are always present, if perhaps with an empty text; those set
// through AssignOptional may be absent from the record.
ClientDeviceEvent::ClientDeviceEvent(SystemInfoHelperModule::ISystemInfo& systemInfo, const ClientDeviceFacts& facts) {
    AdTrackingEnabled = systemInfo.GetAdTrackingEnabled();
    AssignOptional(AvailableExternalStorage, facts.availableExternalStorage);
    AssignOptional(AvailableInternalStorage, facts.availableInternalStorage);
    Device = systemInfo.GetDevice();
    DeviceLanguageCode = ClientDeviceEventUtils::GetDeviceLanguageCode(facts.systemLanguage);
    // This and DeviceName both take the engine's model text, whereas Model below comes from the
    // system info.
    DeviceModel = facts.deviceModel;
    DeviceName = facts.deviceModel;
    // Joins two sources: the kind comes from the facts and the tablet flag from the system info.
    DeviceType = ClientDeviceEventUtils::GetDeviceType(facts.deviceType, systemInfo.IsTablet());
    Manufacturer = systemInfo.GetManufacturer();
    Model = systemInfo.GetModel();
    // The reduced name, such as "ANDROID", is for grouping; OperatingSystemEngine keeps the
    // engine's full text beside it.
    OperatingSystem = ClientDeviceEventUtils::GetOperatingSystem(facts.operatingSystem, facts.deviceModel);
    OperatingSystemEngine = facts.operatingSystem;
    OperatingSystemVersion = systemInfo.GetOperatingSystemVersion().ToString();
    Store = systemInfo.GetStore();
    AssignOptional(TimezoneOffset, ClientDeviceEventUtils::GetTimezoneOffset(facts.utcOffsetTicks));
    AssignOptional(TotalExternalStorage, facts.totalExternalStorage);
    AssignOptional(TotalInternalStorage, facts.totalInternalStorage);
    // A status that has no name leaves the parameter unassigned.
    AssignOptional(TrackingAuthorizationStatus, ClientDeviceEventUtils::GetTrackingAuthorizationStatusName(facts.trackingAuthorizationStatus));
    // An empty code: the system gave none.
    if (std::string code = systemInfo.GetTypeAllocationCode(); !code.empty()) TypeAllocationCode = std::move(code);
}
std::vector<EventParam> ClientDeviceEvent::Params() const { return ListParams(*this, ClientDeviceMembers()); }
void ClientDeviceEvent::Describe(Registry& registry) { DescribeWithCategory<ClientDeviceEvent>(registry, kClientDevice, ClientDeviceMembers()); }

// A new event class of the module needs its own call here as well as its own Describe; LogEvent
// throws std::out_of_range for a class that has no definition.
void DescribeAnalyticsModuleEvents(Registry& registry) {
    GameStartedEvent::Describe(registry);
    GameEndedEvent::Describe(registry);
    GameCrashedLastSessionEvent::Describe(registry);
    NewPlayerEvent::Describe(registry);
    UserIdChangedEvent::Describe(registry);
    RequiredParamMissing::Describe(registry);
    GameStartedUnregisteredDevice::Describe(registry);
    ClientDeviceEvent::Describe(registry);
}

}  // namespace VantrelModules::Analytics::Events
