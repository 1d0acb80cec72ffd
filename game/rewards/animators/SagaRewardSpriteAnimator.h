// One reward's flight to its counter: splits the change into pieces, sends them off one after
// another (the last copy first, the grid's own item last) and counts the grid label down.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/rewards/controller/ISagaRewardView.h"

#include <memory>
#include <vector>

namespace rewards {
class RewardItem;
}

namespace VantrelModules::Rewards {

class SagaRewardReceiverAnimator;

class SagaRewardSpriteAnimator final : public IRewardSpriteAnimator {
public:
    // Without a base item or a receiver the reward lands whole, one frame after it starts.
    SagaRewardSpriteAnimator(std::shared_ptr<rewards::IUnlimitedItems> unlimitedItems, engine::Ref<rewards::RewardItem> baseRewardItem,
                             engine::Ref<SagaRewardReceiverAnimator> receiverAnimator);

    engine::EventView<const InventoryChangeDTO&> AnimationStarted() override { return started; }
    engine::EventView<const InventoryChangeDTO&> AnimationEnded() override { return ended; }
    engine::EventView<const economy::ItemAmount&> OnSingleSpriteAnimationEnded() override { return landed; }
    void Initialize(const InventoryChangeDTO& change) override;
    [[nodiscard]] Fibers::Coroutine AnimateRewardItemSprites() override;
    const InventoryChangeDTO& Change() const override { return inventoryChangeDto; }

    bool IsUnlimited() const override { return unlimited; }
    // Element 0 is the base item; the rest are the copies made under the receiver.
    const std::vector<engine::Ref<rewards::RewardItem>>& Pieces() const { return rewardItemsPool; }
    const economy::ItemAmount& IncreaseAmount() const { return increaseAmount; }

private:
    static Fibers::Coroutine SendPiece(SagaRewardSpriteAnimator* self, int index, float delay);
    static Fibers::Coroutine SendAll(SagaRewardSpriteAnimator* self);
    rewards::RewardItem* MakeCopy(rewards::RewardItem& base) const;

    std::shared_ptr<rewards::IUnlimitedItems> unlimitedItems;  // kept, not consulted: the id tells
    engine::Ref<rewards::RewardItem> baseRewardItem;
    engine::Ref<SagaRewardReceiverAnimator> receiverAnimator;
    std::vector<engine::Ref<rewards::RewardItem>> rewardItemsPool;
    InventoryChangeDTO inventoryChangeDto;
    economy::ItemAmount increaseAmount;
    int pieceCount = 1;
    bool unlimited = false;
    engine::Event<const InventoryChangeDTO&> started, ended;
    engine::Event<const economy::ItemAmount&> landed;
};

class SagaRewardSpriteAnimatorFactory final : public IRewardSpriteAnimatorFactory {
public:
    explicit SagaRewardSpriteAnimatorFactory(std::shared_ptr<rewards::IUnlimitedItems> unlimitedItems) : unlimitedItems(std::move(unlimitedItems)) {}
    std::unique_ptr<IRewardSpriteAnimator> CreateRewardSpriteAnimator(engine::Ref<rewards::RewardItem> baseRewardItem,
                                                                      engine::Ref<SagaRewardReceiverAnimator> receiverAnimator) override;

private:
    std::shared_ptr<rewards::IUnlimitedItems> unlimitedItems;
};

}  // namespace VantrelModules::Rewards
