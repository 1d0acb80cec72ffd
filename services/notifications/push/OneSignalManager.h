// The push manager: the game's one door to the push service SDK. It initialises the SDK, keeps
// whether the player was asked for the permission and the service's player id on the device,
// rebuilds the registered state and the token from the SDK at each start, prompts once, follows
// permission changes, clears the tray on each return to the foreground and hands notifications
// that arrive or are opened to the game. One manager per run.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/logging/ILogCategory.h"
#include "engine/scene/Event.h"
#include "runtime/util/tools/Singletons.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/VantrelAnalytics.h"
#include "services/notifications/push/PushNotification.h"

namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::Notifications {

const VantrelLogging::ILogCategory& OneSignalLogCategory();

// "registeredForPush": the push token as AndroidRegistrationId.
class RegisteredForPushEvent final : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.RegisteredForPushEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"registeredForPush", true};
    static constexpr std::string_view kCategory = "OneSignal";
    static void Describe(core::reflection::Registry& registry);

    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<Analytics::EventParam> Params() const override;

    Analytics::VantrelAnalytics::OptionalParam<std::string> AndroidRegistrationId;
    Analytics::VantrelAnalytics::OptionalParam<std::string> PushNotificationToken;
};

// "[k=v, k2=v2]", or "null" without data.
std::string AdditionalDataText(const platform::push::AdditionalData& data);

class OneSignalManager final : public IPushNotification, public runtime::util::SingleInstance<OneSignalManager> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.OneSignalManager";
    static constexpr const char* kHasAskedKey = "OneSignalManagerHasAskedForNotificationsPermission";
    static constexpr const char* kPlayerIdKey = "OneSignalManagerPlayerId";

    // Works on the current engine's SDK; the analytics are where "registeredForPush" goes (none:
    // not logged). Throws runtime::util::SingleInstanceAlreadyInitialized while another lives.
    OneSignalManager(const std::string& appId, std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                     std::shared_ptr<Analytics::IAnalytics> analytics);
    ~OneSignalManager() override;

    Foundation::EventView<const PushNotificationData&> PushNotificationReceived() override { return received_; }
    Foundation::EventView<const PushNotificationData&> PushNotificationOpened() override { return opened_; }
    bool ShouldAskForPermission() override { return !HasAskedForNotificationsPermission(); }
    bool IsRegisteredForNotifications() override { return isRegisteredForNotifications_; }
    std::string GetPlayerId() override;
    void RegisterForPush() override;
    void RegisterTagsProvider(std::shared_ptr<IPushTagProvider> tagProvider) override { tagProvider_ = std::move(tagProvider); }
    void EnableSubscription() override;
    void DisableSubscription() override;

private:
    static bool HasAskedForNotificationsPermission();
    static void SetHasAskedForNotificationsPermission();
    void Initialize(const std::string& appId);
    void LogNotificationsState(const std::string& context);
    void HandlePushRegistration(platform::push::Permission permission);
    void HandleNotificationPermissionChanged(platform::push::Permission current, platform::push::Permission previous);
    std::optional<platform::push::Notification> HandleNotificationReceived(const platform::push::Notification& notification);
    void HandleNotificationOpened(const platform::push::OpenedResult& result);
    void BootCompletedHandler();
    void HandleApplicationWillEnterForeground();
    void SendTags();

    std::shared_ptr<IPushTagProvider> tagProvider_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    engine::Event<const PushNotificationData&> received_;
    engine::Event<const PushNotificationData&> opened_;
    bool isRegisteredForNotifications_ = false;
    std::string pushNotificationsToken_;
    bool bootHasCompleted_ = false;
    // A prompt is on screen: a second request before its answer would prompt again.
    bool promptPending_ = false;
    // Cleared on destruction, so an answer that arrives after the manager is gone is dropped.
    std::shared_ptr<OneSignalManager*> alive_;
    engine::Subscriptions subscriptions_;
};

}  // namespace VantrelModules::Notifications
