// The local notifications: the pending records kept signed on the device, the enabled flag, the
// scheduler that hands records to the platform while notifications are on, and its analytics.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/prefs/ILocalStorageObject.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/VantrelAnalytics.h"
#include "services/notifications/local/Notification.h"

namespace core::reflection {
class Registry;
}
namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::Notifications {

// The names of the three signed entries: the domain joined with each key.
inline constexpr const char* kLocalStorageDomain = "LocalNotifications";
inline constexpr const char* kNotificationsKey = "Notifications";
inline constexpr const char* kEnabledKey = "Enabled";
inline constexpr const char* kAndroidIdsKey = "AndroidIds";

// Empty or only white space: an id the scheduler ignores.
bool IsBlankId(const std::string& id);

// Stand-in for the tests of its callers: RecordingScheduler (RecordingScheduler.h).
class IScheduler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.IScheduler";
    virtual ~IScheduler() = default;
    // Does nothing when already enabled; otherwise hands every unexpired record to the platform.
    virtual void EnableNotifications() = 0;
    // Cancels every platform notification; the records stay for a later enabling.
    virtual void DisableNotifications() = 0;
    // Replaces the record of the same id; an empty or blank id is ignored. Stored also while
    // notifications are off.
    virtual void ScheduleNotification(const Notification& notification) = 0;
    // Nothing for an unknown or expired id.
    virtual void CancelNotification(const std::string& id) = 0;
    virtual bool AreNotificationsEnabled() = 0;
    // Whether an unexpired record has that id.
    virtual bool Contains(const std::string& id) = 0;
};

class INotificationRepository {
public:
    virtual ~INotificationRepository() = default;
    // Lookups first drop and store away every record whose time has passed.
    virtual std::optional<Notification> GetById(const std::string& id) = 0;
    virtual std::vector<Notification> GetAll() = 0;
    virtual void Add(const Notification& notification) = 0;
    // Removes the first record of that id.
    virtual void Remove(const std::string& id) = 0;
};

class ISettings {
public:
    virtual ~ISettings() = default;
    virtual bool GetNotificationsAreEnabled() = 0;
    virtual void SaveNotificationsAreEnabled(bool enabled) = 0;
};

// What reaches the device's notification service.
class IPlatformAdapter {
public:
    virtual ~IPlatformAdapter() = default;
    // False when the platform did not take it (the failure is reported by the adapter).
    virtual bool Schedule(const Notification& notification) = 0;
    // Replaces the platform notification of that id in place; one the adapter holds no entry for
    // is scheduled anew. False when the platform did not take it.
    virtual bool Update(const Notification& notification) = 0;
    virtual void Cancel(const std::string& id) = 0;
    virtual void Schedule(const std::vector<Notification>& notifications) = 0;
    virtual void CancelAll() = 0;
};

class NotificationRepository final : public INotificationRepository {
public:
    NotificationRepository(std::shared_ptr<VantrelPrefs::ILocalStorageObject<std::vector<Notification>>> localStorageNotifications,
                           std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime);
    std::optional<Notification> GetById(const std::string& id) override;
    std::vector<Notification> GetAll() override;
    void Add(const Notification& notification) override;
    void Remove(const std::string& id) override;

private:
    void RemoveExpired();

    std::shared_ptr<VantrelPrefs::ILocalStorageObject<std::vector<Notification>>> localStorageNotifications;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime;
    std::vector<Notification> notifications;
};

// A new installation starts enabled.
class Settings final : public ISettings {
public:
    explicit Settings(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistentSettings>> localStoragePersistentSettings);
    bool GetNotificationsAreEnabled() override { return persistentSettings.NotificationsAreEnabled; }
    // Stores only a change.
    void SaveNotificationsAreEnabled(bool enabled) override;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistentSettings>> localStoragePersistentSettings;
    PersistentSettings persistentSettings;
};

// The result of one scheduling, for the analytics wrapper.
enum class ScheduleOutcome {
    Ignored,   // blank id
    Handed,    // the platform took it
    Stored,    // kept while notifications are off
    Refused,   // the platform failed; the record stays pending
};

class Scheduler final : public IScheduler {
public:
    Scheduler(std::shared_ptr<IPlatformAdapter> platform, std::shared_ptr<INotificationRepository> notificationRepository,
              std::shared_ptr<ISettings> settings);
    void EnableNotifications() override;
    void DisableNotifications() override;
    void ScheduleNotification(const Notification& notification) override { Schedule(notification); }
    ScheduleOutcome Schedule(const Notification& notification);
    void CancelNotification(const std::string& id) override;
    bool AreNotificationsEnabled() override { return settings->GetNotificationsAreEnabled(); }
    bool Contains(const std::string& id) override { return notificationRepository->GetById(id).has_value(); }

private:
    std::shared_ptr<IPlatformAdapter> platform;
    std::shared_ptr<INotificationRepository> notificationRepository;
    std::shared_ptr<ISettings> settings;
};

// "localNotificationScheduled": the body, the time as whole Unix seconds, and the id.
class ScheduledEvent final : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.ScheduledEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"localNotificationScheduled", true};
    static constexpr std::string_view kCategory = "LocalNotifications";
    static void Describe(core::reflection::Registry& registry);

    explicit ScheduledEvent(const Notification& notification);
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<Analytics::EventParam> Params() const override;

    Analytics::VantrelAnalytics::RequiredParam<std::string> NotificationBody;
    Analytics::VantrelAnalytics::RequiredParam<std::string> Time;
    Analytics::VantrelAnalytics::RequiredParam<std::string> NotificationId;
};

// Forwards to the scheduler and logs a scheduled event for a notification that the platform took
// or that was stored while notifications are off, and that has not already expired.
class SchedulerAnalytics final : public IScheduler {
public:
    SchedulerAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<Scheduler> scheduler);
    void EnableNotifications() override { scheduler->EnableNotifications(); }
    void DisableNotifications() override { scheduler->DisableNotifications(); }
    void ScheduleNotification(const Notification& notification) override;
    void CancelNotification(const std::string& id) override { scheduler->CancelNotification(id); }
    bool AreNotificationsEnabled() override { return scheduler->AreNotificationsEnabled(); }
    bool Contains(const std::string& id) override { return scheduler->Contains(id); }

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<Scheduler> scheduler;
};

}  // namespace VantrelModules::Notifications
