/*
 * Turns a payout into a single gift from the game's gift presenter, then raises the caller's
 * callback; the controller and the inventory it is given play no part.
 */
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardFlow.h"

#include <stdexcept>

#include "game/map/core/LevelVictoryPorts.h"
#include "services/localisation/L.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

SlidesAndLaddersRewardFlow::SlidesAndLaddersRewardFlow(std::shared_ptr<SagaCore::IGiftPresenter> gifts) : gifts_(std::move(gifts)) {
    if (!gifts_) throw std::invalid_argument("gifts");
}

Fibers::Coroutine SlidesAndLaddersRewardFlow::Run(std::vector<ItemAmount> rewards, std::string analyticsId, SlidesAndLaddersRewardController&,
                                                  std::shared_ptr<MapEvents::IEventInventory>, std::function<void()> onViewDidAppear) {
    // `Present` is static and takes everything by value, so the running routine holds its own
    // share of the presenter and does not depend on this object staying alive.
    return Present(gifts_, std::move(rewards), std::move(analyticsId), std::move(onViewDidAppear));
}

Fibers::Coroutine SlidesAndLaddersRewardFlow::Present(std::shared_ptr<SagaCore::IGiftPresenter> gifts, std::vector<ItemAmount> rewards,
                                                      std::string analyticsId, std::function<void()> onViewDidAppear) {
    if (!rewards.empty()) {
        auto gift = gifts->GivePresent(std::move(rewards), Localization::L::Get(kTitle), Localization::L::Get(kText), false, kGiftTier,
                                       std::move(analyticsId));
        co_yield std::move(gift);
    }
    // Reached with or without a gift. The check is needed because chest and wheel payouts pass no
    // callback, and calling an empty std::function throws.
    if (onViewDidAppear) onViewDidAppear();
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
