/*
 * Plays a slide's reward over the event map in a single coroutine: it finds the map and the
 * slide's path, opens the reward view, waits for the flight and then for the view to close. A
 * lookup that finds nothing ends the coroutine quietly, so the caller carries on as after a
 * finished show.
 */
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersSlideRewardsOnMap.h"

#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapView.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersSpline.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersRewardViews.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersViewShow.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace {

Fibers::Coroutine ShowOnMap(std::vector<ItemAmount> rewards, int preSlideIndex, int currentLevelIndex, int lastLevelIndex) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    auto* map = manager ? manager->FindView<SlidesAndLaddersMapView>() : nullptr;
    if (!map) co_return;
    const std::vector<SlidesAndLaddersSpline*> splines = map->Splines();
    // Path names count levels from 1 while the index counts from 0, so a slide that starts at
    // index 11 is looked up with number 12.
    SlidesAndLaddersSpline* slide = FindSpline(splines, SlidesAndLaddersHelperMethods::GetIdForSlide(preSlideIndex + 1));
    if (!slide) co_return;
    // Copied before the first yield, because the path is a raw pointer into a map that may unload.
    const engine::Vector3 start = slide->RewardPosition();
    // Held by handle: the map may go while the reward flies.
    engine::Ref<MapStreaming::MapStreamer> streamer = map->mapStreamer;
    auto state = ShowSlidesAndLaddersView<SlidesAndLaddersSlidesRewardView>();
    SlidesAndLaddersSlidesRewardView* view = state ? state->View() : nullptr;
    if (!view) co_return;
    auto flight = view->Animate(std::move(rewards), streamer.Get(), start, preSlideIndex, currentLevelIndex, lastLevelIndex);
    co_yield std::move(flight);
    // From here on only the view state is used, which the coroutine's frame keeps alive.
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

}  // namespace

// The work sits in a free function taking its arguments by value, so the running coroutine does
// not depend on this presenter staying alive.
Fibers::Coroutine SlidesAndLaddersSlideRewardsOnMap::ShowSlideRewardsView(std::vector<ItemAmount> rewards, int preSlideIndex, int currentLevelIndex,
                                                                          int lastLevelIndex) {
    return ShowOnMap(std::move(rewards), preSlideIndex, currentLevelIndex, lastLevelIndex);
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
