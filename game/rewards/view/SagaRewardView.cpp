/*
 * Plays the handing over of rewards as coroutines that the caller runs one after another.
 * Initialize has to come first: it checks the record, fills the grid and makes one sprite animator
 * per slot, which the later phases use. The animators' events are passed on to the visual
 * inventory, so the counters follow the flights, and to the view's own event for outside
 * listeners. The coroutines hold a plain pointer to the view, so it has to outlive them.
 */
#include "game/rewards/view/SagaRewardView.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/animators/SagaRewardReceiverAnimator.h"
#include "game/rewards/animators/SagaRewardsInAnimator.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/screens/rewards/ItemTransactions.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/VisualInventory.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include <stdexcept>

namespace VantrelModules::Rewards {

using Fibers::FiberHelper;

// Picks a receiver by exact item ID, and a special receiver counts only if it is set. "Life" goes
// to the lives receiver, for example, but to the default one in a view without it. Initialize
// refuses a view with no default receiver, so there is a fallback from then on.
SagaRewardReceiverAnimator* RewardViewBase::ReceiverFor(const economy::InventoryItem& item) const {
    const std::string& id = item;
    if (id == "Coin" && coinsReceiverAnimator) return coinsReceiverAnimator.Get();
    if ((id == "Life" || id == "UnlimitedLives" || id == "TournamentLife") && livesReceiverAnimator) return livesReceiverAnimator.Get();
    return defaultRewardsReceiverAnimator.Get();
}

void RewardViewBase::Initialize(IRewardSpriteAnimatorFactory& spriteAnimatorFactory, const ITransactionResolver& resolver,
                                std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<rewards::IVisualInventory> visual,
                                const IRewardsSorter& sorter, std::shared_ptr<const SagaRewardData> record) {
    visualInventory = std::move(visual);
    rewardData = std::move(record);
    // The items can only be read through the inventory item interface, hence the cast. A missing
    // record, an empty transaction and one of another kind all give null here and end in the same
    // exception.
    const auto* transaction = rewardData ? dynamic_cast<const rewards::IInventoryItemTransaction*>(rewardData->Transaction().get()) : nullptr;
    if (!transaction) throw std::invalid_argument("The reward view needs an inventory item transaction");
    if (!defaultRewardsReceiverAnimator) throw std::invalid_argument("The reward view has no default receiver animator");
    if (!inventory) throw std::invalid_argument("The reward view needs the inventory");
    // A local list, so that sorting it leaves the transaction's own order alone.
    std::vector<economy::ItemAmount> items = transaction->GetItems();
    sorter.GetSortedRewards(items);

    // Without a grid no animators are made, so the later flight phase has nothing to fly.
    if (rewards::RewardGrid* grid = rewardGrid.Get()) {
        OmbrelUI::UIGridLayout* area = grid->ItemArea();
        // The record's custom grid only lends its position and size; the items still go into the
        // view's own grid.
        if (const OmbrelUI::UIElement* custom = rewardData->CustomRewardsGrid.Get(); custom && area) {
            area->transform()->SetPosition(custom->transform()->position());
            if (auto* element = area->gameObject()->GetComponent<OmbrelUI::UIElement>()) element->SetSize(custom->Size());
        }
        // Emptied before it is filled, because the loop below makes an animator for each slot the
        // grid reports.
        grid->EmptySlots();
        grid->Clear();
        grid->Initialize(*inventory, items, true);
        // Stays hidden while the gift is presented; RewardsInSequence switches it on.
        if (area) area->gameObject()->SetActive(false);
        for (const rewards::RewardGridSlot& slot : grid->GetSlotItems()) {
            auto animator = spriteAnimatorFactory.CreateRewardSpriteAnimator(slot.RewardItem, ReceiverFor(slot.Item.ItemId));
            animator->Initialize(resolver.GetInventoryChange(slot.Item));
            // Forwards the amount of a single sprite, while the two subscriptions below carry the
            // item's whole change. The handlers capture this, so they are valid only as long as
            // the view is.
            animatorEvents += animator->OnSingleSpriteAnimationEnded().Subscribe([this](const economy::ItemAmount& amount) {
                itemAmountAnimated.Invoke(amount);
            });
            animatorEvents += animator->AnimationStarted().Subscribe([this](const InventoryChangeDTO& change) {
                if (visualInventory) visualInventory->TriggerAnimationStarted(change.Item, change.StartAmount, change.EndAmount);
            });
            animatorEvents += animator->AnimationEnded().Subscribe([this](const InventoryChangeDTO& change) {
                if (!visualInventory) return;
                // For a change from 10 to 13, the end is reported with both amounts first and the
                // shown amount is then set to 13.
                visualInventory->TriggerAnimationEnded(change.Item, change.StartAmount, change.EndAmount);
                // The counter ends on the exact amount, also when the pieces do not add up to it.
                visualInventory->SetVisualAmount(change.Item, change.EndAmount);
            });
            // Comes last because the move leaves animator empty. The animators keep the order of
            // the slots, on which the delays in GiveRewards rest.
            rewardSpriteAnimators.push_back(std::move(animator));
        }
    }
    if (visualInventory)
        for (SagaRewardReceiverAnimator* receiver : gameObject()->GetComponentsInChildren<SagaRewardReceiverAnimator>(false))
            receiver->InitializeInventoryLabel(*visualInventory);
    if (rewardsPresenter) rewardsPresenter->gameObject()->SetActive(false);
}

Fibers::Coroutine RewardViewBase::PresentGift(std::shared_ptr<const SagaRewardData> record) { return Present(this, std::move(record)); }

// Without a presenter or a record nothing is shown and the phase ends at once. The flag is set
// only after the presenter has finished showing, and it tells AnimateRewardsIn that there is a
// gift to open.
Fibers::Coroutine RewardViewBase::Present(RewardViewBase* self, std::shared_ptr<const SagaRewardData> record) {
    if (SagaRewardsPresenter* presenter = self->rewardsPresenter.Get(); presenter && record) {
        presenter->gameObject()->SetActive(true);
        presenter->Initialize(record);
        co_yield presenter->ShowRewardPresenter(record->TapToOpen);
    }
    self->giftPresented = true;
}

// Not a coroutine itself: everything up to the return happens during the call, and only the
// returned phases take time. Since giftPresented is read here, the call has to wait until the
// coroutine from PresentGift has finished, or the gift is not opened.
Fibers::Coroutine RewardViewBase::AnimateRewardsIn() {
    std::vector<Fibers::Coroutine> phase;
    phase.push_back(RewardsInSequence(this));
    if (giftPresented && rewardsPresenter) phase.push_back(rewardsPresenter->OpenReward());
    if (rewards::RewardGrid* grid = rewardGrid.Get()) {
        for (const rewards::RewardGridSlot& slot : grid->GetSlotItems())
            if (rewards::RewardItem* item = slot.RewardItem.Get()) {
                item->SetActive(true);
                // The items are active but transparent, so they don't all appear at once when the
                // area is switched on.
                if (item->Icon()) item->Icon()->SetAlpha(0.0f);
                if (item->Label()) item->Label()->SetAlpha(0.0f);
            }
        // The items keep the places the grid gave them while they move.
        if (OmbrelUI::UIGridLayout* area = grid->ItemArea()) area->SetEnabled(false);
    }
    return FiberHelper::RunParallel(std::move(phase));
}

Fibers::Coroutine RewardViewBase::RewardsInSequence(RewardViewBase* self) {
    // This runs in parallel with the opening of the gift, so the delay lets the gift get ahead of
    // the rewards.
    co_yield FiberHelper::Wait(self->Timings().delayBetweenPresenterAndRewardsIn);
    rewards::RewardGrid* grid = self->rewardGrid.Get();
    SagaRewardsInAnimator* animator = self->rewardsInAnimator.Get();
    if (!grid) co_return;
    if (OmbrelUI::UIGridLayout* area = grid->ItemArea()) area->gameObject()->SetActive(true);
    std::vector<Fibers::Coroutine> comings;
    const float stagger = self->Timings().delayBetweenRewardsAnimations;
    const auto& slots = grid->GetSlotItems();
    for (std::size_t i = 0; i < slots.size() && animator; ++i) {
        engine::Vector3 start = animator->StartPosition();
        // Each slot starts 0.5 further along z than the one before and waits one stagger longer.
        // With a stagger of 0.2, the third slot (i = 2) starts 1.0 further and waits 0.4 seconds.
        start.z += 0.5f * static_cast<float>(i);
        comings.push_back(FiberHelper::RunSerial(FiberHelper::Wait(stagger * static_cast<float>(i)), animator->Animate(slots[i].RewardItem, start)));
    }
    co_yield FiberHelper::RunParallel(std::move(comings));
}

Fibers::Coroutine RewardViewBase::AnimateGiveRewards() { return GiveRewards(this); }

Fibers::Coroutine RewardViewBase::GiveRewards(RewardViewBase* self) {
    // Read once, so that the flights share the same values even where Timings() looks them up anew
    // on each call.
    const RewardViewTimings timings = self->Timings();
    const std::size_t n = self->rewardSpriteAnimators.size();
    std::vector<Fibers::Coroutine> flights;
    // The last slot's reward leaves first.
    for (std::size_t i = 0; i < n; ++i)
        flights.push_back(FiberHelper::RunSerial(FiberHelper::Wait(timings.delayBetweenRewardsAnimations * static_cast<float>(n - 1 - i)),
                                                 self->rewardSpriteAnimators[i]->AnimateRewardItemSprites()));
    co_yield FiberHelper::Wait(timings.delayBetweenRewardsInAndFlyingAnimations);
    co_yield FiberHelper::RunParallel(std::move(flights));
}

Fibers::Coroutine RewardViewBase::CloseView() { return Close(this); }

Fibers::Coroutine RewardViewBase::Close(RewardViewBase* self) {
    if (SagaRewardReceiverAnimator* receiver = self->defaultRewardsReceiverAnimator.Get()) receiver->gameObject()->SetActive(false);
    // Qualified because the static Close of this class hides the one it inherits.
    self->UIView::Close(std::any(std::int32_t{0}));
    // The only coroutine statement here: without it the function would not be a coroutine. It also
    // gives the caller one more step after the close.
    co_yield nullptr;
}

// Closes with the same result as CloseView, but directly and without hiding the default receiver.
void RewardViewBase::OnCloseButtonClicked() { UIView::Close(std::any(std::int32_t{0})); }

RewardViewTimings SagaRewardView::Timings() const {
    const SagaRewardsPresenter* presenter = rewardsPresenter.Get();
    // Without a presenter the defaults of RewardViewTimings apply: 0.2, 0.75 and 0.5 seconds.
    if (!presenter) return {};
    const rewards::SagaRewardsPresenterParameters& p = presenter->Parameters();
    // Filled by position, so this order has to follow the order of the fields in
    // RewardViewTimings.
    return {p.delayBetweenRewardsAnimations, p.delayBetweenPresenterAndRewardsIn, p.delayBetweenRewardsInAndFlyingAnimations};
}

}  // namespace VantrelModules::Rewards
