// The registration function of the services_notifications library.
#pragma once

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Notifications {

void RegisterNotificationsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Notifications
