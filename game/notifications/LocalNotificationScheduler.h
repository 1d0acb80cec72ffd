// The game's reminders: each is shown at a local hour on a chosen day, with the title "play now"
// on the unintrusive channel. A rescheduled reminder always replaces the earlier one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "game/notifications/DailyQuestPorts.h"
#include "runtime/util/time/DateTime.h"
#include "services/notifications/local/LocalNotifications.h"

namespace Fablewick::Notifications {

namespace LN = VantrelModules::Notifications;

class ILocalNotification {
public:
    virtual ~ILocalNotification() = default;
    virtual std::string NotificationID() = 0;
    // The text shown, translated now.
    virtual std::string AlertBody() = 0;
    // The local hour of the day.
    virtual int DayHour() = 0;
};

class ILocalNotificationScheduler {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Notifications.ILocalNotificationScheduler";
    virtual ~ILocalNotificationScheduler() = default;
    // Shows the notification at its hour on the day of `after`, or on the next day once that hour
    // has passed on it.
    virtual void Schedule(ILocalNotification& notification, const runtime::util::DateTime& after) = 0;
    virtual void CancelNotification(ILocalNotification& notification) = 0;
};

class LocalNotificationScheduler final : public ILocalNotificationScheduler {
public:
    explicit LocalNotificationScheduler(std::shared_ptr<LN::IScheduler> scheduler) : scheduler(std::move(scheduler)) {}
    void Schedule(ILocalNotification& notification, const runtime::util::DateTime& after) override;
    void CancelNotification(ILocalNotification& notification) override { scheduler->CancelNotification(notification.NotificationID()); }

    // The UTC time of `hour` on the local day of `after`, or of the next day once that hour has passed.
    static runtime::util::DateTime GetDateForNotification(const runtime::util::DateTime& after, int hour);

private:
    std::shared_ptr<LN::IScheduler> scheduler;
};

class LocalNotificationBase : public ILocalNotification {
public:
    explicit LocalNotificationBase(std::shared_ptr<ILocalNotificationScheduler> localNotificationScheduler)
        : localNotificationScheduler(std::move(localNotificationScheduler)) {}
    // The day on which to show it.
    virtual runtime::util::DateTime GetDayToSchedule() = 0;
    void ScheduleNotification() { localNotificationScheduler->Schedule(*this, GetDayToSchedule()); }
    void CancelNotification() { localNotificationScheduler->CancelNotification(*this); }

protected:
    std::shared_ptr<ILocalNotificationScheduler> localNotificationScheduler;
};

// Come back tomorrow: every resume moves it to 21:00 tomorrow, with a newly drawn text.
class ReturnToGameNotification final : public LocalNotificationBase {
public:
    static constexpr const char* kId = "returnToGame";
    static const std::vector<std::string>& Texts();
    explicit ReturnToGameNotification(std::shared_ptr<ILocalNotificationScheduler> localNotificationScheduler);
    std::string NotificationID() override { return kId; }
    std::string AlertBody() override;
    int DayHour() override { return 21; }
    runtime::util::DateTime GetDayToSchedule() override;

private:
    engine::Subscription resumed;
};

// The daily quest is about to expire: 21:00 on the day before the quest's expiry end, once the
// challenge has at most the configured number of days left.
class DailyQuestNotification final : public LocalNotificationBase {
public:
    static constexpr const char* kId = "dailyQuest3HoursLeftNotification";
    static constexpr const char* kText = "Your daily quest expires in 3 hours. Don't miss it!";
    DailyQuestNotification(std::shared_ptr<ILocalNotificationScheduler> localNotificationScheduler,
                           std::shared_ptr<IDailyQuestForNotifications> dailyQuestManager,
                           std::function<DailyQuestNotificationConfig()> configGetter);
    std::string NotificationID() override { return kId; }
    std::string AlertBody() override;
    int DayHour() override { return 21; }
    runtime::util::DateTime GetDayToSchedule() override;
    void ScheduleNotificationsForDailyQuests();

private:
    std::shared_ptr<IDailyQuestForNotifications> dailyQuestManager;
    std::function<DailyQuestNotificationConfig()> configGetter;
    engine::Subscriptions subscriptions;
};

// What the VIP reminder reads of the VIP program.
// Port: to be filled by the VIP program (game/store/vip/) if the VIP reminder is ever made; the
// start-up makes none, so nothing fills it today.
class IVipBonusState {
public:
    virtual ~IVipBonusState() = default;
    virtual bool UserIsVip() = 0;
    virtual bool IsBonusPending() = 0;
    virtual VantrelModules::Foundation::EventView<> BonusClaimed() = 0;
};

// Defined for completeness; the start-up never creates it, so "vipReady" is never scheduled.
class VIPReadyNotification final : public LocalNotificationBase {
public:
    static constexpr const char* kId = "vipReady";
    VIPReadyNotification(std::shared_ptr<IVipBonusState> vipManager, std::shared_ptr<ILocalNotificationScheduler> localNotificationScheduler);
    std::string NotificationID() override { return kId; }
    std::string AlertBody() override;
    int DayHour() override { return 21; }
    runtime::util::DateTime GetDayToSchedule() override;

private:
    std::shared_ptr<IVipBonusState> vipManager;
    engine::Subscriptions subscriptions;
};

}  // namespace Fablewick::Notifications
