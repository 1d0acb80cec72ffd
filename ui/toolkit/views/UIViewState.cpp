// The state handle of a showing: it listens for its view's release and records the result.
#include "ui/toolkit/views/UIViewState.h"

#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace OmbrelUI {

// The release subscription goes with the state.
UIViewState::~UIViewState() = default;

IUIView* UIViewState::View() const { return view.Get(); }

std::shared_ptr<UIViewState> UIViewState::Track(std::shared_ptr<UIViewState> state, UIViewManager& manager, UIView* view) {
    state->view = view;
    state->manager = &manager;
    std::weak_ptr<UIViewState> weak = state;
    state->releaseSubscription = manager.OnViewWillRelease().Subscribe([weak](IUIView* released) {
        if (auto self = weak.lock()) self->Released(released);
    });
    return state;
}

void UIViewState::Released(IUIView* released) {
    if (closed || !released || released != View()) return;
    closed = true;
    // No result stays no result: a view closed at once, by CloseAll or a switch, did not answer.
    closingResult = released->ClosingResult();
    releaseSubscription.Unsubscribe();
}

Fibers::Coroutine UIViewState::WaitForClose() { return Wait(shared_from_this()); }

Fibers::Coroutine UIViewState::Wait(std::shared_ptr<const UIViewState> self) {
    while (!self->closed) co_yield nullptr;
}

}  // namespace OmbrelUI
