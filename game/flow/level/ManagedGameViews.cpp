/*
 * Shows the game view through the view manager and wraps the result in a handle bound to one
 * session. The handle's operations first ask View() whether the view still exists and still shows
 * that session, and do nothing if not. This matters because a pooled view can outlive the showing
 * and already belong to another level.
 */
#include "game/flow/level/ManagedGameViews.h"

#include "game/presentation/level/view/GameView.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

ManagedGameView::ManagedGameView(std::shared_ptr<OmbrelUI::UIViewState> state, gameview::GameView& view, board::LevelSession& session)
    : state_(std::move(state)), view_(&view), session_(&session) {
    // The press goes through this showing's own event: a holder's subscription stays harmless
    // after the view went back to its pool or was destroyed.
    viewPause_ = view.OnPauseButtonClicked().Subscribe([this] {
        // Checked at the moment of the press, so a press made for a later session is not passed on
        // to this one's listeners.
        if (View()) pause_();
    });
}

gameview::GameView* ManagedGameView::View() const {
    gameview::GameView* view = view_.Get();
    // Only the addresses are compared; the session is not read here, so the check does not depend
    // on it being alive.
    return view && view->Session() == session_ ? view : nullptr;
}

void ManagedGameView::CloseLayerImmediately() {
    gameview::GameView* view = View();
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    // A view already gone or reused is left alone, which keeps a late close from shutting the next
    // level's screen.
    if (!view || !manager) return;
    if (OmbrelUI::UIViewLayer* layer = manager->GetViewLayerWithView(view)) layer->CloseInstantly();
}

Fibers::Coroutine ManagedGameView::WaitForBoardEffects() {
    if (gameview::GameView* view = View()) co_yield view->WaitForBoardEffects();
}

Fibers::Coroutine ManagedGameView::ResolveBooster(std::string item) {
    gameview::GameView* view = View();
    const std::shared_ptr<gameview::GameView::Environment> environment = gameview::GameView::CurrentEnvironment();
    // Ends without an effect when there is nothing to resolve with; the caller's wait simply
    // finishes.
    if (!view || !environment || !environment->services.boosters) co_return;
    // Held here: the environment may be replaced while the booster runs.
    const std::shared_ptr<gameview::IGameViewBoosterResolver> boosters = environment->services.boosters;
    // The session is dereferenced only after View() has matched it against the one the view shows.
    co_yield boosters->ResolveBooster(std::move(item), *session_, view);
}

Fibers::Coroutine ManagedGameView::ResolveBoosterTemplate(std::string templateName) {
    gameview::GameView* view = View();
    const std::shared_ptr<gameview::GameView::Environment> environment = gameview::GameView::CurrentEnvironment();
    if (!view || !environment || !environment->services.boosters) co_return;
    // Shared ownership again, for the same reason as in ResolveBooster.
    const std::shared_ptr<gameview::IGameViewBoosterResolver> boosters = environment->services.boosters;
    co_yield boosters->ResolveBoosterTemplate(std::move(templateName), *session_, view);
}

std::shared_ptr<IShownGameView> ManagedGameViews::ShowGameView(board::LevelSession& session) {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) throw std::runtime_error("the game view cannot be shown: there is no view manager");
    // The view receives the session's address, not a share in it, so the caller keeps the session
    // alive while it is shown.
    auto state = manager->ShowView<gameview::GameView>(OmbrelUI::ViewParameters{&session});
    gameview::GameView* view = state ? state->View() : nullptr;
    if (!view) throw std::runtime_error("the game view could not be shown");
    return std::make_shared<ManagedGameView>(std::move(state), *view, session);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
