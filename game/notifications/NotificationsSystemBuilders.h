// The builders of the game's notifications: the reminders and the toggle over the local
// notifications and the push manager, and the notification prompt at its placement.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/notifications/AskForNotification.h"
#include "game/notifications/LocalNotificationScheduler.h"
#include "game/notifications/NotificationsButton.h"

namespace VantrelModules::Configuration {
// A declaration is enough here, since the builder only stores and moves a shared_ptr to it; the
// source file that calls it needs the full type.
class IConfigurationGetterFactory;
}
namespace placements {
class IPlacementRunnableRegistry;
}

namespace Fablewick::Notifications {

// Filled field by field in Build, so its pointers are null until then. Whoever holds the system
// keeps the reminder and the toggle's controller alive.
struct LocalNotificationsClientSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Notifications.LocalNotificationsClientSystem";
    // The one member described to the registry as a field, typed as the interface so that users do
    // not depend on the class.
    std::shared_ptr<ILocalNotificationScheduler> localNotificationScheduler;
    // Kept for the run, listening to the resume event and the toggle buttons; not build results.
    std::shared_ptr<ReturnToGameNotification> returnToGameNotification;
    std::shared_ptr<NotificationsButtonController> notificationsButtonController;
};

// Only stores its services when constructed; the objects are made in Build, and each call makes a
// new set, with a new reminder and a new controller.
class LocalNotificationsClientSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<LocalNotificationsClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Notifications.LocalNotificationsClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Describe repeats this parameter list, so a change here must be made there too.
    LocalNotificationsClientSystemBuilder(std::shared_ptr<VantrelModules::Notifications::IScheduler> scheduler,
                                          std::shared_ptr<VantrelModules::Notifications::IPushNotification> pushNotification)
        : scheduler(std::move(scheduler)), pushNotification(std::move(pushNotification)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    // Used twice in Build: wrapped by the reminders' scheduler and given as it is to the toggle's
    // controller.
    std::shared_ptr<VantrelModules::Notifications::IScheduler> scheduler;
    std::shared_ptr<VantrelModules::Notifications::IPushNotification> pushNotification;
};

// Holds the prompt's factory and the logic behind it. The controller is not a member, but the
// factory is built with it.
struct AskForNotificationSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Notifications.AskForNotificationSystem";
    std::shared_ptr<IAskForNotificationFactory> askForNotificationFactory;
    std::shared_ptr<VantrelModules::Notifications::IAskForNotifications> askForNotifications;
};

class AskForNotificationSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<AskForNotificationSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Notifications.AskForNotificationSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Describe lists these four types in the same order; the two must change together.
    AskForNotificationSystemBuilder(std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels,
                                    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                                    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRegistry,
                                    std::shared_ptr<VantrelModules::Notifications::IPushNotification> pushNotification)
        : mainLevels(std::move(mainLevels)), configurationGetterFactory(std::move(configurationGetterFactory)),
          placementRegistry(std::move(placementRegistry)), pushNotification(std::move(pushNotification)) {}
    // Besides returning the system it has a side effect: the prompt's controller is registered
    // with the placement registry on each call.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels;
    // Read during Build to get the prompt's configuration, which is then passed to the prompt's
    // logic.
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRegistry;
    std::shared_ptr<VantrelModules::Notifications::IPushNotification> pushNotification;
};

// The registration functions of the game_notifications library.
void RegisterGameNotificationsTypes(core::reflection::Registry& registry);
void RegisterGameNotificationsComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Notifications
