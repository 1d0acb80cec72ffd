/*
 * Bridges a level's request for more lives to a view known here only by its registered type. Show
 * looks the type up, opens the view and waits for it to close.
 */
#include "game/store/lives/NoMoreLivesOnScreen.h"

#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

namespace Fablewick::Lives {

namespace {
// Function-local, so it is constructed before its first use, however early registration runs.
std::optional<std::type_index>& ViewType() {
    static std::optional<std::type_index> type;
    return type;
}
}  // namespace

void NoMoreLivesOnScreen::SetViewType(std::optional<std::type_index> viewType) { ViewType() = viewType; }

Fibers::Coroutine NoMoreLivesOnScreen::Show(bool isTournament, Fibers::EnumeratorResult<int> closedWith) {
    // Set first, so the early exit below already answers 0.
    closedWith.Set(0);
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    const std::optional<std::type_index> type = ViewType();
    std::shared_ptr<OmbrelUI::UIViewState> state = manager && type ? manager->ShowView(*type, OmbrelUI::ViewParameters{isTournament}) : nullptr;
    if (!state) co_return;
    co_yield state->WaitForClose();
    closedWith.Set(OmbrelUI::ViewResultOr<int>(state->ClosingResult(), 0));
}

}  // namespace Fablewick::Lives
