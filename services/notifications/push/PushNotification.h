// What the game knows of push notifications: the notification as handed on, the tag provider,
// and IPushNotification, the push manager's face to the game.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/lifecycle/EventView.h"
#include "platform/push/PushSdk.h"

namespace VantrelModules::Notifications {

struct PushNotificationPayload {
    std::string title;
    std::string body;
    std::string launchURL;
    // The notification's custom data as the SDK delivered it (the same object); none when absent.
    platform::push::AdditionalData additionalData;
};

struct PushNotificationData {
    PushNotificationPayload payload;
};

class IPushTagProvider {
public:
    virtual ~IPushTagProvider() = default;
    virtual std::map<std::string, std::string> GetTags() = 0;
};

class IPushNotification {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.IPushNotification";
    virtual ~IPushNotification() = default;
    // A notification that arrived while the game is in the foreground.
    virtual Foundation::EventView<const PushNotificationData&> PushNotificationReceived() = 0;
    // A notification the player opened.
    virtual Foundation::EventView<const PushNotificationData&> PushNotificationOpened() = 0;
    // True until the player was asked for the permission.
    virtual bool ShouldAskForPermission() = 0;
    virtual bool IsRegisteredForNotifications() = 0;
    // The push service's id of this installation; empty while there is none.
    virtual std::string GetPlayerId() = 0;
    // Asks the player for the permission, once per installation.
    virtual void RegisterForPush() = 0;
    // Its tags are sent at the next boot completion or return to the foreground.
    virtual void RegisterTagsProvider(std::shared_ptr<IPushTagProvider> tagProvider) = 0;
    virtual void EnableSubscription() = 0;
    virtual void DisableSubscription() = 0;
};

}  // namespace VantrelModules::Notifications
