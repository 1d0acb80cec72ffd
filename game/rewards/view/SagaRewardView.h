// The view on which a present or chest is shown and its contents handed over, in four phases:
// present the gift, bring the rewards into the grid, fly them to their counters, close.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/rewards/controller/ISagaRewardView.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string_view>
#include <vector>

namespace rewards {
class RewardGrid;
}

namespace VantrelModules::Rewards {

class SagaRewardReceiverAnimator;
class SagaRewardsInAnimator;
class SagaRewardsPresenter;

// The three timings of the phases, in seconds.
struct RewardViewTimings {
    float delayBetweenRewardsAnimations = 0.2f;
    float delayBetweenPresenterAndRewardsIn = 0.75f;
    float delayBetweenRewardsInAndFlyingAnimations = 0.5f;
};

// What both reward views do; they differ in where their timings come from.
class RewardViewBase : public OmbrelUI::UIView, public ISagaRewardView {
public:
    engine::Ref<SagaRewardsPresenter> rewardsPresenter;
    engine::Ref<rewards::RewardGrid> rewardGrid;
    engine::Ref<SagaRewardsInAnimator> rewardsInAnimator;
    engine::Ref<SagaRewardReceiverAnimator> defaultRewardsReceiverAnimator;  // must be set
    engine::Ref<SagaRewardReceiverAnimator> coinsReceiverAnimator;
    engine::Ref<SagaRewardReceiverAnimator> livesReceiverAnimator;

    // std::invalid_argument for a record whose transaction is not an inventory item transaction,
    // or without a default receiver: the controller's fiber ends and restores the view's buttons.
    void Initialize(IRewardSpriteAnimatorFactory& spriteAnimatorFactory, const ITransactionResolver& resolver,
                    std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<rewards::IVisualInventory> visualInventory,
                    const IRewardsSorter& sorter, std::shared_ptr<const SagaRewardData> rewardData) override;
    engine::EventView<const economy::ItemAmount&> OnItemAmountAnimated() override { return itemAmountAnimated; }
    [[nodiscard]] Fibers::Coroutine PresentGift(std::shared_ptr<const SagaRewardData> rewardData) override;
    [[nodiscard]] Fibers::Coroutine AnimateRewardsIn() override;
    [[nodiscard]] Fibers::Coroutine AnimateGiveRewards() override;
    [[nodiscard]] Fibers::Coroutine CloseView() override;
    engine::GameObject* ViewObject() const override { return gameObject(); }
    void ViewDidDisappear() override {}

    rewards::RewardGrid* GetRewardGrid() const { return rewardGrid.Get(); }
    // The close button's handler: closes with the integer 0.
    void OnCloseButtonClicked();
    // The receiver an item flies to.
    SagaRewardReceiverAnimator* ReceiverFor(const economy::InventoryItem& item) const;
    const std::vector<std::unique_ptr<IRewardSpriteAnimator>>& SpriteAnimators() const { return rewardSpriteAnimators; }

protected:
    virtual RewardViewTimings Timings() const = 0;

private:
    static Fibers::Coroutine Present(RewardViewBase* self, std::shared_ptr<const SagaRewardData> rewardData);
    static Fibers::Coroutine RewardsInSequence(RewardViewBase* self);
    static Fibers::Coroutine GiveRewards(RewardViewBase* self);
    static Fibers::Coroutine Close(RewardViewBase* self);

    std::shared_ptr<const SagaRewardData> rewardData;
    std::shared_ptr<rewards::IVisualInventory> visualInventory;
    std::vector<std::unique_ptr<IRewardSpriteAnimator>> rewardSpriteAnimators;
    engine::Subscriptions animatorEvents;
    bool giftPresented = false;
    engine::Event<const economy::ItemAmount&> itemAmountAnimated;
};

// Its timings are the presenter's parameters, read each time they are needed.
class SagaRewardView : public RewardViewBase {
public:
    static constexpr std::string_view ClassName = "SagaRewardView";

protected:
    RewardViewTimings Timings() const override;
};

// Its timings are its own, set in its template.
class BasicRewardView : public RewardViewBase {
public:
    static constexpr std::string_view ClassName = "BasicRewardView";
    RewardViewTimings timings;

protected:
    RewardViewTimings Timings() const override { return timings; }
};

// A BasicRewardView with a template of its own; it adds nothing.
class GiveItemsView : public BasicRewardView {
public:
    static constexpr std::string_view ClassName = "GiveItemsView";
};

}  // namespace VantrelModules::Rewards
