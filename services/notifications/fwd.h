// The services_notifications library's types, declared once (namespace VantrelModules::Notifications).
#pragma once

namespace VantrelModules::Notifications {
struct Notification;
class IScheduler;
class Scheduler;
class IPlatformAdapter;
class IPushNotification;
class IPushTagProvider;
struct PushNotificationData;
class OneSignalManager;
struct AskForNotificationConfig;
class IAskForNotifications;
class IPersistedNotificationData;
}  // namespace VantrelModules::Notifications
