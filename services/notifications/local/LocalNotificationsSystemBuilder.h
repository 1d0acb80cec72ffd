// The local notifications' builder: the stored entries, the platform adapter, the settings,
// repository and scheduler, and the analytics wrapper offered as the build result IScheduler.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "services/notifications/local/LocalNotifications.h"

namespace VantrelModules::Notifications {

struct LocalNotificationsSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.LocalNotificationsSystem";
    std::shared_ptr<IScheduler> Scheduler;
};

class LocalNotificationsSystemBuilder : public Foundation::SystemBuilderFor<LocalNotificationsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.LocalNotificationsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    explicit LocalNotificationsSystemBuilder(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

}  // namespace VantrelModules::Notifications
