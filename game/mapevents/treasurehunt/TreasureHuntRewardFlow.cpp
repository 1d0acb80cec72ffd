/*
 * Presents the chest's content as one gift with the hunt's localised title and text, and ends when
 * the gift's own routine has ended.
 */
#include "game/mapevents/treasurehunt/TreasureHuntRewardFlow.h"

#include <stdexcept>

#include "game/map/core/LevelVictoryPorts.h"
#include "game/mapevents/treasurehunt/TreasureHuntData.h"
#include "services/localisation/L.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

TreasureHuntRewardFlow::TreasureHuntRewardFlow(std::shared_ptr<SagaCore::IGiftPresenter> gifts) : gifts_(std::move(gifts)) {
    // Refused at construction, since a claim is saved before the grant runs and would find the
    // missing presenter too late.
    if (!gifts_) throw std::invalid_argument("gifts");
}

// The presenter and the rewards go by value into a static routine, whose frame then does not
// depend on this object.
Fibers::Coroutine TreasureHuntRewardFlow::Run(std::vector<game::ItemAmount> rewards) { return Present(gifts_, std::move(rewards)); }

Fibers::Coroutine TreasureHuntRewardFlow::Present(std::shared_ptr<SagaCore::IGiftPresenter> gifts, std::vector<game::ItemAmount> rewards) {
    // An empty chest shows no gift at all.
    if (rewards.empty()) co_return;
    Fibers::Coroutine gift = gifts->GivePresent(std::move(rewards), Localization::L::Get(kTitle), Localization::L::Get(kText), false, kGiftTier,
                                                std::string(kRewardTag));
    co_yield std::move(gift);
}

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
