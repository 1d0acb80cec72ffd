// The game items module's builder: the supported-game-items registry, with the inventory's handler
// registered first, so that a purchase grants inventory items whatever other feature is composed.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/inventory/items/GameItems.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::GameItems {

struct GameItemsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.GameItems.GameItemsSystem";
    std::shared_ptr<ISupportedGameItemsRegistry> supportedGameItemsRegistry;
};

class GameItemsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<GameItemsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GameItems.GameItemsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    GameItemsSystemBuilder(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics, std::shared_ptr<economy::IInventoryManager> inventory)
        : analytics_(std::move(analytics)), inventory_(std::move(inventory)) {}
    // std::invalid_argument without the inventory.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
};

}  // namespace VantrelModules::GameItems
