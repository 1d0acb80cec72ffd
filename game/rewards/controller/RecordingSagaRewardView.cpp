/*
 * Logs each phase and spends a frame on it, with nothing drawn. Initialize keeps the record and
 * its sorted rewards, which AnimateGiveRewards later announces, so it has to run first. The
 * factory raises its event before the controller calls Initialize, which gives a listener the
 * chance to set waitForTap or root.
 */
#include "game/rewards/controller/RecordingSagaRewardView.h"

#include "core/fibers/Fiber.h"

namespace VantrelModules::Rewards {

void RecordingSagaRewardView::Initialize(IRewardSpriteAnimatorFactory& spriteAnimatorFactory, const ITransactionResolver& resolver,
                                         std::shared_ptr<economy::IInventoryManager>, std::shared_ptr<rewards::IVisualInventory>,
                                         const IRewardsSorter& sorter, std::shared_ptr<const SagaRewardData> rewardData) {
    phases.push_back("Initialize");
    record = std::move(rewardData);
    // A record without an item transaction gives an empty list, so no animator is made and no
    // reward lands later.
    const auto* transaction = dynamic_cast<const rewards::IInventoryItemTransaction*>(record->Transaction().get());
    rewards = transaction ? transaction->GetItems() : std::vector<economy::ItemAmount>{};
    sorter.GetSortedRewards(rewards);
    for (const economy::ItemAmount& reward : rewards) {
        animators.push_back(spriteAnimatorFactory.CreateRewardSpriteAnimator(nullptr, nullptr));
        animators.back()->Initialize(resolver.GetInventoryChange(reward));
    }
}

Fibers::Coroutine RecordingSagaRewardView::Phase(RecordingSagaRewardView* self, std::string name) {
    self->phases.push_back(std::move(name));
    co_yield nullptr;
}

Fibers::Coroutine RecordingSagaRewardView::PresentGift(std::shared_ptr<const SagaRewardData> rewardData) {
    // The phase is logged before the wait for the tap, which needs both waitForTap and the
    // record's TapToOpen; a tap that came earlier counts too.
    co_yield Phase(this, "PresentGift");
    while (waitForTap && rewardData->TapToOpen && !tapped) co_yield nullptr;
}

Fibers::Coroutine RecordingSagaRewardView::AnimateRewardsIn() { return Phase(this, "AnimateRewardsIn"); }

Fibers::Coroutine RecordingSagaRewardView::AnimateGiveRewards() {
    co_yield Phase(this, "AnimateGiveRewards");
    for (const economy::ItemAmount& reward : rewards) itemAmountAnimated.Invoke(reward);
}

Fibers::Coroutine RecordingSagaRewardView::CloseView() { return Phase(this, "CloseView"); }

std::shared_ptr<ISagaRewardView> RecordingViewFactory::CreateSagaRewardView(const SagaRewardData& rewardData) {
    auto view = std::make_shared<RecordingSagaRewardView>();
    view->BlockOtherViews = rewardData.BlockOtherViews;
    // Set before the event, so a listener already finds the new view in last and counted.
    last = view;
    ++shownCount;
    viewShown.Invoke(*view, rewardData);
    return view;
}

}  // namespace VantrelModules::Rewards
