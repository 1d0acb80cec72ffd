// The module's own showing of its payouts, for a game that brings no reward flow of its own: the
// items granted through the inventory port and the chest to claim; and the slide reward view for
// the controller's slides. Both show over the run's view manager; without one nothing shows.
#pragma once

#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardController.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersDefaultRewardFlow final : public IRewardFlow {
public:
    // Grants first, then shows the claim view and ends when it closed; `onViewDidAppear` is raised
    // once the view has appeared (at once when there is nothing to show on).
    Fibers::Coroutine Run(std::vector<ItemAmount> rewards, std::string analyticsId, SlidesAndLaddersRewardController& controller,
                          std::shared_ptr<MapEvents::IEventInventory> inventory, std::function<void()> onViewDidAppear) override;
};

class SlidesAndLaddersSlideRewardsOnScreen final : public ISlideRewardPresenter {
public:
    // Shows the slide reward view, runs its flight and ends when the view closed.
    Fibers::Coroutine ShowSlideRewardsView(std::vector<ItemAmount> rewards, int preSlideIndex, int currentLevelIndex, int lastLevelIndex) override;
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
