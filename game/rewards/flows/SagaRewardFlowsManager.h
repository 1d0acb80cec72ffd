// The single entry through which features show what they just granted: a present, a chest or a
// quick reward. The list forms grant the items before anything is shown; the transaction forms
// show what the caller granted. Every operation is a coroutine: nothing happens until it runs.
#pragma once

#include "engine/scene/Object.h"
#include "game/rewards/controller/SagaRewardController.h"
#include "game/rewards/flows/RewardFlows.h"
#include "game/rewards/transactions/InventoryTransaction.h"

#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::Rewards {

class SagaRewardFlowsManager {
public:
    using Transaction = std::shared_ptr<rewards::IInventoryItemTransaction>;
    using Items = std::vector<economy::ItemAmount>;

    // The run's manager; none before CreateInstance and after ResetInstance.
    static std::shared_ptr<SagaRewardFlowsManager> Instance();
    // std::invalid_argument when a service other than the coin counter is missing.
    static std::shared_ptr<SagaRewardFlowsManager> CreateInstance(std::shared_ptr<ISagaRewardControllerFactory> controllerFactory,
                                                                  std::shared_ptr<IRewardFlowFactory> quickRewardFlowFactory,
                                                                  std::shared_ptr<IInventoryTransactionFactory> transactionFactory,
                                                                  std::shared_ptr<rewards::IVisualInventory> visualInventory,
                                                                  std::shared_ptr<ICoinCounter> coinCounter);
    static void ResetInstance();

    // The grid position is not read (no caller places its grid this way).
    [[nodiscard]] Fibers::Coroutine GiveRewards(Items rewards, engine::Ref<OmbrelUI::UIElement> rewardsGridPosition);
    // Over the views beneath, which stay usable; tapToOpen is not read (the record keeps its default).
    [[nodiscard]] Fibers::Coroutine ShowCustomRewardsGrid(Items rewards, engine::Ref<OmbrelUI::UIElement> customRewardsGrid, bool tapToOpen);
    [[nodiscard]] Fibers::Coroutine GivePresent(Items rewards, std::string title, std::string customText, bool tapToOpen,
                                                GiftRewardTier rewardTier, std::string analyticsTag);
    // The analytics tag is not used: the caller granted the items.
    [[nodiscard]] Fibers::Coroutine GivePresent(Transaction transaction, std::string title, std::string customText, bool tapToOpen,
                                                GiftRewardTier rewardTier, std::string analyticsTag);
    [[nodiscard]] Fibers::Coroutine GiveChest(Items rewards, std::string title, std::string customText, bool tapToOpen,
                                              GiftRewardTier rewardTier, std::string analyticsTag);
    [[nodiscard]] Fibers::Coroutine GiveChest(Transaction transaction, std::string title, std::string customText, bool tapToOpen,
                                              GiftRewardTier rewardTier, std::string analyticsTag);
    // Pauses the coin counter, then runs a reward controller over the record; however the run
    // ends, the coin counter and the transaction's pause fall back.
    [[nodiscard]] Fibers::Coroutine GiveRewards(Transaction transaction, std::string title, std::string customText, bool tapToOpen,
                                                GiftRewardTier rewardTier, RewardContainerType containerType, std::string overrideSkinName);
    [[nodiscard]] Fibers::Coroutine RunQuickReward(economy::ItemAmount reward, engine::Vector3 worldPosition, std::string analyticsTag);
    [[nodiscard]] Fibers::Coroutine RunQuickReward(Transaction transaction, engine::Vector3 worldPosition);

    SagaRewardFlowsManager(std::shared_ptr<ISagaRewardControllerFactory> controllerFactory, std::shared_ptr<IRewardFlowFactory> quickRewardFlowFactory,
                           std::shared_ptr<IInventoryTransactionFactory> transactionFactory,
                           std::shared_ptr<rewards::IVisualInventory> visualInventory, std::shared_ptr<ICoinCounter> coinCounter);

private:
    using Self = std::shared_ptr<SagaRewardFlowsManager>;
    // The run's coroutines keep the manager alive.
    Self Me() const;
    static Fibers::Coroutine RunRecord(Self self, std::shared_ptr<SagaRewardData> record);
    static Fibers::Coroutine GrantThenGive(Self self, Items rewards, std::string title, std::string customText, bool tapToOpen,
                                           GiftRewardTier rewardTier, std::string analyticsTag, RewardContainerType containerType);
    static Fibers::Coroutine GrantThenShow(Self self, Items rewards, engine::Ref<OmbrelUI::UIElement> customRewardsGrid, bool blockOtherViews);
    static Fibers::Coroutine Give(Self self, Transaction transaction, std::shared_ptr<SagaRewardData> record);
    static Fibers::Coroutine Quick(Self self, Transaction transaction, engine::Vector3 worldPosition);
    static Fibers::Coroutine GrantThenQuick(Self self, economy::ItemAmount reward, engine::Vector3 worldPosition, std::string analyticsTag);

    std::weak_ptr<SagaRewardFlowsManager> weakSelf;
    std::shared_ptr<ISagaRewardControllerFactory> controllerFactory;
    std::shared_ptr<IRewardFlowFactory> quickRewardFlowFactory;
    std::shared_ptr<IInventoryTransactionFactory> transactionFactory;
    std::shared_ptr<rewards::IVisualInventory> visualInventory;
    std::shared_ptr<ICoinCounter> coinCounter;
};

}  // namespace VantrelModules::Rewards
