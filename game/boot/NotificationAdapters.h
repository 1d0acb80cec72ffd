// The local notifications and the push manager behind the ports that lower libraries declared for
// them: the feature manager's scheduler and device registration's push player id. Both are
// composed before the notification modules are, so each adapter is attached to its module at the
// first registration step.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/liveops/features/manager/FeatureManagerPorts.h"
#include "services/notifications/local/LocalNotifications.h"
#include "services/notifications/push/PushNotification.h"
#include "services/sync/cloud/device/DeviceRegistration.h"

namespace core::reflection {
class Registry;
}

namespace Fablewick {

// The feature manager's reminders as local notifications. What is asked before the local
// notifications are attached is handed on, in order, when they are.
class FeatureNotificationScheduler final : public VantrelModules::FeatureManager::IScheduler {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.FeatureNotificationScheduler";
    void Attach(std::shared_ptr<VantrelModules::Notifications::IScheduler> scheduler);
    void ScheduleNotification(const VantrelModules::FeatureManager::Notification& notification) override;
    void CancelNotification(const std::string& id) override;

    static VantrelModules::Notifications::Notification ToLocal(const VantrelModules::FeatureManager::Notification& notification);

private:
    std::shared_ptr<VantrelModules::Notifications::IScheduler> scheduler_;
    // Before the attachment: a notification to schedule, or an id alone to cancel.
    struct Waiting {
        std::optional<VantrelModules::FeatureManager::Notification> schedule;
        std::string cancel;
    };
    std::vector<Waiting> waiting_;
};

// Device registration's push player id: the push manager's, empty before it is attached.
class PushPlayerIdForDeviceRegistration final : public VantrelModules::DeviceSynchronization::IPushNotification {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.PushPlayerIdForDeviceRegistration";
    void Attach(std::shared_ptr<VantrelModules::Notifications::IPushNotification> push) { push_ = std::move(push); }
    std::string GetPlayerId() override { return push_ ? push_->GetPlayerId() : std::string(); }

private:
    std::shared_ptr<VantrelModules::Notifications::IPushNotification> push_;
};

void RegisterNotificationAdapterTypes(core::reflection::Registry& registry);

}  // namespace Fablewick
