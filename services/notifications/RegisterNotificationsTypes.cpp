/*
 * Enters the notification types in the reflection registry: some describe themselves through their
 * own function, and the rest are declared here directly with their bases and interfaces.
 */
#include "services/notifications/RegisterNotificationsTypes.h"

#include "core/reflection/Registry.h"
#include "services/notifications/local/LocalNotificationsSystemBuilder.h"
#include "services/notifications/prompt/AskForNotifications.h"
#include "services/notifications/push/OneSignalManager.h"
#include "services/notifications/push/OneSignalSystemBuilder.h"

namespace VantrelModules::Notifications {

void RegisterNotificationsTypes(core::reflection::Registry& registry) {
    LocalNotificationsSystemBuilder::Describe(registry);
    OneSignalSystemBuilder::Describe(registry);
    RegisteredForPushEvent::Describe(registry);
    // The start-up reset finds the manager's single-instance slot through this.
    runtime::util::SingleInstance<OneSignalManager>::Register(registry, "VantrelModules.Notifications.SingleInstance<OneSignalManager>");
    // The base named here is the same SingleInstance instantiation that was registered just above,
    // which ties the manager's entry to its slot.
    registry.Class<OneSignalManager>().Base<runtime::util::SingleInstance<OneSignalManager>>().Implements<IPushNotification>();
    registry.Interface<IAskForNotifications>();
    DescribeAskForNotificationConfig(registry);
}

}  // namespace VantrelModules::Notifications
