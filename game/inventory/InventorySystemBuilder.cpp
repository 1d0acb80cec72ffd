/*
 * Assembles the inventory system and registers the module's types and settings. Build creates the
 * manager first, since the event decorator, the logger and the unlimited items all work on that
 * one instance. The analytics object is shared in the same way by the logger and the unlimited
 * items' own analytics. The unlimited part is optional, and the system is complete without it.
 */
#include "game/inventory/InventorySystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/inventory/boosters/BoostersForSagaSystemBuilder.h"
#include "game/inventory/analytics/InventoryEvents.h"
#include "game/inventory/care/UserCareManager.h"
#include "game/inventory/core/InventoryMetaData.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "game/inventory/items/GameItemsSystemBuilder.h"
#include "game/inventory/timed/UnlimitedItemsAnalytics.h"
#include "runtime/config/timers/TimeTracker.h"
#include "services/sync/settings/SettingsRegistry.h"

#include <stdexcept>

namespace VantrelModules::Inventory {

std::shared_ptr<VantrelModules::Foundation::ISystem> InventorySystemBuilder::Build() {
    // Checked before anything is created, because the decorator registration below dereferences
    // the analytics and a late failure would leave a manager already made.
    if (!analytics_) throw std::invalid_argument("InventorySystemBuilder needs the analytics");
    auto system = std::make_shared<InventorySystem>();
    const std::shared_ptr<InventoryManager> manager = InventoryManager::CreateInstance(userSettings_);
    system->inventoryManager = manager;
    analytics_->RegisterDecorator(std::make_shared<InventoryManagerBasicEventDecorator>(manager));
    system->eventLogger = std::make_shared<InventoryEventLogger>(manager, analytics_, externalAnalytics_);
    // Both are needed: with either one null, the three unlimited fields stay null and the manager
    // and logger still work.
    if (timeTracker_ && unlimitedItemsProvider_) {
        namespace Timed = PuzzleGame::Inventory;
        system->unlimitedItemsAnalytics = std::make_shared<Timed::UnlimitedItemsAnalytics>(analytics_);
        auto unlimited = std::make_shared<Timed::UnlimitedItems>(manager, timeTracker_, unlimitedItemsProvider_, system->unlimitedItemsAnalytics);
        // One object is published under two interfaces, so both fields share its state and its
        // lifetime.
        system->unlimitedItems = unlimited;
        system->visualUnlimitedItems = unlimited;
    }
    return system;
}

void InventorySystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<InventoryManager>().Implements<economy::IInventoryManager>();
    // The event logger is left out of the described fields; the system's own member is what holds
    // it.
    registry.Class<InventorySystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("inventoryManager", &InventorySystem::inventoryManager)
        .Field("unlimitedItems", &InventorySystem::unlimitedItems)
        .Field("unlimitedItemsAnalytics", &InventorySystem::unlimitedItemsAnalytics)
        .Field("visualUnlimitedItems", &InventorySystem::visualUnlimitedItems);
    VantrelModules::Foundation::RegisterSystemBuilder<InventorySystemBuilder>(registry)
        .Constructor<std::shared_ptr<Vantrel::IUserSettings>, std::shared_ptr<VantrelModules::Analytics::IAnalytics>,
                     std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics>, std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>,
                     std::shared_ptr<Fablewick::IUnlimitedItemsProvider>>();
}

void RegisterInventoryTypes(core::reflection::Registry& registry) {
    InventoryPersistableState::Describe(registry);
    DescribeInventoryMetaData(registry);
    DescribeInventoryEvents(registry);
    PuzzleGame::Inventory::DescribeTimedItems(registry);
    VantrelModules::GameItems::DescribeGameItems(registry);
    // Covers just the manager, the system and its builder; the other groups describe themselves,
    // so a new type needs its own call in this list.
    InventorySystemBuilder::Describe(registry);
    VantrelModules::GameItems::GameItemsSystemBuilder::Describe(registry);
    BoostersForSagaSystemBuilder::Describe(registry);
    UserCareManager::Describe(registry);
}

// Two settings objects are registered, the item counts and the booster manager's state.
void RegisterInventorySettings(Vantrel::SettingsRegistry& settings) {
    settings.Replace(InventoryPersistableState::Descriptor());
    settings.Replace(BoosterManagerPersistableState::Descriptor());
}

}  // namespace VantrelModules::Inventory
