/*
 * Answers the tutorials' questions to the view manager: which view is on top, which camera serves
 * a view, and when views come and go, with stack pushes and pops relayed as its own events. The
 * two waits are free coroutines that hold no pointer to the query object. Each registers an exit
 * handler right after switching UI input off. The path methods at the end look up elements below a
 * view's root object.
 */
#include "game/screens/tutorials/TutorialViewQuery.h"

#include "engine/device/Input.h"
#include "engine/scene/Transform.h"
#include "runtime/util/geometry/GeometryExtensions.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <stdexcept>

namespace VantrelModules::ViewTutorials {

using OmbrelUI::IUIView;
using OmbrelUI::UICamera;

namespace {

// A substring test: "Shop" matches a top view named "ShopView", and an empty name matches any top
// view.
bool NameOnTop(const OmbrelUI::IUIViewManager& viewManager, const std::string& viewName) {
    const IUIView* top = viewManager.GetTopLayerView();
    return top && top->name().find(viewName) != std::string::npos;
}

// Switches UI input back on when the waiting coroutine's state is left, normally or by
// termination: a step ended by another condition must not leave input off for good.
Fibers::OnExit EnableInputOnExit() {
    Fibers::OnExitHandler enable = [] { UICamera::EnableInput(); };
    return Fibers::OnExit(std::move(enable));
}

// Who keeps it alive: the coroutine holds the view manager.
Fibers::Coroutine WaitForViewOnTop(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::string viewName,
                                   Fibers::EnumeratorResult<IUIView*> result) {
    while (!NameOnTop(*viewManager, viewName)) co_yield nullptr;
    // Input stays on until the view is on top, since the player may have to navigate there.
    UICamera::DisableInput();
    co_yield EnableInputOnExit();
    while (viewManager->AnyViewsAnimating()) co_yield nullptr;
    // Read afresh after the animations, so no view pointer is held across frames.
    result.Set(viewManager->GetTopLayerView());
}

Fibers::Coroutine WaitForInput(bool ignoreInput) {
    if (ignoreInput) {
        UICamera::DisableInput();
        co_yield EnableInputOnExit();
    }
    while (!TutorialViewQuery::AnyInputDownThisFrame()) co_yield nullptr;
    // Keeps UI input off for the rest of the frame in which the press arrived, when it was
    // switched off.
    co_yield nullptr;
}

}  // namespace

TutorialViewQuery::TutorialViewQuery(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager_) : viewManager(std::move(viewManager_)) {
    // Tests the member, because the parameter has been moved from.
    if (!viewManager) throw std::invalid_argument("TutorialViewQuery needs a view manager");
    // The callbacks use this object's events; the subscriptions are declared after them and so are
    // destroyed first.
    pushSubscription = viewManager->OnViewStackPush().Subscribe([this](IUIView* view) { onViewCreated.Invoke(view); });
    popSubscription = viewManager->OnViewStackPop().Subscribe([this](IUIView* view) { onViewDestroyed.Invoke(view); });
}

Fibers::Coroutine TutorialViewQuery::WaitForStepViewToShowOnTop(std::string viewName, Fibers::EnumeratorResult<IUIView*> result) {
    return WaitForViewOnTop(viewManager, std::move(viewName), std::move(result));
}

bool TutorialViewQuery::IsViewNameOnTop(const std::string& viewName) const { return NameOnTop(*viewManager, viewName); }

IUIView* TutorialViewQuery::CreateOverlayViewInstance(const OmbrelUI::UIView& viewOverlay) {
    auto state = viewManager->ShowViewFromTemplate(viewOverlay);
    return state ? state->View() : nullptr;
}

UICamera* TutorialViewQuery::GetCameraForView(const IUIView& view) {
    const engine::GameObject* object = view.gameObject();
    return object ? viewManager->FindCameraFromObjectLayer(object->layer()) : nullptr;
}

Fibers::Coroutine TutorialViewQuery::WaitForAnyInput(bool ignoreInput) { return WaitForInput(ignoreInput); }

bool TutorialViewQuery::AnyInputDownThisFrame() {
    if (engine::Input::anyKeyDown()) return true;
    // Only a touch that began this frame counts, not a finger held down.
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

engine::GameObject* TutorialViewElementPath::FindChild(const IUIView& view) const {
    const engine::GameObject* root = view.gameObject();
    if (elementPath.empty() || !root) return nullptr;
    engine::Transform* child = root->transform()->Find(elementPath);
    return child ? child->gameObject() : nullptr;
}

// Matches text, not whole names: "Panel/Buy" also selects a button under "Panel/BuyAll". An empty
// path selects every button, whereas FindChild returns null for it.
std::vector<OmbrelUI::UIButton*> TutorialViewElementPath::FilterButtons(const IUIView& view) const {
    std::vector<OmbrelUI::UIButton*> matching;
    const engine::GameObject* root = view.gameObject();
    if (!root) return matching;
    for (OmbrelUI::UIButton* button : root->GetComponentsInChildren<OmbrelUI::UIButton>(true))
        if (MatchesHierarchyPath(runtime::util::EngineObjectExtensions::GetHierarchyPath(*button->gameObject()))) matching.push_back(button);
    return matching;
}

}  // namespace VantrelModules::ViewTutorials
