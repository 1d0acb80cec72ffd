/*
 * Keeps pending notifications on the device and passes them to the platform while the enabled flag
 * is on. The scheduler joins three parts: the repository holds the records, the settings hold the
 * flag, and the platform adapter does the delivery. Records are stored whether or not the platform
 * has them, so turning notifications off cancels on the platform alone and turning them on hands
 * over what is still pending. Repository and settings each load once, then answer from memory and
 * write changes back. The analytics wrapper sits in front of the scheduler and logs according to
 * the outcome it returns.
 */
#include "services/notifications/local/LocalNotifications.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/reflection/ClassBuilder.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::Notifications {

namespace {

// One list serves both Params and Describe, so the parameters an event sends and those the
// registry describes stay the same.
auto ScheduledEventMembers() {
    return std::make_tuple(Analytics::EventParamField("Notification", &ScheduledEvent::NotificationBody),
                           Analytics::EventParamField("Time", &ScheduledEvent::Time),
                           Analytics::EventParamField("NotificationId", &ScheduledEvent::NotificationId));
}

}  // namespace

// An empty id passes too, since all_of is true for an empty range. The lambda takes unsigned char
// because isspace is undefined for negative values.
bool IsBlankId(const std::string& id) {
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// ---- repository ---------------------------------------------------------------------------------

NotificationRepository::NotificationRepository(
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<std::vector<Notification>>> localStorageNotifications,
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime)
    : localStorageNotifications(std::move(localStorageNotifications)), vantrelDateTime(std::move(vantrelDateTime)) {
    // The bare name would mean the constructor's parameter, which has already been moved from;
    // this-> reaches the member.
    notifications = this->localStorageNotifications->Load();
}

void NotificationRepository::RemoveExpired() {
    const double now = UnixSeconds(vantrelDateTime->UtcNow());
    // The comparison is strict, so a record due exactly now is kept. The list is saved after each
    // pass, even when nothing was dropped.
    std::erase_if(notifications, [now](const Notification& n) { return UnixSeconds(n.UtcWhen) < now; });
    localStorageNotifications->Save(notifications);
}

std::optional<Notification> NotificationRepository::GetById(const std::string& id) {
    RemoveExpired();
    auto found = std::find_if(notifications.begin(), notifications.end(), [&](const Notification& n) { return n.Id == id; });
    if (found == notifications.end()) return std::nullopt;
    // Returned as a copy, so the caller can still use it after removing the record.
    return *found;
}

std::vector<Notification> NotificationRepository::GetAll() {
    RemoveExpired();
    return notifications;
}

// Does not look for a record with the same id; Scheduler::Schedule removes the old one first to
// keep ids unique.
void NotificationRepository::Add(const Notification& notification) {
    notifications.push_back(notification);
    localStorageNotifications->Save(notifications);
}

void NotificationRepository::Remove(const std::string& id) {
    auto found = std::find_if(notifications.begin(), notifications.end(), [&](const Notification& n) { return n.Id == id; });
    if (found == notifications.end()) return;
    notifications.erase(found);
    localStorageNotifications->Save(notifications);
}

// ---- settings -----------------------------------------------------------------------------------

Settings::Settings(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistentSettings>> localStoragePersistentSettings)
    : localStoragePersistentSettings(std::move(localStoragePersistentSettings)) {
    // Writes the default on the first run, so that the load below finds an entry.
    if (!this->localStoragePersistentSettings->Exists()) this->localStoragePersistentSettings->Save(PersistentSettings{true});
    persistentSettings = this->localStoragePersistentSettings->Load();
}

void Settings::SaveNotificationsAreEnabled(bool enabled) {
    if (enabled == persistentSettings.NotificationsAreEnabled) return;
    persistentSettings.NotificationsAreEnabled = enabled;
    localStoragePersistentSettings->Save(persistentSettings);
}

// ---- scheduler ----------------------------------------------------------------------------------

Scheduler::Scheduler(std::shared_ptr<IPlatformAdapter> platform, std::shared_ptr<INotificationRepository> notificationRepository,
                     std::shared_ptr<ISettings> settings)
    : platform(std::move(platform)), notificationRepository(std::move(notificationRepository)), settings(std::move(settings)) {}

ScheduleOutcome Scheduler::Schedule(const Notification& notification) {
    if (IsBlankId(notification.Id)) return ScheduleOutcome::Ignored;
    // The lookup drops expired records first, so an id whose old record has passed counts as new
    // and goes to the platform's Schedule, not Update.
    const std::optional<Notification> existing = notificationRepository->GetById(notification.Id);
    const bool enabled = settings->GetNotificationsAreEnabled();
    ScheduleOutcome outcome = ScheduleOutcome::Stored;
    if (existing) {
        if (enabled) outcome = platform->Update(notification) ? ScheduleOutcome::Handed : ScheduleOutcome::Refused;
        // Removed whatever the platform answered, and also while notifications are off, because
        // the Add below would otherwise leave two records of this id.
        notificationRepository->Remove(existing->Id);
    } else if (enabled) {
        outcome = platform->Schedule(notification) ? ScheduleOutcome::Handed : ScheduleOutcome::Refused;
    }
    // Kept also when the platform refused it, so that the next enabling hands it over again.
    notificationRepository->Add(notification);
    return outcome;
}

void Scheduler::CancelNotification(const std::string& id) {
    const std::optional<Notification> existing = notificationRepository->GetById(id);
    if (!existing) return;
    // While notifications are off the platform is not called, as DisableNotifications has already
    // cancelled everything there; the record still has to go, or the next enabling would schedule
    // it.
    if (settings->GetNotificationsAreEnabled()) platform->Cancel(id);
    notificationRepository->Remove(id);
}

// The early return keeps a repeated call from handing the same records over twice. GetAll drops
// the expired ones before the rest reach the platform.
void Scheduler::EnableNotifications() {
    if (settings->GetNotificationsAreEnabled()) return;
    settings->SaveNotificationsAreEnabled(true);
    platform->Schedule(notificationRepository->GetAll());
}

// The repository is left alone, which is what lets EnableNotifications restore the pending
// records.
void Scheduler::DisableNotifications() {
    if (!settings->GetNotificationsAreEnabled()) return;
    settings->SaveNotificationsAreEnabled(false);
    platform->CancelAll();
}

// ---- analytics ----------------------------------------------------------------------------------

ScheduledEvent::ScheduledEvent(const Notification& notification) {
    NotificationBody = notification.Body;
    // Whole seconds: the record's time to the second, never a fraction.
    Time = std::to_string(static_cast<long long>(std::floor(UnixSeconds(notification.UtcWhen))));
    NotificationId = notification.Id;
}

std::vector<Analytics::EventParam> ScheduledEvent::Params() const { return Analytics::ListParams(*this, ScheduledEventMembers()); }

void ScheduledEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<ScheduledEvent>().Base<Analytics::BasicEvent>().Attribute(kEvent).Attribute(
        VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
    Analytics::DescribeEventParams(builder, ScheduledEventMembers());
}

SchedulerAnalytics::SchedulerAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<Scheduler> scheduler)
    : analytics(std::move(analytics)), scheduler(std::move(scheduler)) {}

// Calls Schedule, not ScheduleNotification, because it needs the outcome.
void SchedulerAnalytics::ScheduleNotification(const Notification& notification) {
    const ScheduleOutcome outcome = scheduler->Schedule(notification);
    // A refused notification is still pending, so Contains alone would report it as scheduled.
    if (outcome != ScheduleOutcome::Handed && outcome != ScheduleOutcome::Stored) return;
    // Contains drops expired records before it looks. At time 1000, a notification set for 990 is
    // added by Schedule, removed here and not logged.
    if (!scheduler->Contains(notification.Id)) return;
    // Analytics may be null; the notification has been scheduled by then and just the event is
    // left out.
    if (analytics) analytics->LogEvent(ScheduledEvent(notification));
}

}  // namespace VantrelModules::Notifications
