// The daily quest in the composed game: its types and components, the system built over the run's
// services, and the adapters through which the events view, the main map's badge and the reminder
// reach it.
#pragma once

#include "game/sidefeatures/dailyquest/flows/DailyQuestFlows.h"

#include <functional>
#include <memory>

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace board {
class IDailyQuest;
}
namespace economy {
class IInventoryManager;
class IShopManager;
class IShopSystemHelper;
}  // namespace economy
namespace Fablewick::Notifications {
class ILocalNotificationScheduler;
class DailyQuestNotification;
}  // namespace Fablewick::Notifications
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}

namespace Fablewick::Economy {

void RegisterDailyQuestTypes(core::reflection::Registry& registry);
void RegisterDailyQuestComponents(engine::ComponentRegistry& registry);

struct DailyQuestParts {
    VantrelModules::DailyQuest::DailyQuestServices model;
    VantrelModules::DailyQuest::DailyQuestFlowServices flows;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration;
    std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> gifts;
    // Items with booster metadata make booster nodes; none: coins and tickets only.
    std::shared_ptr<economy::IInventoryManager> inventory;
};

// Builds the system, registers the model in the manager repository and fills the events view's
// ports; the main map's badge asks DailyQuestWantsAttention.
VantrelModules::DailyQuest::DailyQuestSystem BuildDailyQuest(DailyQuestParts parts, placements::IMapPopupManager& popups);

// The reminder over the run's model (none before BuildDailyQuest).
std::shared_ptr<Notifications::DailyQuestNotification> BuildDailyQuestNotification(
    std::shared_ptr<Notifications::ILocalNotificationScheduler> scheduler, VantrelModules::Configuration::IConfigurationGetterFactory& configuration);

// The level session's question, asked of the run's model on every use; false before it exists.
std::shared_ptr<board::IDailyQuest> SessionDailyQuestPort();

// Whether the main map's daily quest button wants attention; false before the model exists.
bool DailyQuestWantsAttention();

}  // namespace Fablewick::Economy
