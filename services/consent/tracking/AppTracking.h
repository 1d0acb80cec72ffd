// The app-tracking consent: asks the platform once for permission to track the player across apps
// (iOS only; on Android it never shows and the status is NotSupported), remembers in a signed stored
// object that the player answered, logs the answer and tells the status and its changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/VantrelAnalytics.h"
#include "services/consent/presenter/PlayerConsent.h"
#include "services/consent/tracking/TrackingStatus.h"
#include "services/device/bridges/VersionName.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::Analytics {
// A forward declaration is enough for the shared_ptr members here; the source file includes the
// full type to call LogEvent.
class IAnalytics;
}

namespace VantrelModules::AppTracking {

// A section that was never delivered and one with an empty version have the same effect: the
// consent does not show.
struct AppTrackingConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.AppTracking.AppTrackingConfig";
    static constexpr std::string_view SectionName = "AppTracking";
    static void Describe(core::reflection::Registry& registry);
    // The iOS version from which the dialog shows; empty switches the consent off.
    std::string EnableFromIOSVersion;
};

// The one fact that outlives the session: whether the player may still be asked.
struct PersistableState {
    static constexpr std::string_view QualifiedName = "VantrelModules.AppTracking.PersistableState";
    // The section and key locate the stored object. Changing either one makes earlier answers
    // unreachable, so players who have answered would be asked again.
    static constexpr const char* STORAGE_SECTION = "VantrelModules.AppTracking.AdvertisementIdAccess";
    static constexpr const char* STORAGE_KEY = "IsMoreRequestsAllowed";
    // Starts as true, so a player with nothing stored can be asked.
    bool IsRequestAllowed = true;
};

// Read by the consent to decide whether to show, and written by the requester once a final answer
// is known.
class IPersistableStateCache {
public:
    virtual ~IPersistableStateCache() = default;
    virtual bool IsRequestAllowed() = 0;
    // Written before it returns: the player answers once, and a crash must not ask again.
    virtual void DoNotAllowMoreRequests() = 0;
};

// Loads the state once, at construction.
class PersistableStateCache final : public IPersistableStateCache {
public:
    explicit PersistableStateCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableState>> store);
    // Answers from memory, so a change made to the storage by other means after construction is
    // not seen.
    bool IsRequestAllowed() override { return state.IsRequestAllowed; }
    void DoNotAllowMoreRequests() override;

private:
    // Declared before state, whose initialiser loads through it; swapping the two would use the
    // pointer before it is set.
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableState>> store;
    PersistableState state;
};

// Used by both Attribute and Describe, so the event is logged and registered under the same name
// and flag.
inline constexpr Analytics::VantrelAnalytics::EventAttribute kTrackingAuthorizationCompleted{"trackingAuthorizationCompleted", true};

// Built once for each accepted answer, with the status as its only parameter.
class TrackingAuthorizationCompletedEvent final : public Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AppTracking.TrackingAuthorizationCompletedEvent";
    static void Describe(core::reflection::Registry& registry);
    // Stores the status by name, so the log holds "Denied" and not a number whose meaning depends
    // on the enum's order.
    explicit TrackingAuthorizationCompletedEvent(SystemInfoHelperModule::TrackingAuthorizationStatus status) {
        trackingAuthorizationStatus = std::string(StatusName(status));
    }
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kTrackingAuthorizationCompleted; }
    std::string_view Category() const override { return {}; }
    std::vector<Analytics::EventParam> Params() const override;

    // The name that is sent comes from EventMembers in the source file, not from this field's
    // name, so renaming the field leaves the logged data unchanged.
    Analytics::VantrelAnalytics::RequiredParam<std::string> trackingAuthorizationStatus;
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportTrackingAuthorizationCompletedEvent(TrackingAuthorizationStatus status) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    // Null is allowed and turns reporting into a no-op.
    explicit AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void ReportTrackingAuthorizationCompletedEvent(TrackingAuthorizationStatus status) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

class IAppTrackingAuthorization {
public:
    virtual ~IAppTrackingAuthorization() = default;
    // The callback tells only that the request ended; the caller then reads the status with the
    // other method.
    virtual void RequestAppTrackingAuthorization(std::function<void()> authorizationCompleted) = 0;
    // Can be called at any time, whether or not a request was made.
    virtual TrackingAuthorizationStatus GetAppTrackingAuthorizationStatus() = 0;
};

// Over the platform binding. On Android the request never calls back and the status is NotSupported.
class AppTrackingAuthorization final : public IAppTrackingAuthorization {
public:
    void RequestAppTrackingAuthorization(std::function<void()> authorizationCompleted) override;
    TrackingAuthorizationStatus GetAppTrackingAuthorizationStatus() override;

private:
    void OnAppTrackingAuthorizationCompleted();

    // Holds a function that does nothing whenever no request is pending, so a completion can
    // always call it.
    std::function<void()> completed = [] {};
    // Follows the platform's completion event from a request until its answer. Its handler
    // captures this, so it must not outlive the object.
    engine::Subscription completion;
};

// Decides whether a status ends the asking. Kept apart from the requester, which only acts on the
// verdict.
class IAdvertisementIdAccessRequestEvaluation {
public:
    virtual ~IAdvertisementIdAccessRequestEvaluation() = default;
    virtual bool IsStatusValid(TrackingAuthorizationStatus status) = 0;
};

// Only an answer the player gave counts: Restricted, Denied or Authorized.
class AdvertisementIdAccessRequestEvaluation final : public IAdvertisementIdAccessRequestEvaluation {
public:
    bool IsStatusValid(TrackingAuthorizationStatus status) override;
};

class IAdvertisementIdAccessRequester {
public:
    virtual ~IAdvertisementIdAccessRequester() = default;
    // Raised only for an accepted status, after the answer has been stored and reported.
    virtual Foundation::EventView<TrackingAuthorizationStatus> TrackingAuthorizationStatusChanged() = 0;
    // Returns without an answer; the result shows up in the event above.
    virtual void Request() = 0;
};

// Must be created with make_shared or otherwise owned by a shared_ptr, because Request hands the
// platform callback a weak pointer to this object.
class AdvertisementIdAccessRequester final : public IAdvertisementIdAccessRequester,
                                             public std::enable_shared_from_this<AdvertisementIdAccessRequester> {
public:
    AdvertisementIdAccessRequester(std::shared_ptr<IAppTrackingAuthorization> authorization,
                                   std::shared_ptr<IPersistableStateCache> stateCache,
                                   std::shared_ptr<IAnalyticsReporter> analyticsReporter,
                                   std::shared_ptr<IAdvertisementIdAccessRequestEvaluation> evaluation)
        : authorization(std::move(authorization)),
          stateCache(std::move(stateCache)),
          analyticsReporter(std::move(analyticsReporter)),
          evaluation(std::move(evaluation)) {}

    Foundation::EventView<TrackingAuthorizationStatus> TrackingAuthorizationStatusChanged() override { return statusChanged; }
    void Request() override;
    // The end of a request. Runs the steps in a fixed order: check the status, forbid further
    // requests, report, then tell the listeners.
    void OnCompleted();

private:
    std::shared_ptr<IAppTrackingAuthorization> authorization;
    std::shared_ptr<IPersistableStateCache> stateCache;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter;
    std::shared_ptr<IAdvertisementIdAccessRequestEvaluation> evaluation;
    engine::Event<TrackingAuthorizationStatus> statusChanged;
};

class AppTrackingPlayerConsent final : public PlayerConsent::IPlayerConsent {
public:
    // config may be null, which keeps the dialog from showing. The requester, system info and
    // state cache are used without a test and must be set.
    AppTrackingPlayerConsent(std::shared_ptr<IAdvertisementIdAccessRequester> requester,
                             std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<AppTrackingConfig>> config,
                             DeviceUtils::VersionName operatingSystemVersion,
                             std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                             std::shared_ptr<IPersistableStateCache> stateCache)
        : requester(std::move(requester)),
          config(std::move(config)),
          operatingSystemVersion(std::move(operatingSystemVersion)),
          systemInfo(std::move(systemInfo)),
          stateCache(std::move(stateCache)) {}

    // A consent with a positive priority is shown before this one and one with a negative priority
    // after it.
    std::int32_t GetPriority() override { return 0; }
    bool ShouldShow() override;
    // Asks and ends at once, without waiting for the answer.
    Fibers::Coroutine Show() override;

private:
    std::shared_ptr<IAdvertisementIdAccessRequester> requester;
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<AppTrackingConfig>> config;
    // Fixed at construction, while the version it is compared with is read from the configuration
    // on each check.
    DeviceUtils::VersionName operatingSystemVersion;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    // The same object the requester writes to, so an answer counts at the next ShouldShow without
    // reading the storage again.
    std::shared_ptr<IPersistableStateCache> stateCache;
};

// What other modules see of tracking: changes are relayed from the requester, while the current
// status is read straight from the authorization. The two can differ in timing, since a status
// that was not accepted can be read here without a change being raised.
class TrackingStatus final : public ITrackingStatus {
public:
    TrackingStatus(std::shared_ptr<IAdvertisementIdAccessRequester> requester, std::shared_ptr<IAppTrackingAuthorization> authorization);
    // Not copyable because the relaying handler captures this.
    TrackingStatus(const TrackingStatus&) = delete;
    TrackingStatus& operator=(const TrackingStatus&) = delete;
    Foundation::EventView<TrackingAuthorizationStatus> OnStatusChanged() override { return statusChanged; }
    TrackingAuthorizationStatus GetTrackingAuthorizationStatus() override {
        return authorization->GetAppTrackingAuthorizationStatus();
    }

private:
    // Kept for ownership: it holds the source of the relayed event alive as long as this object
    // exists.
    std::shared_ptr<IAdvertisementIdAccessRequester> requester;
    std::shared_ptr<IAppTrackingAuthorization> authorization;
    engine::Event<TrackingAuthorizationStatus> statusChanged;
    // Declared last so that it ends first, before the event it raises and the requester it listens
    // to are released.
    engine::Subscription passOn;
};

struct AppTrackingSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.AppTracking.AppTrackingSystem";
    static void Describe(core::reflection::Registry& registry);
    // Also keeps the requester alive through TrackingStatus, so an answer that arrives after the
    // dialog's coroutine has ended is still handled.
    std::shared_ptr<ITrackingStatus> trackingStatus;
};

class AppTrackingSystemBuilder : public Foundation::SystemBuilderFor<AppTrackingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AppTracking.AppTrackingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Only systemInfo is required. Without analytics the answer is not logged, without
    // configuration the dialog stays off, and without a registry it is never registered.
    AppTrackingSystemBuilder(std::shared_ptr<Analytics::IAnalytics> analytics,
                             std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                             std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationManager,
                             std::shared_ptr<PlayerConsent::IPlayerConsentRegistry> playerConsentRegistry)
        : analytics(std::move(analytics)),
          systemInfo(std::move(systemInfo)),
          configurationManager(std::move(configurationManager)),
          playerConsentRegistry(std::move(playerConsentRegistry)) {}
    // Besides creating the system, this adds the consent to the shared registry, so a second call
    // would register a second consent.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationManager;
    std::shared_ptr<PlayerConsent::IPlayerConsentRegistry> playerConsentRegistry;
};

}  // namespace VantrelModules::AppTracking

// Stored as {"isRequestAllowed": bool}; a missing key reads as the default, true.
template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::AppTracking::PersistableState> {
    // Writes the whole state, so a field added to PersistableState has to be added here and in
    // Decode to survive a restart.
    static std::string Encode(const VantrelModules::AppTracking::PersistableState& data);
    // Returns nullopt when the text holds no JSON object, which leaves the choice of a fallback to
    // the caller.
    static std::optional<VantrelModules::AppTracking::PersistableState> Decode(const std::string& text);
};
