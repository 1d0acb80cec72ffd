#include "game/screens/flows/DipToBlackFullScreenTransition.h"

namespace screens {

namespace {

// A duration of 0 asks for the view manager's default fade.
constexpr float kDefaultFade = 0.0f;

// The fade runs on the caller's fiber; it holds the manager by handle and stops if it goes.
Fibers::Coroutine Fade(engine::Ref<OmbrelUI::UIViewManager> manager, bool fromClear, float target) {
    OmbrelUI::UIViewManager* m = manager.Get();
    if (!m) co_return;
    if (fromClear) m->SetFrontFill(0.0f);
    co_yield m->FadeCameraFrontFill(target, kDefaultFade, 0);
}

} // namespace

OmbrelUI::UIViewManager* DipToBlackFullScreenTransition::Manager() const {
    if (viewManager_.IsGone()) return nullptr;
    if (OmbrelUI::UIViewManager* m = viewManager_.Get()) return m;
    return OmbrelUI::UIViewManager::Instance();
}

Fibers::Coroutine DipToBlackFullScreenTransition::TransitionOut() { return Fade(Manager(), true, 1.0f); }

Fibers::Coroutine DipToBlackFullScreenTransition::TransitionIn() { return Fade(Manager(), false, 0.0f); }

void DipToBlackFullScreenTransition::FullyOut() {
    if (OmbrelUI::UIViewManager* m = Manager()) m->CloseAll();
}

} // namespace screens
