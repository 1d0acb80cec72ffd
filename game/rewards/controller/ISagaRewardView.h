// What the reward controller asks of the reward view, and the sprite animators and view factory
// it hands over.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/rewards/controller/TransactionResolvers.h"
#include "game/rewards/flows/RewardFlows.h"
#include "game/screens/rewards/RewardsPorts.h"

#include <memory>

namespace engine {
class GameObject;
}
namespace rewards {
class RewardItem;
}

namespace VantrelModules::Rewards {

class SagaRewardReceiverAnimator;

// Flies one reward from its start amount to its end amount.
class IRewardSpriteAnimator {
public:
    virtual ~IRewardSpriteAnimator() = default;
    // Once before the first piece leaves and once after the last has landed.
    virtual engine::EventView<const InventoryChangeDTO&> AnimationStarted() = 0;
    virtual engine::EventView<const InventoryChangeDTO&> AnimationEnded() = 0;
    // Once per landed piece, with the piece's amount.
    virtual engine::EventView<const economy::ItemAmount&> OnSingleSpriteAnimationEnded() = 0;
    virtual void Initialize(const InventoryChangeDTO& change) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateRewardItemSprites() = 0;
    virtual const InventoryChangeDTO& Change() const = 0;
    // An unlimited reward counts time, not units: it flies whole and changes no label.
    virtual bool IsUnlimited() const = 0;
};

class IRewardSpriteAnimatorFactory {
public:
    virtual ~IRewardSpriteAnimatorFactory() = default;
    // The grid's cell of the reward and the counter it flies to; either may be none.
    virtual std::unique_ptr<IRewardSpriteAnimator> CreateRewardSpriteAnimator(engine::Ref<rewards::RewardItem> baseRewardItem,
                                                                              engine::Ref<SagaRewardReceiverAnimator> receiverAnimator) = 0;
};

class ISagaRewardView {
public:
    virtual ~ISagaRewardView() = default;
    // Sorts the record's items, fills the grid and gives each reward an animator initialised
    // with the resolver's change for it. The services must outlive the view.
    virtual void Initialize(IRewardSpriteAnimatorFactory& spriteAnimatorFactory, const ITransactionResolver& resolver,
                            std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<rewards::IVisualInventory> visualInventory,
                            const IRewardsSorter& sorter, std::shared_ptr<const SagaRewardData> rewardData) = 0;
    // Once per reward piece that reaches its counter, with the amount that arrived.
    virtual engine::EventView<const economy::ItemAmount&> OnItemAmountAnimated() = 0;
    // Ends once the gift has been presented (after the tap when the record asks for one).
    virtual Fibers::Coroutine PresentGift(std::shared_ptr<const SagaRewardData> rewardData) = 0;
    virtual Fibers::Coroutine AnimateRewardsIn() = 0;
    virtual Fibers::Coroutine AnimateGiveRewards() = 0;
    virtual Fibers::Coroutine CloseView() = 0;
    // The view's object tree, where its buttons are; none once it is gone.
    virtual engine::GameObject* ViewObject() const = 0;
};

class IViewFactory {
public:
    virtual ~IViewFactory() = default;
    // Creates the view and shows it.
    virtual std::shared_ptr<ISagaRewardView> CreateSagaRewardView(const SagaRewardData& rewardData) = 0;
};

}  // namespace VantrelModules::Rewards
