#include "game/inventory/InventorySystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/inventory/BoostersForSagaSystemBuilder.h"

namespace VantrelModules::Inventory {

std::shared_ptr<VantrelModules::Foundation::ISystem> InventorySystemBuilder::Build() {
    auto system = std::make_shared<InventorySystem>();
    system->storedInventory = std::make_shared<StoredInventory>(userSettings_);
    system->inventoryManager = system->storedInventory;
    return system;
}

void InventorySystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<StoredInventory>().Implements<economy::IInventoryManager>();
    registry.Class<InventorySystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("inventoryManager", &InventorySystem::inventoryManager)
        .Field("storedInventory", &InventorySystem::storedInventory);
    VantrelModules::Foundation::RegisterSystemBuilder<InventorySystemBuilder>(registry).Constructor<std::shared_ptr<Vantrel::IUserSettings>>();
}

void RegisterInventoryTypes(core::reflection::Registry& registry) {
    InventorySystemBuilder::Describe(registry);
    BoostersForSagaSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::Inventory
