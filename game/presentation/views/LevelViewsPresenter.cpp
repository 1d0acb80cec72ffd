/*
 * Shows a view through the manager and returns a coroutine that lasts until that view closes. The
 * Show methods are plain functions, so the view is requested during the call itself and not when
 * the returned coroutine is stepped. Without a manager the state stays null and the coroutine
 * finishes without waiting.
 */
#include "game/presentation/views/LevelViewsPresenter.h"

#include "game/presentation/level/view/GameViewRules.h"
#include "game/presentation/views/LevelEndViews.h"
#include "game/presentation/views/LevelObjectiveView.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace leveldialogs {

std::optional<int> GameViewObjectiveResult(const std::any& closing) {
    using Result = LevelObjectiveView::Result;
    using gameview::ObjectiveResult;
    const Result* result = std::any_cast<Result>(&closing);
    if (!result) return std::nullopt;
    switch (*result) {
        case Result::FreebieBought: return static_cast<int>(ObjectiveResult::FreebieBought);
        case Result::FreebieFromAd: return static_cast<int>(ObjectiveResult::FreebieFromAd);
        case Result::NoFreeBeeObtained: return static_cast<int>(ObjectiveResult::NoFreeBeeObtained);
    }
    return std::nullopt;
}

namespace {
// The state is taken by value so that the coroutine's frame shares ownership of it across the
// wait.
Fibers::Coroutine WaitForObjective(std::shared_ptr<OmbrelUI::UIViewState> state, Fibers::EnumeratorResult<std::optional<int>> result) {
    if (!state) {
        result.Set(std::nullopt);
        co_return;
    }
    co_yield state->WaitForClose();
    // The closing result is read after the wait, once the view has closed, and translated for the
    // game view.
    result.Set(GameViewObjectiveResult(state->ClosingResult()));
}

Fibers::Coroutine WaitForClose(std::shared_ptr<OmbrelUI::UIViewState> state) {
    if (!state) co_return;
    co_yield state->WaitForClose();
}
}  // namespace

Fibers::Coroutine LevelViewsPresenter::ShowLevelObjective(board::LevelSession& session,
                                                          Fibers::EnumeratorResult<std::optional<int>> result) {
    std::shared_ptr<OmbrelUI::UIViewState> state;
    if (manager_) state = manager_->ShowView<LevelObjectiveView>(OmbrelUI::ViewParameters{&session});
    return WaitForObjective(std::move(state), std::move(result));
}

Fibers::Coroutine LevelViewsPresenter::ShowLevelCompleteSlideIn() {
    std::shared_ptr<OmbrelUI::UIViewState> state;
    if (manager_) state = manager_->ShowView<LevelCompleteSlideInView>();
    return WaitForClose(std::move(state));
}

}  // namespace leveldialogs
