/*
 * Presents go straight into the inventory: both GivePresent overloads reduce their item list to
 * one amount per item id and pass it to Give, which adds the items, raises PresentGiven and then
 * yields once. Build creates a single InventoryGifts and exposes it through both fields of the
 * system, so a listener on that object hears presents from either interface.
 */
#include "game/rewards/SagaRewardFlowsSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

#include <stdexcept>

namespace VantrelModules::Rewards {

namespace LevelPlaying = PuzzleCore::LevelPlaying;

InventoryGifts::InventoryGifts(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {
    if (!inventory_) throw std::invalid_argument("InventoryGifts needs the inventory");
}

Fibers::Coroutine InventoryGifts::GivePresent(std::vector<LevelPlaying::GiftItem> rewards, std::string title, std::string, bool,
                                              LevelPlaying::GiftRewardTier, std::string analyticsTag) {
    Given given{std::move(title), {}, std::move(analyticsTag)};
    // A missing key starts at 0, so repeated ids merge: entries of 2 and 3 for one item become a
    // single Add of 5. The map also means items are added in id order, not in the order of the
    // list.
    for (const LevelPlaying::GiftItem& item : rewards) given.items[item.ItemId] += item.Amount;
    return Give(this, std::move(given));
}

Fibers::Coroutine InventoryGifts::GivePresent(std::vector<game::ItemAmount> items, std::string title, std::string, bool, std::string,
                                              std::string analyticsTag) {
    Given given{std::move(title), {}, std::move(analyticsTag)};
    for (const game::ItemAmount& item : items) given.items[item.ItemId] += item.Amount;
    return Give(this, std::move(given));
}

// The items are in the inventory before anyone hears of the present.
Fibers::Coroutine InventoryGifts::Give(InventoryGifts* self, Given given) {
    // The coroutine owns its copy of the present, but self is a raw pointer, so the InventoryGifts
    // must outlive it. An empty present adds nothing and still raises the event.
    for (const auto& [item, amount] : given.items) self->inventory_->Add(item, amount, given.analyticsTag);
    self->presentGiven_.Invoke(given);
    co_yield nullptr;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> SagaRewardFlowsSystemBuilder::Build() {
    auto gifts = std::make_shared<InventoryGifts>(inventory_);
    auto system = std::make_shared<SagaRewardFlowsSystem>();
    system->sagaRewardFlows = gifts;
    system->giftPresenter = gifts;
    return system;
}

void SagaRewardFlowsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<InventoryGifts>().Implements<LevelPlaying::ISagaRewardFlows, SagaCore::IGiftPresenter>();
    registry.Class<SagaRewardFlowsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("sagaRewardFlows", &SagaRewardFlowsSystem::sagaRewardFlows)
        .Field("giftPresenter", &SagaRewardFlowsSystem::giftPresenter);
    VantrelModules::Foundation::RegisterSystemBuilder<SagaRewardFlowsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<economy::IInventoryManager>>();
}

void RegisterRewardsTypes(core::reflection::Registry& registry) { SagaRewardFlowsSystemBuilder::Describe(registry); }

}  // namespace VantrelModules::Rewards
