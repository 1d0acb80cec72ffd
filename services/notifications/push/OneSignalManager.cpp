/*
 * Turns the push SDK's callbacks and the application's life cycle events into the state and events
 * the game sees. The constructor installs the SDK handlers first, then lets Initialize rebuild the
 * token and the registered flag. A prompt answer and a later grant of the permission both end in
 * HandlePushRegistration, which refreshes token, stored player id and flag together. Tags go out
 * once boot has completed and a provider is set. The SDK callbacks hold a weak handle to the
 * manager, so a late one never touches a destroyed object.
 */
#include "services/notifications/push/OneSignalManager.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::Notifications {

namespace {

using platform::push::Permission;
using platform::push::PushSdk;
using VantrelLogging::Log;

// Params and Describe both read this tuple, so the parameters logged and the parameters described
// to reflection stay in step; a new event field has to be added here to appear in either.
auto RegisteredForPushMembers() {
    return std::make_tuple(Analytics::EventParamField("AndroidRegistrationId", &RegisteredForPushEvent::AndroidRegistrationId),
                           Analytics::EventParamField("PushNotificationToken", &RegisteredForPushEvent::PushNotificationToken));
}

// The braces fill the payload by position, so the order must match the fields of
// PushNotificationPayload. The first three are all strings: swapping two would still compile and
// hand the game wrong data.
PushNotificationData GetPushNotificationDataFrom(const platform::push::Notification& notification) {
    return PushNotificationData{{notification.title, notification.body, notification.launchUrl, notification.additionalData}};
}

const char* YesNo(bool value) { return value ? "True" : "False"; }

}  // namespace

const VantrelLogging::ILogCategory& OneSignalLogCategory() {
    // Built on the first call, so code that logs during static initialisation still gets a
    // constructed category; the reference stays valid afterwards.
    static const VantrelLogging::NamedLogCategory category("OneSignal");
    return category;
}

std::vector<Analytics::EventParam> RegisteredForPushEvent::Params() const { return Analytics::ListParams(*this, RegisteredForPushMembers()); }

void RegisteredForPushEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<RegisteredForPushEvent>().Base<Analytics::BasicEvent>().Attribute(kEvent).Attribute(
        VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
    Analytics::DescribeEventParams(builder, RegisteredForPushMembers());
}

std::string AdditionalDataText(const platform::push::AdditionalData& data) {
    // Tells absent data from an empty dictionary, which comes out as "[]".
    if (!data) return "null";
    std::string text = "[";
    bool first = true;
    for (const auto& [key, value] : *data) {
        if (!first) text += ", ";
        first = false;
        text += key + "=" + platform::push::ToString(value);
    }
    return text + "]";
}

OneSignalManager::OneSignalManager(const std::string& appId,
                                   std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                   std::shared_ptr<Analytics::IAnalytics> analytics)
    : analytics_(std::move(analytics)), alive_(std::make_shared<OneSignalManager*>(this)) {
    // Without life cycle events the manager still works, but bootHasCompleted_ stays false and
    // SendTags never sends. These two handlers capture this directly and rely on subscriptions_,
    // which is declared last and therefore destroyed before the other members.
    if (applicationLifeCycleEvents) {
        subscriptions_ += applicationLifeCycleEvents->BootCompleted().Subscribe([this] { BootCompletedHandler(); });
        subscriptions_ += applicationLifeCycleEvents->ApplicationWillEnterForeground().Subscribe([this] { HandleApplicationWillEnterForeground(); });
    }
    PushSdk& sdk = PushSdk::ForRun();
    sdk.SetRequiresPrivacyConsent(true);
    sdk.SetPrivacyConsentGiven(true);
    // The SDK can outlive the manager, so its callbacks capture this weak handle instead of this;
    // lock() fails once the destructor has reset alive_.
    std::weak_ptr<OneSignalManager*> alive = alive_;
    sdk.SetNotificationOpenedHandler([alive](const platform::push::OpenedResult& result) {
        if (auto self = alive.lock()) (*self)->HandleNotificationOpened(result);
    });
    sdk.SetForegroundWillDisplayHandler([alive](const platform::push::Notification& notification) -> std::optional<platform::push::Notification> {
        if (auto self = alive.lock()) return (*self)->HandleNotificationReceived(notification);
        // With the manager gone the notification goes back unchanged, just as
        // HandleNotificationReceived returns it, so the SDK gets the same answer either way.
        return notification;
    });
    sdk.SetPermissionChangedHandler([alive](Permission current, Permission previous) {
        if (auto self = alive.lock()) (*self)->HandleNotificationPermissionChanged(current, previous);
    });
    // Runs after the three handlers are set, so anything the SDK reports while initialising
    // already has a receiver.
    Initialize(appId);
    sdk.RequestTags([alive](std::map<std::string, std::string> tags) {
        if (!alive.lock()) return;
        Log::Debug(OneSignalLogCategory(), [&] {
            std::string text = "OneSignalManager - tags received:";
            for (const auto& [key, value] : tags) text += " " + key + "=" + value;
            return text;
        });
    });
    sdk.ClearAllNotifications();
    LogNotificationsState("Constructor");
}

OneSignalManager::~OneSignalManager() {
    // Done in the body, before any member is destroyed: a callback that fires during the teardown
    // already finds the handle dead.
    alive_.reset();
}

bool OneSignalManager::HasAskedForNotificationsPermission() { return ::VantrelPrefStore::GetBool(kHasAskedKey, false); }

void OneSignalManager::SetHasAskedForNotificationsPermission() { ::VantrelPrefStore::SetBool(kHasAskedKey, true); }

// Reads the stored id, not the SDK, so an id saved in an earlier run is still returned when
// Initialize finds no authorised subscription and leaves the stored value alone.
std::string OneSignalManager::GetPlayerId() { return ::VantrelPrefStore::GetString(kPlayerIdKey, ""); }

void OneSignalManager::Initialize(const std::string& appId) {
    PushSdk& sdk = PushSdk::ForRun();
    sdk.Initialize(appId);
    LogNotificationsState("Initialize");
    const Permission permission = sdk.CurrentPermission();
    const std::optional<platform::push::SubscriptionState> subscription = sdk.Subscription();
    if (permission == Permission::Authorized && subscription) {
        pushNotificationsToken_ = subscription->token;
        ::VantrelPrefStore::SetString(kPlayerIdKey, subscription->userId);
    }
    // Permission alone is not enough: authorised with an empty token gives false, and so does a
    // token without the permission.
    isRegisteredForNotifications_ = !pushNotificationsToken_.empty() && permission == Permission::Authorized;
    // A player who is already registered counts as asked, even if the stored flag was lost, so
    // RegisterForPush will not prompt again.
    if (isRegisteredForNotifications_) SetHasAskedForNotificationsPermission();
}

void OneSignalManager::LogNotificationsState(const std::string& context) {
    // A missing subscription prints False for both subscribed and pushDisabled, so read those two
    // together with hasToken.
    Log::Debug(OneSignalLogCategory(), [&] {
        PushSdk& sdk = PushSdk::ForRun();
        const std::optional<platform::push::SubscriptionState> subscription = sdk.Subscription();
        // Presence only: the token and the ids stay out of the log.
        return "OneSignalManager/" + context + " - hasAsked=" + YesNo(HasAskedForNotificationsPermission()) +
               ", permission=" + platform::push::ToString(sdk.CurrentPermission()) + ", registered=" + YesNo(isRegisteredForNotifications_) +
               ", hasToken=" + YesNo(!pushNotificationsToken_.empty()) + ", hasPlayerId=" + YesNo(!GetPlayerId().empty()) +
               ", subscribed=" + YesNo(subscription && subscription->subscribed) +
               ", pushDisabled=" + YesNo(subscription && subscription->pushDisabled);
    });
}

void OneSignalManager::RegisterForPush() {
    // The stored flag covers earlier runs and promptPending_ covers this one. The flag is written
    // only when an answer arrives, so a prompt left unanswered when the game closes can be shown
    // again in the next run.
    if (HasAskedForNotificationsPermission() || promptPending_) return;
    // Set before the SDK call: if the answer came back during that call, setting it afterwards
    // would leave it true and block later requests.
    promptPending_ = true;
    LogNotificationsState("RegisterForPush");
    std::weak_ptr<OneSignalManager*> alive = alive_;
    PushSdk::ForRun().PromptForPushNotifications([alive](Permission answer) {
        if (auto self = alive.lock()) (*self)->HandlePushRegistration(answer);
    });
}

// Reached from the prompt's answer and from a permission change to Authorized. A refusal is
// recorded as asked too, so the player is not prompted again. Without a subscription both the
// token and the stored player id are emptied.
void OneSignalManager::HandlePushRegistration(Permission permission) {
    promptPending_ = false;
    SetHasAskedForNotificationsPermission();
    const std::optional<platform::push::SubscriptionState> subscription = PushSdk::ForRun().Subscription();
    pushNotificationsToken_ = subscription ? subscription->token : std::string();
    LogNotificationsState("HandlePushRegistration");
    ::VantrelPrefStore::SetString(kPlayerIdKey, subscription ? subscription->userId : std::string());
    isRegisteredForNotifications_ = !pushNotificationsToken_.empty() && permission == Permission::Authorized;
    // The event needs the permission, a token and analytics; a refusal, or a grant whose token has
    // not arrived, updates the state above but logs nothing.
    if (permission != Permission::Authorized || pushNotificationsToken_.empty() || !analytics_) return;
    RegisteredForPushEvent event;
    event.AndroidRegistrationId = pushNotificationsToken_;
    analytics_->LogEvent(event);
}

void OneSignalManager::HandleNotificationPermissionChanged(Permission current, Permission /*previous*/) {
    LogNotificationsState("HandleNotificationPermissionChanged");
    // Changes before the player was first asked are ignored; the prompt's own answer does that
    // registration.
    if (!HasAskedForNotificationsPermission()) return;
    // A grant runs the full registration because the token may be new. Any other value just drops
    // the registered flag and keeps the token and the stored player id.
    if (current == Permission::Authorized) HandlePushRegistration(Permission::Authorized);
    else isRegisteredForNotifications_ = false;
}

std::optional<platform::push::Notification> OneSignalManager::HandleNotificationReceived(const platform::push::Notification& notification) {
    Log::Debug(OneSignalLogCategory(), [&] {
        return "OneSignalManager/HandleNotificationReceived - id=" + notification.notificationId +
               ", additionalData=" + AdditionalDataText(notification.additionalData);
    });
    // Listeners run before the notification is returned to the SDK, so a slow listener delays that
    // return.
    received_.Invoke(GetPushNotificationDataFrom(notification));
    return notification;
}

void OneSignalManager::HandleNotificationOpened(const platform::push::OpenedResult& result) {
    Log::Debug(OneSignalLogCategory(), [&] {
        return "OneSignalManager/HandleNotificationOpened - id=" + result.notification.notificationId +
               ", additionalData=" + AdditionalDataText(result.notification.additionalData) + ", actionId=" + result.actionId +
               ", actionType=" + result.actionType;
    });
    opened_.Invoke(GetPushNotificationDataFrom(result.notification));
}

void OneSignalManager::BootCompletedHandler() {
    // Must precede SendTags, which returns early while this is false.
    bootHasCompleted_ = true;
    SendTags();
}

void OneSignalManager::HandleApplicationWillEnterForeground() {
    LogNotificationsState("ApplicationWillEnterForeground");
    PushSdk::ForRun().ClearAllNotifications();
    SendTags();
}

void OneSignalManager::SendTags() {
    // A return to the foreground before boot completes sends nothing; BootCompletedHandler then
    // sends the tags. GetTags is called afresh for each send, so the values are current.
    if (!bootHasCompleted_ || !tagProvider_) return;
    platform::push::DataDictionary tags;
    for (const auto& [key, value] : tagProvider_->GetTags()) tags[key] = value;
    PushSdk::ForRun().SendTags(tags);
}

// Changes the SDK's switch only: the asked flag, the token and the registered flag here are not
// updated by this call or by DisableSubscription.
void OneSignalManager::EnableSubscription() { PushSdk::ForRun().SetPushEnabled(true); }

void OneSignalManager::DisableSubscription() { PushSdk::ForRun().SetPushEnabled(false); }

}  // namespace VantrelModules::Notifications
