// The view base: hooks by name, closing with a result, sizing to the screen and the view's animators.
#include "ui/toolkit/views/UIView.h"

#include "core/fibers/FiberHelper.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UIUtility.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewLayerAnimation.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <typeindex>
#include <unordered_set>

namespace OmbrelUI {

// Ties each message name to its virtual method, so a subclass only overrides the method and
// registers nothing itself.
UIView::UIView() {
    OnMessage(kViewWillAppear, [this] { ViewWillAppear(); });
    OnMessage(kViewDidAppear, [this] { ViewDidAppear(); });
    OnMessage(kViewWillDisappear, [this] { ViewWillDisappear(); });
    OnMessage(kViewDidDisappear, [this] { ViewDidDisappear(); });
    OnMessage(kViewGotFocus, [this] { ViewGotFocus(); });
    OnMessage(kViewLostFocus, [this] { ViewLostFocus(); });
    OnMessage(kScreenSizeChanged, [this] { ScreenSizeChanged(); });
}

// The layer resizes the element later, so the template's size is recorded here. Each sizing then
// starts from the template and not from the previous result, which keeps repeated screen changes
// from adding up.
void UIView::Awake() { originalSize = GetElementSize(); }

void UIView::LoadedFromPool(ViewParameters newParameters) {
    // A pooled view may still hold the result of its last showing. It is cleared before ViewLoad,
    // so that the hook sees a view that is not closing and may itself call Close.
    closingResult.reset();
    parameters = std::move(newParameters);
    ViewLoad(parameters);
}

void UIView::Close(std::any result) {
    // Once a result with a value is stored, further calls return here: the first result stands and
    // onClosed is not raised again for it.
    if (closingResult.has_value()) return;
    // Stored before the event is raised, so that handlers can already read ClosingResult.
    closingResult = std::move(result);
    if (!onClosed.empty()) onClosed.Invoke();
}

UIElement* UIView::GetElement() const { return UIElementExtensions::GetElement(this); }

engine::Vector2 UIView::GetElementSize() const { return UIElementExtensions::GetElementSize(this); }

Fibers::Coroutine UIView::AnimateIn() { return RunAnimators(true); }
Fibers::Coroutine UIView::AnimateOut() { return RunAnimators(false); }

Fibers::Coroutine UIView::RunAnimators(bool in) {
    std::vector<Fibers::Coroutine> runs;
    std::unordered_set<std::type_index> singles;
    for (UIViewAnimator* animator : GetComponentsInChildren<UIViewAnimator>(false)) {
        // typeid on the dereferenced pointer gives the most derived class, so two different
        // subclasses both run while a second animator of the same class is skipped. Classes that
        // support several per view never enter the set.
        if (!animator->SupportsMultiplePerView() && !singles.insert(std::type_index(typeid(*animator))).second) continue;
        runs.push_back(in ? animator->AnimateIn() : animator->AnimateOut());
    }
    if (runs.empty()) {
        // The lambda captures nothing, so its coroutine can safely outlive this scope.
        auto nothing = []() -> Fibers::Coroutine { co_return; };
        return nothing();
    }
    return Fibers::FiberHelper::RunParallel(std::move(runs));
}

std::shared_ptr<UIViewLayerAnimation> UIView::GetViewLayerAnimation() const {
    // With the default switched off the override is returned as it is; null then means the layer
    // plays no animation of its own.
    if (!useDefaultViewAnimator) return overrideLayerAnimation;
    auto settings = UIProjectSettings::Get();
    if (!settings) return nullptr;
    // The settings name the asset by path; it is read once, on first use.
    if (!settings->defaultLayerAnimation && !settings->defaultLayerAnimationPath.empty())
        settings->defaultLayerAnimation = UIViewLayerAnimation::Load(settings->defaultLayerAnimationPath);
    return settings->defaultLayerAnimation;
}

engine::Vector2 UIView::CalculateViewSizeForScreen(engine::Vector2 screenSize) const {
    const engine::Vector2 o = originalSize;
    // A zone without height has no aspect, and a template without height cannot be widened: both
    // keep the template's size rather than dividing by zero.
    if (screenSize.y == 0.0f || screenSize.x == 0.0f || o.y <= 0.0f) return o;
    const float a = screenSize.x / screenSize.y;
    // Takes precedence over the width rules below, so useFixedWidth and maxAjustedWidth have no
    // effect on such a view.
    if (fillToAspect) return UIUtility::CorrectSizeToAspect(o, a, AspectCorrection::Fit);
    // The template width is kept and the height follows the aspect. A 640 by 960 template on a
    // 1080 by 1920 area has a = 0.5625, below 0.667, and becomes 640 by about 1138.
    if (useFixedWidth || a <= o.x / o.y) return {o.x, o.x / a};
    // On a wider area the height is kept and the width grows: 640 by 960 at a = 0.75 gives 720 by
    // 960. With maxAjustedWidth = 700 the width stops there and the height shrinks to about 933,
    // which keeps the aspect. A limit of 0 or less means no limit.
    const float width = a * o.y;
    if (maxAjustedWidth > 0.0f && width > maxAjustedWidth) return {maxAjustedWidth, maxAjustedWidth / a};
    return {width, o.y};
}

engine::Camera* UIView::ViewCamera() const {
    // The layer is looked up on each call and not stored, so the answer follows the view as it
    // enters and leaves the stack.
    UIViewManager* manager = UIViewManager::Instance();
    UIViewLayer* layer = manager ? manager->GetViewLayerWithView(this) : nullptr;
    return layer ? layer->ViewCamera.Get() : nullptr;
}

}  // namespace OmbrelUI
