/*
 * Builds two systems from the services passed to their builders, and describes the types involved
 * to the reflection registry. The first system ties the reminders and the toggle to one scheduler;
 * the second creates the notification prompt's objects from the inside out, since each takes the
 * one before it. Build does the wiring, while the Describe functions tell the registry which
 * interfaces, fields and constructor arguments there are. The two functions at the end gather the
 * registrations for types and for scene components.
 */
#include "game/notifications/NotificationsSystemBuilders.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace Fablewick::Notifications {

namespace LN = VantrelModules::Notifications;

std::shared_ptr<VantrelModules::Foundation::ISystem> LocalNotificationsClientSystemBuilder::Build() {
    auto system = std::make_shared<LocalNotificationsClientSystem>();
    system->localNotificationScheduler = std::make_shared<LocalNotificationScheduler>(scheduler);
    // The reminder goes through the game's own scheduler made above, while the toggle's controller
    // works on the service's scheduler directly.
    system->returnToGameNotification = std::make_shared<ReturnToGameNotification>(system->localNotificationScheduler);
    system->notificationsButtonController = std::make_shared<NotificationsButtonController>(pushNotification, scheduler);
    return system;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> AskForNotificationSystemBuilder::Build() {
    auto config = configurationGetterFactory->GetConfiguration<LN::AskForNotificationConfig>();
    auto data = std::make_shared<LN::PersistedNotificationData>();
    auto askForNotifications = std::make_shared<LN::AskForNotifications>(config, data, pushNotification);
    auto viewFactory = std::make_shared<AskForNotificationsViewFactory>(std::make_shared<AssetsModel>());
    // One controller serves both ways in: it is registered as a runnable for its placement and
    // also handed to the factory, so both act on the same prompt and the same persisted data.
    auto controller = std::make_shared<AskForNotificationController>(askForNotifications, mainLevels, viewFactory);
    placementRegistry->RegisterRunnable(controller);
    auto system = std::make_shared<AskForNotificationSystem>();
    system->askForNotificationFactory = std::make_shared<AskForNotificationFactory>(controller);
    system->askForNotifications = askForNotifications;
    return system;
}

void LocalNotificationsClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<ILocalNotificationScheduler>();
    // The name is spelled out because the class has no QualifiedName of its own, only the one
    // inherited from its interface.
    registry.Class<LocalNotificationScheduler>("Fablewick.Notifications.LocalNotificationScheduler").Implements<ILocalNotificationScheduler>();
    registry.Class<LocalNotificationsClientSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("localNotificationScheduler", &LocalNotificationsClientSystem::localNotificationScheduler);
    // The types listed must match the builder's constructor in order: scheduler first, then push.
    VantrelModules::Foundation::RegisterSystemBuilder<LocalNotificationsClientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<LN::IScheduler>, std::shared_ptr<LN::IPushNotification>>();
}

void AskForNotificationSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IAskForNotificationFactory>();
    registry.Class<AskForNotificationFactory>("Fablewick.Notifications.AskForNotificationFactory").Implements<IAskForNotificationFactory>();
    registry.Class<LN::AskForNotifications>("VantrelModules.Notifications.AskForNotifications").Implements<LN::IAskForNotifications>();
    // Both pointers are described as fields, so a new result of this system needs a line here as
    // well as in the struct.
    registry.Class<AskForNotificationSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("askForNotificationFactory", &AskForNotificationSystem::askForNotificationFactory)
        .Field("askForNotifications", &AskForNotificationSystem::askForNotifications);
    VantrelModules::Foundation::RegisterSystemBuilder<AskForNotificationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<placements::IPlacementRunnableRegistry>, std::shared_ptr<LN::IPushNotification>>();
}

void RegisterGameNotificationsTypes(core::reflection::Registry& registry) {
    LocalNotificationsClientSystemBuilder::Describe(registry);
    AskForNotificationSystemBuilder::Describe(registry);
}

// The button is described here; the prompt's components come from their own function.
void RegisterGameNotificationsComponents(engine::ComponentRegistry& registry) {
    registry.Describe<NotificationsButton>();
    RegisterAskForNotificationComponents(registry);
}

}  // namespace Fablewick::Notifications
