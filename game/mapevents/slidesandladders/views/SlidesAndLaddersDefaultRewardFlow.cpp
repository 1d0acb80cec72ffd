/*
 * Pays out rewards and shows them as coroutines that last as long as their view is open. The
 * public methods forward to file-local coroutines, which get their view through a shared helper
 * that loads the template when needed. The payout is granted before its view is requested, so it
 * does not depend on anything being shown.
 */
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersDefaultRewardFlow.h"

#include "game/mapevents/slidesandladders/views/SlidesAndLaddersRewardViews.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace {

template <class View>
std::shared_ptr<OmbrelUI::UIViewStateGeneric<View>> Show() {
    // Null here means there is no view manager; both callers treat that the same way as a state
    // without a view.
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) return nullptr;
    // The template joins the pool on first use and stays there for the next payout.
    if (!manager->HasViewInStaticPool(typeid(View))) manager->AddViewFromResources(std::string(View::TemplatePath), false);
    return manager->ShowView<View>();
}

Fibers::Coroutine GrantAndShow(std::vector<ItemAmount> rewards, std::string analyticsId, std::shared_ptr<MapEvents::IEventInventory> inventory,
                               std::function<void()> onViewDidAppear) {
    // `rewards` is passed on unmoved because the view needs the list again below; the analytics id
    // has no later use and is moved.
    if (inventory) inventory->AddToInventory(rewards, std::move(analyticsId));
    auto state = Show<SlidesAndLaddersRewardView>();
    SlidesAndLaddersRewardView* view = state ? state->View() : nullptr;
    if (!view) {
        // Raising the callback here keeps a caller that waits for it from waiting forever when
        // there is no view.
        if (onViewDidAppear) onViewDidAppear();
        co_return;
    }
    view->Initialize(rewards);
    if (onViewDidAppear) view->OnViewDidAppear = std::move(onViewDidAppear);
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

Fibers::Coroutine ShowSlide(std::vector<ItemAmount> rewards, int preSlideIndex, int currentLevelIndex, int lastLevelIndex) {
    auto state = Show<SlidesAndLaddersSlidesRewardView>();
    SlidesAndLaddersSlidesRewardView* view = state ? state->View() : nullptr;
    if (!view) co_return;
    // The flight runs to its end first, and only then does the wait for closing begin.
    auto flight = view->Animate(std::move(rewards), preSlideIndex, currentLevelIndex, lastLevelIndex);
    co_yield std::move(flight);
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

}  // namespace

Fibers::Coroutine SlidesAndLaddersDefaultRewardFlow::Run(std::vector<ItemAmount> rewards, std::string analyticsId, SlidesAndLaddersRewardController&,
                                                         std::shared_ptr<MapEvents::IEventInventory> inventory, std::function<void()> onViewDidAppear) {
    // The coroutine takes its parameters by value, so its frame owns them and does not refer back
    // to this object while suspended.
    return GrantAndShow(std::move(rewards), std::move(analyticsId), std::move(inventory), std::move(onViewDidAppear));
}

Fibers::Coroutine SlidesAndLaddersSlideRewardsOnScreen::ShowSlideRewardsView(std::vector<ItemAmount> rewards, int preSlideIndex, int currentLevelIndex,
                                                                            int lastLevelIndex) {
    return ShowSlide(std::move(rewards), preSlideIndex, currentLevelIndex, lastLevelIndex);
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
