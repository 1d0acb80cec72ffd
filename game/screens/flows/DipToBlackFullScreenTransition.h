// DipToBlackFullScreenTransition: hides a change of screen owner behind the view manager's front fill.
#pragma once

#include "engine/scene/Object.h"
#include "game/screens/flows/hooks/IFullScreenOwner.h"
// The manager header uses the view class whole.
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace screens {

// Out: the fill from clear to black over the view manager's default fade (0.3 s); in: back to
// clear; fully out: every view closed at once, bottom-zone views excepted. The view manager turns
// touch input off while a fade runs. A manager that is gone makes every step a no-op.
class DipToBlackFullScreenTransition final : public IFullScreenTransition {
public:
    // Without a manager, the one made at start-up (UIViewManager::Instance()) is used at each step.
    explicit DipToBlackFullScreenTransition(OmbrelUI::UIViewManager* viewManager = nullptr) : viewManager_(viewManager) {}

    Fibers::Coroutine TransitionOut() override;
    Fibers::Coroutine TransitionIn() override;
    void FullyOut() override;

private:
    OmbrelUI::UIViewManager* Manager() const;

    engine::Ref<OmbrelUI::UIViewManager> viewManager_;
};

} // namespace screens
