#include "platform/android/LocalNotificationsPackage.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace platform::android {

LocalNotificationsPackage& LocalNotificationsPackage::ForRun() { return engine::Engine::Current().RunState<LocalNotificationsPackage>(); }

void LocalNotificationsPackage::RegisterNotificationChannel(const NotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels_.end()) *same = channel;
    else channels_.push_back(channel);
}

int LocalNotificationsPackage::SendNotification(const AndroidNotification& notification, const std::string& channelId) {
    ++sends_;
    if (throwOnNextSend_) {
        throwOnNextSend_ = false;
        throw std::runtime_error("The notification manager refused the notification");
    }
    if (std::none_of(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == channelId; }))
        throw std::runtime_error("No notification channel \"" + channelId + "\"");
    const int id = nextId_++;
    pending_[id] = {notification, channelId};
    calls_.push_back("send " + std::to_string(id));
    return id;
}

void LocalNotificationsPackage::UpdateScheduledNotification(int id, const AndroidNotification& notification, const std::string& channelId) {
    ++updates_;
    pending_[id] = {notification, channelId};
    calls_.push_back("update " + std::to_string(id));
}

void LocalNotificationsPackage::CancelNotification(int id) {
    ++cancels_;
    pending_.erase(id);
    calls_.push_back("cancel " + std::to_string(id));
}

void LocalNotificationsPackage::CancelAllNotifications() {
    ++cancelAlls_;
    pending_.clear();
    calls_.push_back("cancelAll");
}

}  // namespace platform::android
