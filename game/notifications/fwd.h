// The game_notifications library's types, declared once (namespace Fablewick::Notifications).
#pragma once

namespace Fablewick::Notifications {
// Names only: enough to declare pointers and references to these types. Deriving from them,
// creating them or calling their members needs the header that defines them.
class ILocalNotification;
class ILocalNotificationScheduler;
class LocalNotificationScheduler;
class ReturnToGameNotification;
class DailyQuestNotification;
class IDailyQuestForNotifications;
class NotificationsButton;
class NotificationsButtonController;
class IAskForNotificationView;
class AskForNotificationView;
class AskForNotificationController;
class IAskForNotificationFactory;
}  // namespace Fablewick::Notifications
