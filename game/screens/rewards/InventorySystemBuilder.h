// InventorySystemBuilder: builds the reward area (model and controller over the UI controller) and
// the visual inventory over them, and offers it as IVisualInventory.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "game/screens/flows/IUIController.h"
#include "game/screens/rewards/RewardArea.h"
#include "game/screens/rewards/RewardsPorts.h"
#include "game/screens/rewards/VisualInventory.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}

namespace rewards {

struct InventorySystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Glents.InventorySystem";

    std::shared_ptr<IVisualInventory> visualInventory;
    // Kept with the system: it registers collect targets for the whole run.
    std::shared_ptr<RewardAreaController> rewardAreaController;
};

class InventorySystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<InventorySystem> {
public:
    static constexpr std::string_view QualifiedName = "Glents.InventorySystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // storedState may be none: snapshots then hold nothing (every item shows 0 while paused).
    InventorySystemBuilder(std::shared_ptr<economy::IInventoryManager> inventoryManager,
                           std::shared_ptr<IUnlimitedItems> unlimitedItems, std::shared_ptr<screens::IUIController> uiController,
                           std::shared_ptr<IInventoryStoredState> storedState = nullptr);

    // std::invalid_argument when the inventory or the UI controller is missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<IUnlimitedItems> unlimitedItems;
    std::shared_ptr<screens::IUIController> uiController;
    std::shared_ptr<IInventoryStoredState> storedState;
};

// The type-registry entries of the rewards screens: the visual inventory's interface, the system
// and its builder; call after the screen flows' registrations.
void RegisterGameRewardsTypes(core::reflection::Registry& registry);
// The collect target, the inventory label, the reward cell and grid, the add-to-inventory view and
// the saga reward grid, the gift visual and the title with ornaments, under their class names;
// call after the toolkit's and the widgets'.
void RegisterGameRewardsComponents(engine::ComponentRegistry& registry);

}  // namespace rewards
