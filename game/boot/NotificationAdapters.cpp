/*
 * Translates feature-manager notifications into local ones and passes them to an attached
 * scheduler, or queues them until there is one. Schedules and cancels share one queue, so their
 * relative order survives until Attach replays it.
 */
#include "game/boot/NotificationAdapters.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace Fablewick {

namespace FM = VantrelModules::FeatureManager;
namespace LN = VantrelModules::Notifications;

LN::Notification FeatureNotificationScheduler::ToLocal(const FM::Notification& notification) {
    // The id is carried over unchanged, so a later cancel by that id names the same notification.
    LN::Notification local(notification.Id);
    local.UtcWhen = notification.UtcWhen;
    local.Title = notification.Title;
    local.Subtitle = notification.Subtitle;
    local.Body = notification.Body;
    local.BadgeCount = notification.BadgeCount;
    local.IsImportant = notification.IsImportant;
    return local;
}

void FeatureNotificationScheduler::Attach(std::shared_ptr<LN::IScheduler> scheduler) {
    scheduler_ = std::move(scheduler);
    // A null scheduler leaves the queue intact, and later calls go on queuing.
    if (!scheduler_) return;
    // Emptying the queue before the replay means a second Attach does not send these entries
    // again.
    std::vector<Waiting> waiting = std::move(waiting_);
    waiting_.clear();
    for (const Waiting& w : waiting) {
        // Scheduling "a" and then cancelling "a" replays as both calls; nothing is merged.
        if (w.schedule) scheduler_->ScheduleNotification(ToLocal(*w.schedule));
        else scheduler_->CancelNotification(w.cancel);
    }
}

void FeatureNotificationScheduler::ScheduleNotification(const FM::Notification& notification) {
    if (scheduler_) scheduler_->ScheduleNotification(ToLocal(notification));
    else waiting_.push_back({notification, {}});
}

void FeatureNotificationScheduler::CancelNotification(const std::string& id) {
    if (scheduler_) scheduler_->CancelNotification(id);
    else waiting_.push_back({std::nullopt, id});
}

void RegisterNotificationAdapterTypes(core::reflection::Registry& registry) {
    registry.Class<FeatureNotificationScheduler>().Implements<FM::IScheduler>();
    registry.Class<PushPlayerIdForDeviceRegistration>().Implements<VantrelModules::DeviceSynchronization::IPushNotification>();
}

}  // namespace Fablewick
