/*
 * Builds the logout notice system so that the object reporting a logout and the state read later
 * share one pending notice, and registers that system's fields and its builder with the reflection
 * registry.
 */
#include "services/accounts/LogoutNotification.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace Code::Account {

void LogoutNotificationSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<LogoutNotificationSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("logoutNotification", &LogoutNotificationSystem::logoutNotification)
        .Field("logoutNotificationPendingState", &LogoutNotificationSystem::logoutNotificationPendingState);
}

void LogoutNotificationSystemBuilder::Describe(core::reflection::Registry& registry) {
    VantrelModules::Foundation::RegisterSystemBuilder<LogoutNotificationSystemBuilder>(registry).Constructor<>();
}

std::shared_ptr<LogoutNotificationSystem> LogoutNotificationSystemBuilder::BuildSystem() {
    // The same pointer goes to the notifier and to the system's field; with two separate states, a
    // reported notice would never reach the readers.
    auto pending = std::make_shared<LogoutNotificationPendingState>();
    auto system = std::make_shared<LogoutNotificationSystem>();
    system->logoutNotification = std::make_shared<LogoutNotification>(pending);
    system->logoutNotificationPendingState = pending;
    return system;
}

}  // namespace Code::Account
