// A scheduler that keeps what it is asked, for the tests of the modules that schedule local
// notifications.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/notifications/local/LocalNotifications.h"

namespace VantrelModules::Notifications {

// Every call as a line ("enable", "disable", "schedule <id>", "cancel <id>"), every record
// scheduled in order, and the pending ones by id. A blank id is ignored, as the scheduler does.
class RecordingScheduler final : public IScheduler {
public:
    void EnableNotifications() override {
        enabled = true;
        calls.push_back("enable");
    }
    void DisableNotifications() override {
        enabled = false;
        calls.push_back("disable");
    }
    void ScheduleNotification(const Notification& notification) override {
        if (IsBlankId(notification.Id)) return;
        calls.push_back("schedule " + notification.Id);
        scheduled.push_back(notification);
        pending.insert_or_assign(notification.Id, notification);
    }
    void CancelNotification(const std::string& id) override {
        calls.push_back("cancel " + id);
        pending.erase(id);
    }
    bool AreNotificationsEnabled() override { return enabled; }
    bool Contains(const std::string& id) override { return pending.contains(id); }

    bool enabled = true;
    std::vector<std::string> calls;
    std::vector<Notification> scheduled;
    std::map<std::string, Notification> pending;
};

}  // namespace VantrelModules::Notifications
