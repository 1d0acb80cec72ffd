// Stand-in until the inventory module is built (the inventory, rewards and boosters: subsystem 13).
// The inventory module's builder: the amounts kept in the user settings, and every analytics event
// stamped with the player's lives.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/inventory/StoredInventory.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::Inventory {

struct InventorySystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.InventorySystem";
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    // The same object, for the stand-ins that give and spend through it (rewards, shop).
    std::shared_ptr<StoredInventory> storedInventory;
};

class InventorySystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<InventorySystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.InventorySystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Without analytics no event is stamped.
    InventorySystemBuilder(std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
        : userSettings_(std::move(userSettings)), analytics_(std::move(analytics)) {}
    // std::invalid_argument without the user settings.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

// The inventory's stand-ins, systems and builders (this one and the boosters for saga).
void RegisterInventoryTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Inventory
