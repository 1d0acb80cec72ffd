// The push-notification service SDK, as a stand-in: privacy consent, initialisation with an app
// id, the notification permission and the push subscription, tags, the tray, and the handlers for
// notifications that arrive in the foreground, are opened, or for permission changes. The two
// asynchronous requests (stored tags, the permission prompt) are answered on a later frame through
// the engine's main-thread queue. Tests (and `bubbles game`) steer what the device holds and what
// the prompt answers, inject notifications, and read what the game asked for. Nothing leaves the
// process. One SDK per engine run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::push {

enum class Permission { NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3, Ephemeral = 4 };

const char* ToString(Permission permission);

// What the service knows of this installation's subscription.
struct SubscriptionState {
    std::string userId;
    bool subscribed = false;
    std::string token;
    bool pushDisabled = false;
};

// A value of a notification's custom data, typed as the service delivers it.
using DataValue = std::variant<std::string, std::int64_t, double, bool>;
using DataDictionary = std::map<std::string, DataValue>;
// None when the notification carries no custom data.
using AdditionalData = std::shared_ptr<const DataDictionary>;

std::string ToString(const DataValue& value);

struct Notification {
    std::string notificationId;
    std::string title;
    std::string body;
    std::string launchUrl;
    AdditionalData additionalData;
};

struct OpenedResult {
    Notification notification;
    std::string actionId;
    std::string actionType;
};

// How the device and the service answer; tests change it between calls.
struct PushScript {
    Permission permission = Permission::NotDetermined;
    // None: the SDK has no subscription state yet.
    std::optional<SubscriptionState> subscription;
    // The player's answer to the permission prompt.
    Permission promptAnswer = Permission::Authorized;
    // The token and user id the subscription holds once the prompt was answered with authorised
    // (an empty token stands for a registration the service did not complete).
    std::string tokenOnAuthorize = "push-token-1";
    std::string userIdOnAuthorize = "push-player-1";
    // Frames until an asynchronous answer arrives (at least 1).
    int answerFrames = 1;
    std::map<std::string, std::string> storedTags;
};

class PushSdk {
public:
    using OpenedHandler = std::function<void(const OpenedResult&)>;
    // Returns the notification to show, or none to suppress it.
    using ForegroundHandler = std::function<std::optional<Notification>(const Notification&)>;
    using PermissionChangedHandler = std::function<void(Permission current, Permission previous)>;

    // The SDK of the current engine's run.
    static PushSdk& ForRun();

    PushSdk() = default;
    PushSdk(const PushSdk&) = delete;
    PushSdk& operator=(const PushSdk&) = delete;

    // ---- what the game calls ----
    void SetRequiresPrivacyConsent(bool required) { requiresConsent_ = required; }
    void SetPrivacyConsentGiven(bool given) { consentGiven_ = given; }
    void SetNotificationOpenedHandler(OpenedHandler handler) { opened_ = std::move(handler); }
    void SetForegroundWillDisplayHandler(ForegroundHandler handler) { foreground_ = std::move(handler); }
    void SetPermissionChangedHandler(PermissionChangedHandler handler) { permissionChanged_ = std::move(handler); }
    void Initialize(const std::string& appId);
    Permission CurrentPermission() const { return script.permission; }
    std::optional<SubscriptionState> Subscription() const { return script.subscription; }
    // The answer comes on the main thread, on a later frame.
    void RequestTags(std::function<void(std::map<std::string, std::string>)> onTags);
    void ClearAllNotifications() { ++trayClears_; }
    void SendTags(const DataDictionary& tags) { sentTags_.push_back(tags); }
    // The answer comes on the main thread, on a later frame; an authorised answer fills the
    // subscription from the script. The answer alone reports no permission change.
    void PromptForPushNotifications(std::function<void(Permission)> onAnswer);
    void SetPushEnabled(bool enabled);

    // ---- what tests steer ----
    PushScript script;
    // A notification arriving while the game is in the foreground; true when it was shown.
    bool ReceiveInForeground(const Notification& notification);
    void Open(const OpenedResult& result);
    // The player changes the permission in the device settings.
    void ChangePermission(Permission permission);

    // ---- what tests read ----
    const std::string& initializedAppId() const { return appId_; }
    bool initialized() const { return initialized_; }
    bool consentRequired() const { return requiresConsent_; }
    bool consentGiven() const { return consentGiven_; }
    int prompts() const { return prompts_; }
    int trayClears() const { return trayClears_; }
    const std::vector<DataDictionary>& sentTags() const { return sentTags_; }
    // Every SetPushEnabled call, in order.
    const std::vector<bool>& pushEnabledCalls() const { return pushEnabledCalls_; }
    const std::vector<Notification>& shown() const { return shown_; }

private:
    void Later(std::function<void()> action);

    bool requiresConsent_ = false;
    bool consentGiven_ = false;
    bool initialized_ = false;
    std::string appId_;
    int prompts_ = 0;
    int trayClears_ = 0;
    std::vector<DataDictionary> sentTags_;
    std::vector<bool> pushEnabledCalls_;
    std::vector<Notification> shown_;
    OpenedHandler opened_;
    ForegroundHandler foreground_;
    PermissionChangedHandler permissionChanged_;
};

}  // namespace platform::push
