/*
 * Turns a view name into a typed ShowView call and suspends the routine until that view closes.
 */
#include "game/boot/views/ReengagementViewsOnScreen.h"

#include "game/boot/views/ReengagementRewardsViews.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace VantrelModules::ReengagementRewards::Views {

// The name is taken by value, so the coroutine's frame owns it and the caller's string may go away
// before the body runs.
Fibers::Coroutine ReengagementViewsOnScreen::ShowAndWait(std::string viewName) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    // The shipped view table knows the views by class.
    std::shared_ptr<OmbrelUI::UIViewState> state;
    if (viewName == ReengagementRewardsView::ClassName) state = manager->ShowView<ReengagementRewardsView>();
    else if (viewName == ReengagementRewardsGateView::ClassName) state = manager->ShowView<ReengagementRewardsGateView>();
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

}  // namespace VantrelModules::ReengagementRewards::Views
