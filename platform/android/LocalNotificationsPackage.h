// The Android local-notifications package, as a stand-in: notification channels, notifications
// scheduled for a time (each given an integer id by the package), updated in place by that id,
// cancelled one by one or all together. It keeps what is pending and counts every call; a test can
// make the next send throw. One package per engine run. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::android {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // Android: 3 default, 4 high
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    int lockScreenVisibility = 0;  // Android: 0 private
};

struct AndroidNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t fireTimeUtcTicks = 0;  // 100 ns ticks from 0001-01-01 UTC
    bool shouldAutoCancel = false;
    bool showTimestamp = false;
    int number = 0;
};

struct ScheduledAndroidNotification {
    AndroidNotification notification;
    std::string channelId;
};

class LocalNotificationsPackage {
public:
    // The package of the current engine's run.
    static LocalNotificationsPackage& ForRun();

    void RegisterNotificationChannel(const NotificationChannel& channel);
    // Returns the package's id for the new notification. std::runtime_error when told to fail, or
    // for a channel never registered.
    int SendNotification(const AndroidNotification& notification, const std::string& channelId);
    // Replaces the pending notification of that id; an unknown id schedules it under that id.
    void UpdateScheduledNotification(int id, const AndroidNotification& notification, const std::string& channelId);
    void CancelNotification(int id);
    void CancelAllNotifications();

    // The next send throws (once).
    void ThrowOnNextSend() { throwOnNextSend_ = true; }

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::map<int, ScheduledAndroidNotification>& pending() const { return pending_; }
    int sends() const { return sends_; }
    int updates() const { return updates_; }
    int cancels() const { return cancels_; }
    int cancelAlls() const { return cancelAlls_; }
    // Every platform call, in order: "send <id>", "update <id>", "cancel <id>", "cancelAll".
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::vector<NotificationChannel> channels_;
    std::map<int, ScheduledAndroidNotification> pending_;
    int nextId_ = 1;
    bool throwOnNextSend_ = false;
    int sends_ = 0;
    int updates_ = 0;
    int cancels_ = 0;
    int cancelAlls_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace platform::android
