/*
 * Turns item lists and transactions into coroutines that show them, with one current manager kept
 * in a static slot. The list calls first add their items to a new transaction, while the
 * transaction calls start from the one they are given. Presents and chests meet in the long
 * GiveRewards, which fills a record and passes it to Give for the coin counter's pause and then to
 * a reward controller. The grid forms go to the controller directly, and quick rewards use a flow
 * from their own factory.
 */
#include "game/rewards/flows/SagaRewardFlowsManager.h"

#include "core/fibers/Fiber.h"

#include <stdexcept>

namespace VantrelModules::Rewards {

namespace {

// The static is made on first use, and the returned reference lets callers replace or clear the
// one shared pointer in place.
std::shared_ptr<SagaRewardFlowsManager>& InstanceSlot() {
    static std::shared_ptr<SagaRewardFlowsManager> instance;
    return instance;
}

std::shared_ptr<SagaRewardData> Record(std::shared_ptr<rewards::IVisualTransaction> transaction) {
    auto record = std::make_shared<SagaRewardData>();
    record->transaction = std::move(transaction);
    return record;
}

}  // namespace

std::shared_ptr<SagaRewardFlowsManager> SagaRewardFlowsManager::Instance() { return InstanceSlot(); }
void SagaRewardFlowsManager::ResetInstance() { InstanceSlot().reset(); }

std::shared_ptr<SagaRewardFlowsManager> SagaRewardFlowsManager::CreateInstance(std::shared_ptr<ISagaRewardControllerFactory> controllerFactory,
                                                                               std::shared_ptr<IRewardFlowFactory> quickRewardFlowFactory,
                                                                               std::shared_ptr<IInventoryTransactionFactory> transactionFactory,
                                                                               std::shared_ptr<rewards::IVisualInventory> visualInventory,
                                                                               std::shared_ptr<ICoinCounter> coinCounter) {
    auto manager = std::make_shared<SagaRewardFlowsManager>(std::move(controllerFactory), std::move(quickRewardFlowFactory),
                                                            std::move(transactionFactory), std::move(visualInventory), std::move(coinCounter));
    // Held weakly, since a shared pointer to itself would keep the manager alive for good. A
    // manager built without this step has an empty weakSelf, and its public operations throw
    // std::logic_error from Me().
    manager->weakSelf = manager;
    // Replaces the manager that was in the slot before. The earlier one lives on while others hold
    // it, such as a coroutine still running with its own Self.
    InstanceSlot() = manager;
    return manager;
}

SagaRewardFlowsManager::SagaRewardFlowsManager(std::shared_ptr<ISagaRewardControllerFactory> controllerFactory,
                                               std::shared_ptr<IRewardFlowFactory> quickRewardFlowFactory,
                                               std::shared_ptr<IInventoryTransactionFactory> transactionFactory,
                                               std::shared_ptr<rewards::IVisualInventory> visualInventory, std::shared_ptr<ICoinCounter> coinCounter)
    : controllerFactory(std::move(controllerFactory)),
      quickRewardFlowFactory(std::move(quickRewardFlowFactory)),
      transactionFactory(std::move(transactionFactory)),
      visualInventory(std::move(visualInventory)),
      coinCounter(std::move(coinCounter)) {
    // The members are tested through this, because the parameters of the same names were moved
    // from in the initializer list and are null by now. The coin counter is left out, as Give
    // checks it for null before each use.
    if (!this->controllerFactory || !this->quickRewardFlowFactory || !this->transactionFactory || !this->visualInventory)
        throw std::invalid_argument("SagaRewardFlowsManager needs the controller and quick reward factories, the transactions and the visual inventory");
}

// The public methods call this at once, not when their coroutine runs, so the exception reaches
// the caller directly. The result goes by value into the static coroutines, whose frames then
// share ownership: the slot can be reset while a reward is still on show.
SagaRewardFlowsManager::Self SagaRewardFlowsManager::Me() const {
    Self self = weakSelf.lock();
    if (!self) throw std::logic_error("SagaRewardFlowsManager is made by CreateInstance");
    return self;
}

// Blocks the other views while the rewards are shown, which is the one setting besides the grid
// that differs from ShowCustomRewardsGrid.
Fibers::Coroutine SagaRewardFlowsManager::GiveRewards(Items rewards, engine::Ref<OmbrelUI::UIElement>) {
    return GrantThenShow(Me(), std::move(rewards), {}, true);
}

Fibers::Coroutine SagaRewardFlowsManager::ShowCustomRewardsGrid(Items rewards, engine::Ref<OmbrelUI::UIElement> customRewardsGrid, bool) {
    return GrantThenShow(Me(), std::move(rewards), std::move(customRewardsGrid), false);
}

Fibers::Coroutine SagaRewardFlowsManager::GivePresent(Items rewards, std::string title, std::string customText, bool tapToOpen,
                                                      GiftRewardTier rewardTier, std::string analyticsTag) {
    return GrantThenGive(Me(), std::move(rewards), std::move(title), std::move(customText), tapToOpen, rewardTier, std::move(analyticsTag),
                         RewardContainerType::GIFT);
}

Fibers::Coroutine SagaRewardFlowsManager::GivePresent(Transaction transaction, std::string title, std::string customText, bool tapToOpen,
                                                      GiftRewardTier rewardTier, std::string) {
    return GiveRewards(std::move(transaction), std::move(title), std::move(customText), tapToOpen, rewardTier, RewardContainerType::GIFT, "");
}

Fibers::Coroutine SagaRewardFlowsManager::GiveChest(Items rewards, std::string title, std::string customText, bool tapToOpen,
                                                    GiftRewardTier rewardTier, std::string analyticsTag) {
    return GrantThenGive(Me(), std::move(rewards), std::move(title), std::move(customText), tapToOpen, rewardTier, std::move(analyticsTag),
                         RewardContainerType::CHEST);
}

Fibers::Coroutine SagaRewardFlowsManager::GiveChest(Transaction transaction, std::string title, std::string customText, bool tapToOpen,
                                                    GiftRewardTier rewardTier, std::string) {
    return GiveRewards(std::move(transaction), std::move(title), std::move(customText), tapToOpen, rewardTier, RewardContainerType::CHEST, "");
}

Fibers::Coroutine SagaRewardFlowsManager::GiveRewards(Transaction transaction, std::string title, std::string customText, bool tapToOpen,
                                                      GiftRewardTier rewardTier, RewardContainerType containerType, std::string overrideSkinName) {
    // The record gets a copy of the pointer, because Give needs the same transaction separately to
    // release its pause at the end.
    auto record = Record(transaction);
    record->TapToOpen = tapToOpen;
    record->Title = std::move(title);
    record->RewardText = std::move(customText);
    record->RewardTier = rewardTier;
    record->OverrideSkinName = std::move(overrideSkinName);
    record->RewardContainerType = containerType;
    record->BlockOtherViews = true;
    return Give(Me(), std::move(transaction), std::move(record));
}

Fibers::Coroutine SagaRewardFlowsManager::RunQuickReward(economy::ItemAmount reward, engine::Vector3 worldPosition, std::string analyticsTag) {
    return GrantThenQuick(Me(), std::move(reward), worldPosition, std::move(analyticsTag));
}

Fibers::Coroutine SagaRewardFlowsManager::RunQuickReward(Transaction transaction, engine::Vector3 worldPosition) {
    return Quick(Me(), std::move(transaction), worldPosition);
}

// Asks the factory for a controller at each run and yields to its coroutine, so the caller's next
// step waits until the rewards have been given.
Fibers::Coroutine SagaRewardFlowsManager::RunRecord(Self self, std::shared_ptr<SagaRewardData> record) {
    co_yield self->controllerFactory->CreateBasicRewardController()->GiveRewards(std::move(record));
}

Fibers::Coroutine SagaRewardFlowsManager::GrantThenShow(Self self, Items rewards, engine::Ref<OmbrelUI::UIElement> customRewardsGrid,
                                                        bool blockOtherViews) {
    Transaction transaction = self->transactionFactory->CreateTransaction();
    // The grant happens when the coroutine runs, not at the call, so a coroutine that is dropped
    // before it starts grants nothing.
    transaction->Add(rewards, "");
    auto record = Record(transaction);
    record->CustomRewardsGrid = std::move(customRewardsGrid);
    record->BlockOtherViews = blockOtherViews;
    // This path goes around Give, so the coin counter is not paused here and no exit handler is
    // registered.
    co_yield RunRecord(self, std::move(record));
}

Fibers::Coroutine SagaRewardFlowsManager::GrantThenGive(Self self, Items rewards, std::string title, std::string customText, bool tapToOpen,
                                                        GiftRewardTier rewardTier, std::string analyticsTag, RewardContainerType containerType) {
    Transaction transaction = self->transactionFactory->CreateTransaction();
    // Must come before GiveRewards, which shows what the transaction already holds and adds
    // nothing to it.
    transaction->Add(rewards, analyticsTag);
    co_yield self->GiveRewards(std::move(transaction), std::move(title), std::move(customText), tapToOpen, rewardTier, containerType, "");
}

Fibers::Coroutine SagaRewardFlowsManager::Give(Self self, Transaction transaction, std::shared_ptr<SagaRewardData> record) {
    // A run that fails or is terminated must not leave the coin counter or the counters frozen.
    Fibers::OnExitHandler fallBack = [coins = self->coinCounter, transaction] {
        // The handler captures the counter and the transaction by shared pointer, so both last
        // until it has run.
        if (coins) coins->PauseRefreshingCoins(false);
        // The transaction is known here by its interface only. The cast finds the kind that can
        // hold a pause; for another kind it gives null and the step is skipped.
        if (auto* held = dynamic_cast<rewards::InventoryItemTransaction*>(transaction.get())) held->ReleasePause();
    };
    // Registered before the pause below, so that there is no moment when the counter is paused
    // without a handler to resume it.
    co_yield Fibers::Fiber::OnExit(std::move(fallBack));
    if (self->coinCounter) self->coinCounter->PauseRefreshingCoins(true);
    co_yield RunRecord(self, std::move(record));
}

// Once the flow is over there are three cases: an InventoryItemTransaction that holds a pause
// releases it, one that holds none is left alone, and another kind of transaction lifts one pause
// on the visual inventory instead.
Fibers::Coroutine SagaRewardFlowsManager::Quick(Self self, Transaction transaction, engine::Vector3 worldPosition) {
    auto record = std::make_shared<QuickRewardData>();
    // Copied rather than moved, because the transaction is needed again after the flow has run.
    record->transaction = transaction;
    record->WorldPos = worldPosition;
    std::shared_ptr<IRewardFlow> flow = self->quickRewardFlowFactory->CreateRewardFlow(std::move(record));
    // A flow must outlive its coroutine; the local pointer sees to that, as it stays in this frame
    // until the run is over.
    co_yield flow->Run();
    // The transaction's own pause when it holds one; otherwise the one unpause, harmless at none.
    if (auto* held = dynamic_cast<rewards::InventoryItemTransaction*>(transaction.get()); held && held->HoldsPause())
        held->ReleasePause();
    else if (!held)
        self->visualInventory->UnpauseUpdates();
}

Fibers::Coroutine SagaRewardFlowsManager::GrantThenQuick(Self self, economy::ItemAmount reward, engine::Vector3 worldPosition, std::string analyticsTag) {
    Transaction transaction = self->transactionFactory->CreateTransaction();
    // Grants the single item under the caller's tag before Quick builds the record that shows it.
    transaction->Add(reward, analyticsTag);
    co_yield Quick(self, std::move(transaction), worldPosition);
}

}  // namespace VantrelModules::Rewards
