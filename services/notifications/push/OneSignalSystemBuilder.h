// The push manager's builder: reads the push service's app id from the build constants and makes
// the manager over the life cycle; the system offers it as the build result IPushNotification.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "services/notifications/push/PushNotification.h"

namespace VantrelModules::Foundation {
class IConstantsProvider;
}
namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::Notifications {

struct OneSignalSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.OneSignalSystem";
    std::shared_ptr<IPushNotification> pushNotification;
};

class OneSignalSystemBuilder : public Foundation::SystemBuilderFor<OneSignalSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Notifications.OneSignalSystemBuilder";
    static constexpr std::string_view kAppIdConstant = "ONESIGNAL_APP_ID";
    static void Describe(core::reflection::Registry& registry);

    OneSignalSystemBuilder(std::shared_ptr<Foundation::IConstantsProvider> constantsProvider,
                           std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
        : constantsProvider(std::move(constantsProvider)), applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Foundation::IConstantsProvider> constantsProvider;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
};

// The run's analytics module, whichever lives when an event is logged; nothing while none does.
std::shared_ptr<Analytics::IAnalytics> RunAnalytics();

}  // namespace VantrelModules::Notifications
