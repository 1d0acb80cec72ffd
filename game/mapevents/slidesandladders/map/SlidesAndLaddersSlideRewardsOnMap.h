// A slide's reward shown over the event map: the reward appears where the slide's path puts it
// and flies into the final chest across the map's streamer. The path is the one named after the
// slide's start level exactly ("Slide1" is not "Slide12").
#pragma once

#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardController.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersMapView;

class SlidesAndLaddersSlideRewardsOnMap final : public ISlideRewardPresenter {
public:
    // Ends without showing anything while no event map is shown or it has no path for the slide;
    // otherwise shows the slide reward view, runs its flight and ends when the view closed.
    Fibers::Coroutine ShowSlideRewardsView(std::vector<ItemAmount> rewards, int preSlideIndex, int currentLevelIndex, int lastLevelIndex) override;
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
