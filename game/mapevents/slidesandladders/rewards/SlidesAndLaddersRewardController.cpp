/*
 * Settles what each payout consists of and hands it to the reward flow, yielding the returned
 * routine so that the caller's routine waits for the presentation. Level chests and slide items
 * are random draws, while the wheel and the final chest pass on items settled elsewhere. The wheel
 * payout alone runs on the controller's own fiber.
 */
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardController.h"

#include <stdexcept>

#include "runtime/util/random/EngineRandom.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// The fiber takes its bucket from `services_`, not from the moved-from parameter; this relies on
// `services_` being declared, and so initialised, first.
SlidesAndLaddersRewardController::SlidesAndLaddersRewardController(SlidesAndLaddersRewardServices services)
    : services_(std::move(services)), diceRewardViewFiber_(services_.wheelRewardBucket) {
    if (!services_.featureRewards) throw std::invalid_argument("featureRewards");
    if (!services_.inventory) throw std::invalid_argument("inventory");
    if (!services_.config) throw std::invalid_argument("config");
    if (!services_.rewardFlow) throw std::invalid_argument("rewardFlow");
    if (!services_.random) services_.random = std::make_shared<Random::EngineRandom>();
}

Fibers::Coroutine SlidesAndLaddersRewardController::CheckForLevelRewards(int levelIndex) {
    if (!services_.featureRewards->LevelHasValidChest(levelIndex)) co_return;
    co_yield AddLevelRewardsToInventory(1, levelIndex);
}

Fibers::Coroutine SlidesAndLaddersRewardController::AddLevelRewardsToInventory(int rewardsAmount, int levelIndex) {
    if (services_.featureRewards->HasClaimedLevelRewardAtIndex(levelIndex)) co_return;
    std::vector<ItemAmount> rewards = GetRandomLevelRewards(rewardsAmount);
    // Claimed before the first yield, so a presentation cut short does not leave the chest open
    // for a second payout. Listeners get the rewards before the list is moved into the flow. Rank
    // 2 gives the id "snlChestReward2".
    services_.featureRewards->ClaimLevelRewardAtIndex(levelIndex);
    const int rank = services_.featureRewards->GetChestRank(levelIndex);
    onChestRewardsReceived_(rewards, rank);
    auto shown = services_.rewardFlow->Run(std::move(rewards), kChestRewardIdPrefix + std::to_string(rank), *this, services_.inventory, nullptr);
    co_yield std::move(shown);
}

Fibers::Coroutine SlidesAndLaddersRewardController::AddSlideRewardsToFeatureRewards(int preSlideIndex, int currentLevelIndex, int lastLevelIndex) {
    std::vector<ItemAmount> rewards = services_.featureRewards->GetRandomSlidesRewards(1);
    // Trims `rewards` in place, so the view below shows just what was collected. Without a
    // presenter the item still counts towards the final chest.
    services_.featureRewards->AddChestRewards(rewards);
    if (!services_.slideRewards) co_return;
    auto shown = services_.slideRewards->ShowSlideRewardsView(std::move(rewards), preSlideIndex, currentLevelIndex, lastLevelIndex);
    co_yield std::move(shown);
}

void SlidesAndLaddersRewardController::AddWheelRewardToInventory(const WheelSlot& slot) {
    diceRewardViewFiber_.Start(services_.rewardFlow->Run({ItemAmount{slot.item, 1}}, kWheelRewardId, *this, services_.inventory, nullptr));
}

Fibers::Coroutine SlidesAndLaddersRewardController::AddFeatureRewardsToInventory(std::function<void()> onViewDidAppear) {
    // Nothing here records that the final chest was handed out, so running this once is up to the
    // caller.
    auto shown = services_.rewardFlow->Run(services_.featureRewards->GetFeatureRewards(), kFinalChestRewardId, *this, services_.inventory,
                                           std::move(onViewDidAppear));
    co_yield std::move(shown);
}

std::vector<ItemAmount> SlidesAndLaddersRewardController::GetRandomLevelRewards(int amount) {
    const auto config = services_.config->Get();
    // A missing config is treated as an empty pool: no rewards, and a client error naming
    // "LevelRewards".
    return DrawFromPool(config ? config->LevelRewards : std::vector<ItemAmount>{}, amount, *services_.random, "LevelRewards",
                        services_.reportClientError);
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
