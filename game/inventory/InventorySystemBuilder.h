// The inventory module's builder: the inventory manager over the user settings, every analytics
// event stamped with the player's lives, and the changes logged to the analytics. It takes the time
// tracker and the unlimited-items provider for the unlimited items, which it does not build yet, so
// its system offers no IUnlimitedItems.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/inventory/analytics/InventoryEventLogger.h"
#include "game/inventory/core/InventoryManager.h"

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
    // For the unlimited items, which are not built yet.
    [[maybe_unused]] std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker_;
    [[maybe_unused]] std::shared_ptr<Fablewick::IUnlimitedItemsProvider> unlimitedItemsProvider_;
};

// The inventory's classes: the settings object, metadata, analytics events, game items, systems
// and builders (this one, the game items' and the boosters for saga), and the care after a crash.
void RegisterInventoryTypes(core::reflection::Registry& registry);
// The settings object "in" in the store's registry.
void RegisterInventorySettings(Vantrel::SettingsRegistry& settings);

}  // namespace VantrelModules::Inventory
