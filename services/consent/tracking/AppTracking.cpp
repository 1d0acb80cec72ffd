/*
 * Asks the platform for tracking permission and carries the answer to storage, analytics and
 * listeners. The consent decides whether to ask and calls the requester, which goes through the
 * authorization to the platform. When the platform reports completion, the requester reads the
 * status and, if it is a final one, forbids further requests, logs an event and raises the change,
 * which TrackingStatus passes on. The requester and the consent share one state cache, so an
 * answer stored by one stops the other from asking again.
 */
#include "services/consent/tracking/AppTracking.h"

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "platform/TrackingAuthorization.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/device/info/SystemInfoHelper.h"

namespace VantrelModules::AppTracking {

namespace {

const VantrelLogging::ILogCategory& LogCategory() {
    // Created on the first call, so it does not depend on the order in which globals are
    // initialised.
    static const VantrelLogging::NamedLogCategory category("AppTracking");
    return category;
}

// The single list of event parameters: Params reads values through it and Describe registers from
// it, so what is sent and what is described stay in step. A new parameter belongs here.
auto EventMembers() {
    return std::make_tuple(
        Analytics::EventParamField("TrackingAuthorizationStatus", &TrackingAuthorizationCompletedEvent::trackingAuthorizationStatus));
}

}  // namespace

std::string_view StatusName(TrackingAuthorizationStatus status) {
    switch (status) {
        case TrackingAuthorizationStatus::NotSupported: return "NotSupported";
        case TrackingAuthorizationStatus::NotDetermined: return "NotDetermined";
        case TrackingAuthorizationStatus::Restricted: return "Restricted";
        case TrackingAuthorizationStatus::Denied: return "Denied";
        case TrackingAuthorizationStatus::Authorized: return "Authorized";
    }
    // Reached by a number that matches none of the cases, which the cast in
    // GetAppTrackingAuthorizationStatus can produce.
    return "NotSupported";
}

void AppTrackingConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<AppTrackingConfig>(registry, std::string(SectionName))
        .Property("EnableFromIOSVersion", &AppTrackingConfig::EnableFromIOSVersion, JsonSerializable("EnableFromIOSVersion"));
}


// store_ has been moved from by the time state is built, so the load goes through the member. The
// store must not be null.
PersistableStateCache::PersistableStateCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableState>> store_)
    : store(std::move(store_)), state(store->Load()) {}

// Changes the copy in memory before saving it, so IsRequestAllowed gives false from here on.
// Nothing in this class sets it back to true.
void PersistableStateCache::DoNotAllowMoreRequests() {
    state.IsRequestAllowed = false;
    store->Save(state);
}

std::vector<Analytics::EventParam> TrackingAuthorizationCompletedEvent::Params() const {
    return Analytics::ListParams(*this, EventMembers());
}

void TrackingAuthorizationCompletedEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<TrackingAuthorizationCompletedEvent>()
                       .Base<Analytics::AnalyticsEvent>()
                       .Attribute(kTrackingAuthorizationCompleted)
                       .Attribute(VantrelAnalyticsModule::EventDescriptionAttribute{
                           "Logs whenever we request access to tracking authentication for iOS 14 and above. This event is only "
                           "relevant for iOS."});
    Analytics::DescribeEventParams(builder, EventMembers());
}

// Without analytics the event is dropped, and the rest of the requester's handling goes on as
// usual.
void AnalyticsReporter::ReportTrackingAuthorizationCompletedEvent(TrackingAuthorizationStatus status) {
    if (!analytics) return;
    TrackingAuthorizationCompletedEvent event(status);
    analytics->LogEvent(event);
}

// Keeps one callback at a time: a second request made before the answer replaces the first one's
// callback. An empty callback becomes one that does nothing, because calling an empty
// std::function throws.
void AppTrackingAuthorization::RequestAppTrackingAuthorization(std::function<void()> authorizationCompleted) {
    completed = authorizationCompleted ? std::move(authorizationCompleted) : [] {};
    // Subscribed before the request is made, so a completion raised during the request call itself
    // is not missed.
    completion = platform::TrackingAuthorizationBinding::AppTrackingAuthorizationCompleted().Subscribe(
        [this] { OnAppTrackingAuthorizationCompleted(); });
    platform::TrackingAuthorizationBinding::RequestTrackingAuthorization();
}

// Prefers the number from the platform binding and falls back to the system info helper when the
// binding has none. The number is cast without a range check; one with no matching name is
// rejected by IsStatusValid and reads as NotSupported in StatusName.
TrackingAuthorizationStatus AppTrackingAuthorization::GetAppTrackingAuthorizationStatus() {
    if (std::optional<int> status = platform::TrackingAuthorizationBinding::Status())
        return static_cast<TrackingAuthorizationStatus>(*status);
    return SystemInfoHelperModule::SystemInfoHelper::GetTrackingAuthorizationStatus();
}

void AppTrackingAuthorization::OnAppTrackingAuthorizationCompleted() {
    // Unsubscribed before the callback runs, so one request gives one call, and so a subscription
    // made by a new request inside the callback is not the one cancelled here.
    completion.Unsubscribe();
    // Moved out first: the callback may start the next request, which stores a new one.
    std::function<void()> call = std::exchange(completed, [] {});
    call();
}

// NotDetermined, NotSupported and unknown numbers give false, which makes OnCompleted leave the
// stored permission to ask as it was.
bool AdvertisementIdAccessRequestEvaluation::IsStatusValid(TrackingAuthorizationStatus status) {
    return status == TrackingAuthorizationStatus::Restricted || status == TrackingAuthorizationStatus::Denied ||
           status == TrackingAuthorizationStatus::Authorized;
}

// The requester must already be owned by a shared_ptr; otherwise the weak pointer is empty and the
// answer is ignored. If the requester is gone when the answer comes, the answer is dropped too.
void AdvertisementIdAccessRequester::Request() {
    // Weak: the authorisation keeps the callback, and the requester keeps the authorisation.
    std::weak_ptr<AdvertisementIdAccessRequester> weak = weak_from_this();
    authorization->RequestAppTrackingAuthorization([weak] {
        if (auto self = weak.lock()) self->OnCompleted();
    });
}

// The completion carries no status, so it is read back from the authorization. For NotDetermined
// this logs and returns: nothing is stored, reported or raised, and the consent may ask again
// later.
void AdvertisementIdAccessRequester::OnCompleted() {
    const TrackingAuthorizationStatus status = authorization->GetAppTrackingAuthorizationStatus();
    if (!evaluation->IsStatusValid(status)) {
        VantrelLogging::Log::Info(LogCategory(), [&] {
            return "TrackingAuthorizationStatus=" + std::string(StatusName(status)) + " is not valid.";
        });
        return;
    }
    // Stored before the event is logged and the listeners run, so a failure in either cannot lose
    // the fact that the player answered. A listener that looks at the state cache already finds
    // requests forbidden.
    stateCache->DoNotAllowMoreRequests();
    analyticsReporter->ReportTrackingAuthorizationCompletedEvent(status);
    statusChanged.Invoke(status);
}

// The conditions must all hold: iOS, a configured version, a system at or above it, and no final
// answer stored yet. The section is fetched on each call, so a configuration that arrives later is
// taken into account.
bool AppTrackingPlayerConsent::ShouldShow() {
    if (systemInfo->GetDeviceType() != "iOS") return false;
    std::shared_ptr<AppTrackingConfig> section = config ? config->Get() : nullptr;
    // Tested before VersionName is built, so an empty setting is never parsed as a version.
    if (!section || section->EnableFromIOSVersion.empty()) return false;
    // The bound is inclusive: with "14.5" configured, a device on 14.5 is asked.
    if (!operatingSystemVersion.IsGreaterThanOrEquals(DeviceUtils::VersionName(section->EnableFromIOSVersion))) return false;
    return stateCache->IsRequestAllowed();
}

Fibers::Coroutine AppTrackingPlayerConsent::Show() {
    // The answer arrives later in OnCompleted; until it is stored there, ShouldShow can still give
    // true.
    requester->Request();
    // Makes this function a coroutine, although it waits for nothing.
    co_return;
}

TrackingStatus::TrackingStatus(std::shared_ptr<IAdvertisementIdAccessRequester> requester_,
                               std::shared_ptr<IAppTrackingAuthorization> authorization_)
    : requester(std::move(requester_)), authorization(std::move(authorization_)) {
    // Subscribes through the member, as requester_ has been moved from.
    passOn = requester->TrackingAuthorizationStatusChanged().Subscribe(
        [this](TrackingAuthorizationStatus status) { statusChanged.Invoke(status); });
}

void AppTrackingSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<AppTrackingSystem>().Implements<Foundation::ISystem>().Field("trackingStatus", &AppTrackingSystem::trackingStatus);
}

std::shared_ptr<Foundation::ISystem> AppTrackingSystemBuilder::Build() {
    auto reporter = std::make_shared<AnalyticsReporter>(analytics);
    // With the immediate flush policy, the answer goes to storage as it is saved and does not wait
    // for a later flush.
    auto stored = std::make_shared<VantrelPrefs::SignedPrefString>(PersistableState::STORAGE_SECTION, PersistableState::STORAGE_KEY,
                                                                 VantrelPrefs::FlushPolicy::Immediate);
    auto stateCache =
        std::make_shared<PersistableStateCache>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistableState>>(stored));
    auto authorization = std::make_shared<AppTrackingAuthorization>();
    auto requester = std::make_shared<AdvertisementIdAccessRequester>(authorization, stateCache, reporter,
                                                                      std::make_shared<AdvertisementIdAccessRequestEvaluation>());
    // Read once here, and systemInfo must therefore be set. The other three dependencies may be
    // null.
    DeviceUtils::VersionName operatingSystemVersion(systemInfo->GetOperatingSystemVersion().ToString());
    auto config = configurationManager ? configurationManager->GetConfiguration<AppTrackingConfig>() : nullptr;
    // Without a registry the dialog is never offered, but the system still reports the current
    // status.
    if (playerConsentRegistry)
        playerConsentRegistry->AddConsent(
            std::make_shared<AppTrackingPlayerConsent>(requester, config, operatingSystemVersion, systemInfo, stateCache));
    auto system = std::make_shared<AppTrackingSystem>();
    // Takes the same requester as the consent; with a separate one, the answer to the dialog would
    // not reach TrackingStatus's listeners.
    system->trackingStatus = std::make_shared<TrackingStatus>(requester, authorization);
    return system;
}

void AppTrackingSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<AppTrackingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<PlayerConsent::IPlayerConsentRegistry>>();
}

}  // namespace VantrelModules::AppTracking

// The key written here must match the one Decode reads; otherwise a stored refusal to ask again
// would read back as the default, true.
std::string VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::AppTracking::PersistableState>::Encode(
    const VantrelModules::AppTracking::PersistableState& data) {
    namespace JSON = VantrelModules::JSON;
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"isRequestAllowed", data.IsRequestAllowed}})));
}

// Tells unreadable text from a missing key: empty text, invalid JSON or a value that is not an
// object gives nullopt, while {} gives a state with requests allowed. {"isRequestAllowed": false}
// gives a state that forbids them.
std::optional<VantrelModules::AppTracking::PersistableState>
VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::AppTracking::PersistableState>::Decode(const std::string& text) {
    namespace JSON = VantrelModules::JSON;
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    VantrelModules::AppTracking::PersistableState state;
    state.IsRequestAllowed = table->getBool("isRequestAllowed", true);
    return state;
}
