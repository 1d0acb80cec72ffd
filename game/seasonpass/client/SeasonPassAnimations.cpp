/*
 * Presents season pass rewards and points that have already been granted, and builds the system
 * that offers these animations. The rewards animator turns the claimed items into a visual
 * transaction and gives it to the animation flow, which shows a chest or a quick reward; support
 * points take a separate path and appear as a present. The coroutines get the shared reward flows
 * manager when they run, and end without showing anything if there is none.
 */
#include "game/seasonpass/client/SeasonPassAnimations.h"

#include "core/reflection/Registry.h"
#include "game/inventory/items/GameItems.h"
#include "game/rewards/defaultflows/DefaultRewardFlows.h"
#include "game/rewards/flows/SagaRewardFlowsManager.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/localisation/L.h"

namespace Fablewick::SeasonPass {

namespace {

using VantrelModules::Localization::L;
using VantrelModules::Rewards::SagaRewardFlowsManager;

// Free of the flow, which the caller may let go while the presentation runs.
Fibers::Coroutine PresentClaimed(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, engine::Vector3 from) {
    // Held in the coroutine's own frame, so the manager stays alive until the presentation has
    // ended.
    const std::shared_ptr<SagaRewardFlowsManager> flows = SagaRewardFlowsManager::Instance();
    if (!flows || !transaction) co_return;
    // Counts entries, not amounts: two entries open a gold chest, while a single entry of 50
    // pieces runs as a quick reward from the given position. A transaction with no entries also
    // takes the quick branch.
    if (transaction->GetItems().size() > 1) {
        Fibers::Coroutine chest = flows->GiveChest(std::move(transaction), L::Get(kSeasonPassChestTitle), L::Get(kSeasonPassChestText), false,
                                                   rewards::GiftRewardTier::GOLD, "");
        co_yield std::move(chest);
    } else {
        Fibers::Coroutine quick = flows->RunQuickReward(std::move(transaction), from);
        co_yield std::move(quick);
    }
}

Fibers::Coroutine PresentSupportPoints(int numberOfPoints) {
    const std::shared_ptr<SagaRewardFlowsManager> flows = SagaRewardFlowsManager::Instance();
    if (!flows) co_return;
    // A present of the item list would also put the points into the inventory as an item; the
    // claimer has added them to the season already, so the present only shows them.
    auto transaction = std::make_shared<rewards::VisualTransaction>();
    // The whole number of points is one entry, so 30 points are shown as one item with the amount
    // 30.
    transaction->Add(economy::ItemAmount{kSeasonPassPointsItem, numberOfPoints}, "");
    Fibers::Coroutine present =
        flows->GivePresent(std::move(transaction), L::Get(kUserSupportPresentTitle), "", false, rewards::GiftRewardTier::BRONZE, "");
    co_yield std::move(present);
}

}  // namespace

// This is a plain function, not a coroutine: worldPos is read at the call and passed by value, so
// changing or releasing the flow afterwards does not affect the presentation.
Fibers::Coroutine SeasonPassRewardsAnimationFlow::Animate(std::shared_ptr<rewards::IInventoryItemTransaction> transaction) {
    return PresentClaimed(std::move(transaction), worldPos);
}

// Reads nothing of the animator, which may go before the presentation ends.
Fibers::Coroutine SeasonPassRewardsAnimator::AnimateRewards(std::vector<SP::GameItem> rewards, std::shared_ptr<SP::ISeasonPassRewardsAnimationFlow> flow) {
    // Only rewards of the inventory type are kept. Of three rewards with one of another type, two
    // items remain, which the flow above shows as a chest; with two of another type, one remains
    // and runs as a quick reward.
    std::vector<economy::ItemAmount> items;
    for (const SP::GameItem& reward : rewards)
        if (reward.ItemType == VantrelModules::GameItems::InventorySupportedGameItems::kInventoryType) items.push_back({reward.ItemId, reward.Amount});
    // Ends before a transaction is made, so the flow is not asked to animate an empty list.
    if (items.empty() || !flow) co_return;
    // The items were granted with the claim; the transaction only shows them.
    auto transaction = std::make_shared<rewards::VisualTransaction>();
    transaction->Add(items, "");
    // The flow is a by-value parameter of this coroutine, which therefore keeps it alive while the
    // animation runs.
    Fibers::Coroutine animation = flow->Animate(std::move(transaction));
    co_yield std::move(animation);
}

// Passes on only the number, so the presentation does not depend on this animator staying alive.
Fibers::Coroutine SeasonPassAttachmentsAnimator::AnimateProgressionPoints(int numberOfPoints) { return PresentSupportPoints(numberOfPoints); }

// Each call makes a new system with its own flow factory and animators; nothing is shared between
// two built systems.
std::shared_ptr<VantrelModules::Foundation::ISystem> SeasonPassAnimationsSystemBuilder::Build() {
    auto system = std::make_shared<SeasonPassAnimationsSystem>();
    system->seasonPassRewardsAnimationFlowFactory = std::make_shared<SeasonPassRewardsAnimationFlowFactory>();
    system->seasonPassRewardsAnimator = std::make_shared<SeasonPassRewardsAnimator>();
    system->seasonPassAttachmentsAnimator = std::make_shared<SeasonPassAttachmentsAnimator>();
    return system;
}

void SeasonPassAnimationsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<SP::ISeasonPassRewardsAnimationFlowFactory>("VantrelModules.SeasonPass.ISeasonPassRewardsAnimationFlowFactory");
    registry.Interface<SP::ISeasonPassRewardsAnimator>("VantrelModules.SeasonPass.ISeasonPassRewardsAnimator");
    registry.Interface<SP::ISeasonPassAttachmentsAnimator>();
    // The system's parts are registered by member name, so a part added in Build needs a matching
    // field here to be found through the registry.
    registry.Class<SeasonPassAnimationsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("seasonPassRewardsAnimationFlowFactory", &SeasonPassAnimationsSystem::seasonPassRewardsAnimationFlowFactory)
        .Field("seasonPassRewardsAnimator", &SeasonPassAnimationsSystem::seasonPassRewardsAnimator)
        .Field("seasonPassAttachmentsAnimator", &SeasonPassAnimationsSystem::seasonPassAttachmentsAnimator);
    // These parameter types have to change together with the builder's constructor.
    VantrelModules::Foundation::RegisterSystemBuilder<SeasonPassAnimationsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::DefaultRewardFlows::IRewardsFactory>, std::shared_ptr<economy::IInventoryManager>>();
}

}  // namespace Fablewick::SeasonPass
