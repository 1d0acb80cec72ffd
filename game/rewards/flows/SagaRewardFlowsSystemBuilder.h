// The reward flows' module: composes the quick reward flows, the reward controller with its view
// factory, sorter, sprite animators and resolvers, and the run's reward flows manager.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/rewards/fwd.h"
#include "game/flow/start/BoosterUnlockedPopup.h"
#include "game/map/core/LevelVictoryPorts.h"
#include "game/rewards/controller/SagaRewardController.h"
#include "game/rewards/flows/RewardFlows.h"
#include "game/rewards/view/SagaRewardViewFactory.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace effects {
class IEffectPool;
}
namespace VantrelModules::PuzzleGame::Inventory {
class IUnlimitedItems;
}

namespace VantrelModules::Rewards {

struct SagaRewardFlowsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Rewards.SagaRewardFlowsSystem";
    std::shared_ptr<ISagaRewardControllerFactory> rewardControllerFactory;
    std::shared_ptr<IRewardFlowFactory> quickRewardFlowFactory;
    // The ports of the booster-unlocked popup and of the main road's gate gifts, over the manager.
    std::shared_ptr<PuzzleCore::LevelPlaying::ISagaRewardFlows> sagaRewardFlows;
    std::shared_ptr<SagaCore::IGiftPresenter> giftPresenter;
    // Shows every present on the reward view of its template; a headless program listens to it.
    std::shared_ptr<SagaRewardViewFactory> rewardViews;
};

class SagaRewardFlowsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<SagaRewardFlowsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Rewards.SagaRewardFlowsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The view manager and the unlimited items may be none (no coin counter is paused; no reward
    // counts time).
    SagaRewardFlowsSystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<economy::IInventoryManager> inventory,
                                 std::shared_ptr<rewards::IVisualInventory> visualInventory,
                                 std::shared_ptr<PuzzleGame::Inventory::IUnlimitedItems> unlimitedItems,
                                 std::shared_ptr<effects::IEffectPool> effectPool);
    // std::invalid_argument without the inventory, the visual inventory or the effect pool.
    // Makes the run's SagaRewardFlowsManager::Instance().
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<rewards::IVisualInventory> visualInventory;
    std::shared_ptr<PuzzleGame::Inventory::IUnlimitedItems> unlimitedItems;
    std::shared_ptr<effects::IEffectPool> effectPool;
};

// The builder, the system, the gift ports and the quick reward widget's component.
void RegisterRewardsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Rewards
