/*
 * Holds notification requests in memory as plain vectors, so a caller can check what is still
 * scheduled and which ids were passed to cancel.
 */
#include "services/liveops/features/manager/FeatureManagerPorts.h"

#include <algorithm>
#include <cctype>

namespace VantrelModules::FeatureManager {

void RecordingNotificationScheduler::ScheduleNotification(const Notification& notification) {
    // all_of is true for an empty range, so this one test drops both "" and "  ".
    if (std::all_of(notification.Id.begin(), notification.Id.end(), [](unsigned char c) { return std::isspace(c); })) return;
    auto same = std::find_if(scheduled.begin(), scheduled.end(), [&](const Notification& n) { return n.Id == notification.Id; });
    if (same != scheduled.end())
        *same = notification;
    else
        scheduled.push_back(notification);
}

void RecordingNotificationScheduler::CancelNotification(const std::string& id) {
    cancelled.push_back(id);
    std::erase_if(scheduled, [&id](const Notification& n) { return n.Id == id; });
}

const Notification* RecordingNotificationScheduler::Find(const std::string& id) const {
    auto found = std::find_if(scheduled.begin(), scheduled.end(), [&id](const Notification& n) { return n.Id == id; });
    // The pointer aims into the vector, so use it before the next schedule or cancel call.
    return found == scheduled.end() ? nullptr : &*found;
}

}  // namespace VantrelModules::FeatureManager
