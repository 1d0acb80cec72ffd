/*
 * Turns reminders into platform notifications at a fixed hour of the device's day. The scheduler
 * takes a moment and finds the next time the local clock reaches the reminder's hour, then
 * replaces any notification with the same id. The reminder classes supply the text and the
 * starting day, and decide when to schedule by subscribing to app resume and to daily quest or VIP
 * events. Since scheduling replaces by id, these events may fire repeatedly without piling up
 * duplicates.
 */
#include "game/notifications/LocalNotificationScheduler.h"

#include "core/logging/Log.h"
#include "runtime/util/random/Lottery.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/localisation/L.h"

namespace Fablewick::Notifications {

namespace {

using runtime::util::DateTime;
using runtime::util::DateTimeKind;
using VantrelModules::Localization::L;

const VantrelModules::VantrelLogging::NamedLogCategory kLogCategory("LocalNotificationScheduler");

// A date read as a local clock reading: a UTC date is moved to the device's zone first.
DateTime AsLocal(const DateTime& date) {
    if (date.Kind() == DateTimeKind::Utc) return date.ToLocalTime();
    // Only relabels the value: an unspecified 18:00 becomes 18:00 local with no shift.
    return DateTime::SpecifyKind(date, DateTimeKind::Local);
}

}  // namespace

// Gives the first full hour strictly later than the given moment, in UTC. With hour 18, a local
// time of 17:59 gives 18:00 the same day, while 18:00 or 18:30 gives 18:00 the next day. Hour 0
// therefore always means the coming midnight.
DateTime LocalNotificationScheduler::GetDateForNotification(const DateTime& after, int hour) {
    const DateTime local = AsLocal(after);
    DateTime day = local.Date();
    if (local.Hour() >= hour) day = day.AddDays(1);
    // The hour is added in local time and converted last, so the reminder follows the device's
    // clock and not UTC.
    return day.AddHours(hour).ToUniversalTime();
}

void LocalNotificationScheduler::Schedule(ILocalNotification& notification, const DateTime& after) {
    const std::string id = notification.NotificationID();
    // Cancelled first, so a rescheduled reminder always becomes a new platform notification.
    scheduler->CancelNotification(id);
    const DateTime utcWhen = GetDateForNotification(after, notification.DayHour());
    VantrelModules::VantrelLogging::Log::Debug(kLogCategory, [&] {
        return "NotificationManager/ScheduleNotification - notificationID=" + id + ", scheduleAt=" + utcWhen.ToLocalTime().ToString() +
               ", utcScheduledAt=" + utcWhen.ToString();
    });
    // Must carry the id cancelled above, or the next reschedule would not find this notification.
    LN::Notification record(id);
    record.UtcWhen = utcWhen;
    record.BadgeCount = 1;
    record.Body = notification.AlertBody();
    record.Title = L::Get("play now");
    record.IsImportant = false;
    record.Subtitle = "";
    scheduler->ScheduleNotification(record);
}

// ---- come back tomorrow ---------------------------------------------------------------------------

const std::vector<std::string>& ReturnToGameNotification::Texts() {
    // These sentences double as localisation keys: AlertBody passes the drawn one to L::Get, so
    // changing a text here also changes its key.
    static const std::vector<std::string> texts{
        "The kittens are hungry again. Come feed them some pindles!",
        "The cats are missing you! Come back and bring some pindles!",
        "The cats are already lining up, waiting for your pindles!",
    };
    return texts;
}

ReturnToGameNotification::ReturnToGameNotification(std::shared_ptr<ILocalNotificationScheduler> localNotificationScheduler)
    : LocalNotificationBase(std::move(localNotificationScheduler)) {
    // Each resume schedules again, which keeps pushing the reminder back while the player keeps
    // returning.
    resumed = VantrelModules::DeviceUtils::ActivityManager::onResumeEvent().Subscribe([this] { ScheduleNotification(); });
}

std::string ReturnToGameNotification::AlertBody() {
    // A fresh draw on each call, so the text may change from one reschedule to the next.
    VantrelModules::Random::Lottery<std::string> lottery(Texts());
    return L::Get(lottery.PickRandomItem(false));
}

// Midnight at the start of tomorrow. Used as the starting moment of Schedule, hour 18 gives
// tomorrow at 18:00.
DateTime ReturnToGameNotification::GetDayToSchedule() { return DateTime::Today().AddDays(1); }

// ---- the daily quest ------------------------------------------------------------------------------

DailyQuestNotification::DailyQuestNotification(std::shared_ptr<ILocalNotificationScheduler> localNotificationScheduler,
                                               std::shared_ptr<IDailyQuestForNotifications> dailyQuestManager,
                                               std::function<DailyQuestNotificationConfig()> configGetter)
    : LocalNotificationBase(std::move(localNotificationScheduler)), dailyQuestManager(std::move(dailyQuestManager)),
      configGetter(std::move(configGetter)) {
    auto schedule = [this] { ScheduleNotificationsForDailyQuests(); };
    subscriptions += VantrelModules::DeviceUtils::ActivityManager::onResumeEvent().Subscribe(schedule);
    // Goes through this-> because the parameter of the same name has been moved from and is null
    // here.
    subscriptions += this->dailyQuestManager->OnChallengeReset().Subscribe(schedule);
    subscriptions += this->dailyQuestManager->OnQuestCompleted().Subscribe(schedule);
}

std::string DailyQuestNotification::AlertBody() { return L::Get(kText); }

// One day before expiry. As Schedule moves forward by at most a day, the reminder falls no later
// than the expiry: for an expiry on the 10th at 20:00 local and hour 18, it starts from the 9th at
// 20:00 and lands on the 10th at 18:00.
DateTime DailyQuestNotification::GetDayToSchedule() { return dailyQuestManager->CurrentQuestExpiryEnd().AddDays(-1); }

void DailyQuestNotification::ScheduleNotificationsForDailyQuests() {
    if (!dailyQuestManager->IsChallengeAvailable()) return;
    const int daysLeft = dailyQuestManager->DaysLeftInChallenge();
    // Zero means no challenge or none left. With DaysToEndNotification at 2, one or two days left
    // schedule and three do not; the default of 0 rules out any positive count. The configuration
    // is fetched on each call, so a changed value counts from the next event.
    if (daysLeft == 0 || daysLeft > configGetter().DaysToEndNotification) return;
    ScheduleNotification();
}

// ---- VIP ------------------------------------------------------------------------------------------

VIPReadyNotification::VIPReadyNotification(std::shared_ptr<IVipBonusState> vipManager,
                                           std::shared_ptr<ILocalNotificationScheduler> localNotificationScheduler)
    : LocalNotificationBase(std::move(localNotificationScheduler)), vipManager(std::move(vipManager)) {
    // Claiming the bonus withdraws the reminder, which would otherwise announce a gift already
    // taken.
    subscriptions += this->vipManager->BonusClaimed().Subscribe([this] { CancelNotification(); });
    subscriptions += VantrelModules::DeviceUtils::ActivityManager::onResumeEvent().Subscribe([this] {
        // Checked at each resume, not at construction, because both answers can change while the
        // app lives.
        if (this->vipManager->UserIsVip() && this->vipManager->IsBonusPending()) ScheduleNotification();
    });
}

std::string VIPReadyNotification::AlertBody() { return L::Get("You VIC gift is ready! Come and claim it!"); }

DateTime VIPReadyNotification::GetDayToSchedule() { return DateTime::Today(); }

}  // namespace Fablewick::Notifications
