// A reward view for the tests of the controller and the manager: each phase is logged and takes
// one frame; the gift waits for a tap only when asked to; every reward lands
// whole on its counter.
#pragma once

#include "engine/scene/Object.h"
#include "game/rewards/controller/ISagaRewardView.h"

#include <string>
#include <vector>

namespace VantrelModules::Rewards {

// Its phases' coroutines use the view: the controller keeps it alive while they run.
class RecordingSagaRewardView final : public ISagaRewardView {
public:
    void Initialize(IRewardSpriteAnimatorFactory& spriteAnimatorFactory, const ITransactionResolver& resolver,
                    std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<rewards::IVisualInventory> visualInventory,
                    const IRewardsSorter& sorter, std::shared_ptr<const SagaRewardData> rewardData) override;
    engine::EventView<const economy::ItemAmount&> OnItemAmountAnimated() override { return itemAmountAnimated; }
    Fibers::Coroutine PresentGift(std::shared_ptr<const SagaRewardData> rewardData) override;
    Fibers::Coroutine AnimateRewardsIn() override;
    Fibers::Coroutine AnimateGiveRewards() override;
    Fibers::Coroutine CloseView() override;
    engine::GameObject* ViewObject() const override { return root.Get(); }

    // Taps the gift that waits for it.
    void Tap() { tapped = true; }

    bool waitForTap = false;
    bool BlockOtherViews = true;
    engine::Ref<engine::GameObject> root;
    // "Initialize", "PresentGift", "AnimateRewardsIn", "AnimateGiveRewards", "CloseView".
    std::vector<std::string> phases;
    std::shared_ptr<const SagaRewardData> record;
    std::vector<economy::ItemAmount> rewards;  // sorted
    std::vector<std::unique_ptr<IRewardSpriteAnimator>> animators;

private:
    static Fibers::Coroutine Phase(RecordingSagaRewardView* self, std::string name);

    bool tapped = false;
    engine::Event<const economy::ItemAmount&> itemAmountAnimated;
};

// Makes recording views and tells who listens of each one it shows.
class RecordingViewFactory final : public IViewFactory {
public:
    std::shared_ptr<ISagaRewardView> CreateSagaRewardView(const SagaRewardData& rewardData) override;
    // Raised when a view is shown, before it is initialised, with the record it shows.
    engine::EventView<RecordingSagaRewardView&, const SagaRewardData&> ViewShown() { return viewShown; }
    // The last view shown, kept, and how many were.
    std::shared_ptr<RecordingSagaRewardView> last;
    int shownCount = 0;

private:
    engine::Event<RecordingSagaRewardView&, const SagaRewardData&> viewShown;
};

}  // namespace VantrelModules::Rewards
