/*
 * Passes show, fade and camera calls on to the view manager, which owns the view stack; this class
 * keeps no list of views itself. The manager's view events come in through subscriptions and go
 * out again on the controller's own events. A show-and-wait call goes through a coroutine that
 * shows the view, hands it to the callback, then waits for the close and stores the closing
 * result. The full-screen manager's mid-change event drives the closing of all views, from
 * construction until destruction.
 */
#include "game/screens/flows/UIController.h"

#include "ui/toolkit/elements/camera/UICamera.h"

#include <stdexcept>

namespace screens {

UIController::UIController(OmbrelUI::UIViewManager& viewManager, std::shared_ptr<IFullScreenManager> fullScreenManager)
    : viewManager_(viewManager), fullScreenManager_(std::move(fullScreenManager)) {
    // After this check the pointer is never null, so the destructor can use it unchecked; a
    // constructor that throws runs no destructor.
    if (!fullScreenManager_) throw std::invalid_argument("UIController needs a full-screen manager");
    subscriptions_ += viewManager_.OnViewWillAppear().Subscribe([this](OmbrelUI::IUIView* view) {
        if (!viewCreated_.empty()) viewCreated_.Invoke(view);
    });
    subscriptions_ += viewManager_.OnViewWillRelease().Subscribe([this](OmbrelUI::IUIView* view) {
        if (!viewDestroyed_.empty()) viewDestroyed_.Invoke(view);
    });
    subscriptions_ += viewManager_.ViewWillDisappear().Subscribe([this](OmbrelUI::IUIView* view) {
        if (!viewWillDisappear_.empty()) viewWillDisappear_.Invoke(view);
    });
    fullScreenManager_->MidChange().Register(this, &UIController::CloseAllViews);
}

UIController::~UIController() { fullScreenManager_->MidChange().Unregister(this, &UIController::CloseAllViews); }

// Null when nothing was shown, and also when the shown view is not a UIView.
OmbrelUI::UIView* UIController::ShowViewFromTemplate(const OmbrelUI::UIView& viewTemplate) {
    auto state = viewManager_.ShowViewFromTemplate(viewTemplate);
    return state ? dynamic_cast<OmbrelUI::UIView*>(state->View()) : nullptr;
}

OmbrelUI::UIView* UIController::ShowViewInstance(OmbrelUI::UIView& viewInstance) {
    auto state = viewManager_.ShowViewInstance(viewInstance);
    return state ? dynamic_cast<OmbrelUI::UIView*>(state->View()) : nullptr;
}

Fibers::Coroutine UIController::ShowAndWaitForViewTemplate(const OmbrelUI::UIView& viewTemplate, ViewShown viewShown,
                                                           Result result) {
    // The show happens when the coroutine first advances: the template must live until then.
    auto run = [](UIController* self, const OmbrelUI::UIView* source, ViewShown shown, Result held) -> Fibers::Coroutine {
        std::shared_ptr<OmbrelUI::UIViewState> state = self->viewManager_.ShowViewFromTemplate(*source);
        if (state && shown) shown(dynamic_cast<OmbrelUI::UIView*>(state->View()));
        co_yield WaitAndHandOver(std::move(state), std::move(held));
    };
    // `run` captures nothing on purpose: arguments are copied into the coroutine frame, while
    // captures would die with the lambda when this function returns.
    return run(this, &viewTemplate, std::move(viewShown), std::move(result));
}

Fibers::Coroutine UIController::ShowAndWaitForViewObject(OmbrelUI::UIView& viewInstance, ViewShown viewShown, Result result) {
    // Holds the view by Ref, not by raw pointer: if the Ref is empty when the coroutine first
    // advances, it ends with no show, no callback and `held` unset.
    auto run = [](UIController* self, engine::Ref<OmbrelUI::UIView> view, ViewShown shown, Result held) -> Fibers::Coroutine {
        OmbrelUI::UIView* target = view.Get();
        if (!target) co_return;
        std::shared_ptr<OmbrelUI::UIViewState> state = self->viewManager_.ShowViewInstance(*target);
        if (state && shown) shown(dynamic_cast<OmbrelUI::UIView*>(state->View()));
        co_yield WaitAndHandOver(std::move(state), std::move(held));
    };
    return run(this, engine::Ref<OmbrelUI::UIView>(&viewInstance), std::move(viewShown), std::move(result));
}

Fibers::Coroutine UIController::WaitAndHandOver(std::shared_ptr<OmbrelUI::UIViewState> state, Result result) {
    if (!state) co_return;  // nothing was shown: nothing to wait for
    co_yield state->WaitForClose();
    // Reached only after the close, so a result still unset means the view is open or was never
    // shown.
    if (result) result->Set(state->ClosingResult());
}

Fibers::Coroutine UIController::FadeCameraFrontFill(float target, float duration) {
    return viewManager_.FadeCameraFrontFill(target, duration, 0);
}

OmbrelUI::UICamera* UIController::GetCameraFromView(const OmbrelUI::IUIView& view) const {
    engine::GameObject* object = view.gameObject();
    return object ? viewManager_.FindCameraFromObjectLayer(object->layer()) : nullptr;
}

// A coroutine that ends at once: a callback returning none would cost the change a frame.
Fibers::Coroutine UIController::CloseAllViews(std::shared_ptr<ChangeInfo>) {
    viewManager_.CloseAll();
    co_return;
}

} // namespace screens
