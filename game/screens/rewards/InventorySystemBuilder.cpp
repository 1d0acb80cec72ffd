/*
 * Wires the reward area and the visual inventory into one system, and registers the types and
 * components of the rewards screens. Build joins the two halves through a single RewardAreaModel,
 * which the controller and the visual inventory both receive. The Register functions only fill the
 * registries passed to them and build no system.
 */
#include "game/screens/rewards/InventorySystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/screens/rewards/AddToInventoryView.h"
#include "game/screens/rewards/InventoryLabel.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "game/screens/rewards/presenter/TitleWithOrnaments.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <stdexcept>

namespace rewards {

// Accepts null pointers as they come; the required ones are checked in Build.
InventorySystemBuilder::InventorySystemBuilder(std::shared_ptr<economy::IInventoryManager> inventoryManager,
                                               std::shared_ptr<IUnlimitedItems> unlimitedItems,
                                               std::shared_ptr<screens::IUIController> uiController,
                                               std::shared_ptr<IInventoryStoredState> storedState)
    : inventoryManager(std::move(inventoryManager)), unlimitedItems(std::move(unlimitedItems)),
      uiController(std::move(uiController)), storedState(std::move(storedState)) {}

// Copies the stored pointers instead of moving them, so each call returns a separate system with
// its own model and controller over the same services.
std::shared_ptr<VantrelModules::Foundation::ISystem> InventorySystemBuilder::Build() {
    if (!inventoryManager) throw std::invalid_argument("InventorySystemBuilder needs the inventory");
    if (!uiController) throw std::invalid_argument("InventorySystemBuilder needs the UI controller");
    auto rewardAreaModel = std::make_shared<RewardAreaModel>();
    auto system = std::make_shared<InventorySystem>();
    // The controller works on the UI controller by reference: its owner keeps the UI controller with it.
    std::shared_ptr<screens::IUIController> controller = uiController;
    // The deleter's captured pointer keeps the UI controller alive until the RewardAreaController
    // has been deleted, even if every other owner has let go. A plain make_shared would leave the
    // reference inside it without that guarantee.
    system->rewardAreaController = std::shared_ptr<RewardAreaController>(
        new RewardAreaController(*controller, rewardAreaModel), [controller](RewardAreaController* c) { delete c; });
    system->visualInventory = std::make_shared<VisualInventory>(rewardAreaModel, inventoryManager, unlimitedItems, storedState);
    return system;
}

void InventorySystemBuilder::Describe(core::reflection::Registry& registry) {
    // Only visualInventory is registered as a field; the reward area controller is merely kept
    // alive by the system.
    registry.Class<InventorySystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("visualInventory", &InventorySystem::visualInventory);
    // This constructor lists three parameters, so a builder made through it has storedState at its
    // nullptr default.
    VantrelModules::Foundation::RegisterSystemBuilder<InventorySystemBuilder>(registry)
        .Constructor<std::shared_ptr<economy::IInventoryManager>, std::shared_ptr<IUnlimitedItems>,
                     std::shared_ptr<screens::IUIController>>();
}

void RegisterGameRewardsTypes(core::reflection::Registry& registry) {
    registry.Interface<IVisualInventory>("Glents.IVisualInventory");
    registry.Interface<IUnlimitedItems>("Glents.IUnlimitedItems");
    InventorySystemBuilder::Describe(registry);
}

void RegisterGameRewardsComponents(engine::ComponentRegistry& registry) {
    registry.Describe<InventoryCollectTarget>();
    registry.Describe<InventoryLabel>();
    registry.Describe<RewardItem>();
    registry.Describe<RewardGrid>();
    // This view is registered under two names, its class name and a qualified one, and its fields
    // are described by the separate call that follows.
    OmbrelUI::RegisterView<AddToInventoryView>(registry, std::string(AddToInventoryView::ClassName), "Glents.AddToInventoryView");
    AddToInventoryView::DescribeFields(registry, AddToInventoryView::ClassName);
    registry.Describe<SagaRewardGrid>();
    registry.Describe<SagaVisualGift>();
    registry.Describe<TitleWithOrnaments>();
}

}  // namespace rewards
