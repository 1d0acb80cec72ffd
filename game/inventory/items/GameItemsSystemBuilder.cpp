/*
 * Assembles the game items system and describes its types for composition. Build creates the
 * registry, adds the inventory handler and hands the registry out through its interface, so that
 * users of the system depend on ISupportedGameItemsRegistry alone.
 */
#include "game/inventory/items/GameItemsSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::GameItems {

std::shared_ptr<VantrelModules::Foundation::ISystem> GameItemsSystemBuilder::Build() {
    auto registry = std::make_shared<SupportedGameItemsRegistry>(analytics_);
    // The handler's constructor throws without an inventory, so Build fails here before a system
    // exists.
    registry->RegisterSupportedGameItems(std::make_shared<InventorySupportedGameItems>(inventory_));
    auto system = std::make_shared<GameItemsSystem>();
    system->supportedGameItemsRegistry = std::move(registry);
    return system;
}

void GameItemsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<ISupportedGameItemsRegistry>();
    registry.Class<SupportedGameItemsRegistry>().Implements<ISupportedGameItemsRegistry>();
    registry.Class<GameItemsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("supportedGameItemsRegistry", &GameItemsSystem::supportedGameItemsRegistry);
    // These types must stay in the order of the builder's constructor parameters: analytics, then
    // inventory.
    VantrelModules::Foundation::RegisterSystemBuilder<GameItemsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Analytics::IAnalytics>, std::shared_ptr<economy::IInventoryManager>>();
}

}  // namespace VantrelModules::GameItems
