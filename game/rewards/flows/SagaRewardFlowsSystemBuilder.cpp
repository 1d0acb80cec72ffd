/*
 * Wires the reward services together and registers their types for reflection. Build makes the
 * view factory, sorter, animators, resolvers and coin counter first, gathers them in one services
 * record for the controller factory, and then creates the manager on top of that factory and the
 * quick reward one. The finished system exposes the factories, the views and two gift ports. Build
 * also has an effect outside its result, since the manager it creates becomes the one that
 * SagaRewardFlowsManager::Instance() returns.
 */
#include "game/rewards/flows/SagaRewardFlowsSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/inventory/core/InventoryDisplayHelper.h"
#include "game/inventory/timed/UnlimitedItems.h"
#include "game/presentation/effects/IEffectPool.h"
#include "game/rewards/animators/SagaRewardSpriteAnimator.h"
#include "game/rewards/flows/GiftPorts.h"
#include "game/rewards/flows/SagaRewardFlowsManager.h"
#include "game/rewards/quick/QuickRewardFlow.h"
#include "game/rewards/transactions/InventoryTransaction.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <stdexcept>

namespace VantrelModules::Rewards {

SagaRewardFlowsSystemBuilder::SagaRewardFlowsSystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                                                           std::shared_ptr<economy::IInventoryManager> inventory,
                                                           std::shared_ptr<rewards::IVisualInventory> visualInventory,
                                                           std::shared_ptr<PuzzleGame::Inventory::IUnlimitedItems> unlimitedItems,
                                                           std::shared_ptr<effects::IEffectPool> effectPool)
    : viewManager(std::move(viewManager)),
      inventory(std::move(inventory)),
      visualInventory(std::move(visualInventory)),
      unlimitedItems(std::move(unlimitedItems)),
      effectPool(std::move(effectPool)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> SagaRewardFlowsSystemBuilder::Build() {
    // Checked before anything is built, so a failed Build leaves the current manager in place. The
    // view manager and the unlimited items are not checked, as they are optional.
    if (!inventory || !visualInventory || !effectPool)
        throw std::invalid_argument("SagaRewardFlowsSystemBuilder needs the inventory, the visual inventory and the effect pool");
    auto displayHelper = std::make_shared<VantrelModules::Inventory::InventoryDisplayHelper>(inventory);
    auto quickRewardFlowFactory = std::make_shared<QuickRewardFlowFactory>(effectPool, viewManager, displayHelper);
    auto views = std::make_shared<SagaRewardViewFactory>(viewManager);
    SagaRewardServices services;
    // The same view factory goes to the controller here and to the system below, so whoever
    // listens through the system sees the views the controller really uses.
    services.viewFactory = views;
    services.inventory = inventory;
    services.visualInventory = visualInventory;
    // The position in this list is the sort key: Life 0, UnlimitedLives 1, Coin 2. A list of Coin,
    // another item and Life comes out as Life, Coin, other item.
    services.sorter = std::make_shared<RewardsSorter>(std::vector<economy::InventoryItem>{"Life", "UnlimitedLives", "Coin"});
    // The cast gives null both when there are no unlimited items and when the object does not
    // implement rewards::IUnlimitedItems.
    services.spriteAnimatorFactory = std::make_shared<SagaRewardSpriteAnimatorFactory>(std::dynamic_pointer_cast<rewards::IUnlimitedItems>(unlimitedItems));
    services.resolverFactory = std::make_shared<TransactionResolverFactory>(visualInventory, inventory);
    // One counter is shared by the controller's services and the manager, so both act on the same
    // coin button.
    services.coinCounter = std::make_shared<CurrencyOverlayCoinCounter>(viewManager);
    // The services must be filled in by this point, as the factory is built from them here.
    auto controllerFactory = std::make_shared<SagaRewardControllerFactory>(services);

    auto system = std::make_shared<SagaRewardFlowsSystem>();
    system->rewardControllerFactory = controllerFactory;
    system->quickRewardFlowFactory = quickRewardFlowFactory;
    system->rewardViews = views;
    auto manager = SagaRewardFlowsManager::CreateInstance(controllerFactory, quickRewardFlowFactory,
                                                          std::make_shared<InventoryTransactionFactory>(inventory, visualInventory), visualInventory,
                                                          services.coinCounter);
    // One object serves both ports, so the two kinds of gift go through the same manager. It holds
    // the manager by shared pointer, which keeps it alive even after ResetInstance clears the
    // slot.
    auto gifts = std::make_shared<ManagerGifts>(manager);
    system->sagaRewardFlows = gifts;
    system->giftPresenter = gifts;
    return system;
}

void SagaRewardFlowsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<ISagaRewardControllerFactory>("VantrelModules.Rewards.ISagaRewardControllerFactory");
    registry.Interface<IRewardFlowFactory>("VantrelModules.Rewards.IRewardFlowFactory");
    registry.Class<SagaRewardViewFactory>("VantrelModules.Rewards.SagaRewardViewFactory");
    registry.Class<ManagerGifts>().Implements<PuzzleCore::LevelPlaying::ISagaRewardFlows, SagaCore::IGiftPresenter>();
    registry.Class<SagaRewardFlowsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("rewardControllerFactory", &SagaRewardFlowsSystem::rewardControllerFactory)
        .Field("quickRewardFlowFactory", &SagaRewardFlowsSystem::quickRewardFlowFactory)
        .Field("sagaRewardFlows", &SagaRewardFlowsSystem::sagaRewardFlows)
        .Field("giftPresenter", &SagaRewardFlowsSystem::giftPresenter)
        .Field("rewardViews", &SagaRewardFlowsSystem::rewardViews);
    // The types listed here must match the builder's constructor, in the same order; a change to
    // one needs the same change in the other.
    VantrelModules::Foundation::RegisterSystemBuilder<SagaRewardFlowsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<OmbrelUI::IUIViewManager>, std::shared_ptr<economy::IInventoryManager>, std::shared_ptr<rewards::IVisualInventory>,
                     std::shared_ptr<PuzzleGame::Inventory::IUnlimitedItems>, std::shared_ptr<effects::IEffectPool>>();
}

void RegisterRewardsTypes(core::reflection::Registry& registry) { SagaRewardFlowsSystemBuilder::Describe(registry); }

}  // namespace VantrelModules::Rewards
