// The inventory module's builder: the inventory manager over the user settings, every analytics
// event stamped with the player's lives, the changes logged to the analytics, and the unlimited
// items over the time tracker and the game's unlimited-items provider (created after the logger, so
// the logger sees an added unlimited variant before it turns into time).
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/inventory/analytics/InventoryEventLogger.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/timed/UnlimitedItems.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::TimeTracking {
class ITimeTracker;
}
namespace Fablewick {
class IUnlimitedItemsProvider;
}
namespace Vantrel {
class SettingsRegistry;
}

namespace VantrelModules::Inventory {

struct InventorySystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.InventorySystem";
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    // None without the time tracker or the unlimited-items provider.
    std::shared_ptr<PuzzleGame::Inventory::IUnlimitedItems> unlimitedItems;
    std::shared_ptr<PuzzleGame::Inventory::IUnlimitedItemsAnalytics> unlimitedItemsAnalytics;
    // The same unlimited items, as the reward screens' visual inventory takes them.
    std::shared_ptr<rewards::IUnlimitedItems> visualUnlimitedItems;
    // Not a build result: lives as long as the system.
    std::shared_ptr<InventoryEventLogger> eventLogger;
};

class InventorySystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<InventorySystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.InventorySystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    InventorySystemBuilder(std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                           std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics,
                           std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
                           std::shared_ptr<Fablewick::IUnlimitedItemsProvider> unlimitedItemsProvider)
        : userSettings_(std::move(userSettings)),
          analytics_(std::move(analytics)),
          externalAnalytics_(std::move(externalAnalytics)),
          timeTracker_(std::move(timeTracker)),
          unlimitedItemsProvider_(std::move(unlimitedItemsProvider)) {}
    // std::invalid_argument without the user settings or the analytics.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics_;
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker_;
    std::shared_ptr<Fablewick::IUnlimitedItemsProvider> unlimitedItemsProvider_;
};

// The inventory's classes: the settings object, metadata, analytics events, game items, systems
// and builders (this one, the game items' and the boosters for saga), and the care after a crash.
void RegisterInventoryTypes(core::reflection::Registry& registry);
// The settings object "in" in the store's registry.
void RegisterInventorySettings(Vantrel::SettingsRegistry& settings);

}  // namespace VantrelModules::Inventory
