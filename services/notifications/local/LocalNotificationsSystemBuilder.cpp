/*
 * Wires the local notifications together and registers their types for reflection. Build makes the
 * stored entries and the platform adapter first; the entries go to the settings and the
 * repository, and the scheduler works on those two and the adapter. The finished system offers the
 * scheduler inside its analytics wrapper.
 */
#include "services/notifications/local/LocalNotificationsSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/notifications/local/PlatformAdapterAndroid.h"

namespace VantrelModules::Notifications {

std::shared_ptr<Foundation::ISystem> LocalNotificationsSystemBuilder::Build() {
    auto notificationsEntry = std::make_shared<VantrelPrefs::LocalStorageJSONObject<std::vector<Notification>>>(
        std::make_shared<VantrelPrefs::SignedPrefString>(kLocalStorageDomain, kNotificationsKey));
    auto enabledEntry = std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistentSettings>>(
        std::make_shared<VantrelPrefs::SignedPrefString>(kLocalStorageDomain, kEnabledKey));
    // Creating the adapter already acts on the device: its constructor registers the channels and
    // drops expired id mappings before the scheduler exists.
    std::shared_ptr<IPlatformAdapter> platform = PlatformAdapterFactory(analytics).CreatePlatform();
    auto settings = std::make_shared<Settings>(enabledEntry);
    auto repository = std::make_shared<NotificationRepository>(notificationsEntry, std::make_shared<RuntimeTools::VantrelDateTime>());
    auto scheduler = std::make_shared<class Scheduler>(platform, repository, settings);
    auto system = std::make_shared<LocalNotificationsSystem>();
    // The plain scheduler is handed only to the wrapper, so users of the system reach it through
    // SchedulerAnalytics.
    system->Scheduler = std::make_shared<SchedulerAnalytics>(analytics, scheduler);
    return system;
}

void LocalNotificationsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IScheduler>();
    registry.Class<SchedulerAnalytics>("VantrelModules.Notifications.SchedulerAnalytics").Implements<IScheduler>();
    registry.Class<LocalNotificationsSystem>().Implements<Foundation::ISystem>().Field("Scheduler", &LocalNotificationsSystem::Scheduler);
    // The type list has to match the builder's constructor, which takes the analytics service
    // alone.
    Foundation::RegisterSystemBuilder<LocalNotificationsSystemBuilder>(registry).Constructor<std::shared_ptr<Analytics::IAnalytics>>();
    ScheduledEvent::Describe(registry);
}

}  // namespace VantrelModules::Notifications
