// UIView: the base of every screen and popup, with its template settings, hooks, parameters, close-with-result and sizing; UIViewAnimator, the base of a view's own animators.
#pragma once

#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Messages.h"
#include "ui/toolkit/views/IUIView.h"
#include "ui/viewframework/IView.h"

#include <string>

namespace OmbrelUI {

class UIViewManager;

// A view is passive: the view manager takes it from a pool, loads it with its parameters, shows it
// on a layer of its own and tells it what happens through the hooks below. ViewLoad and ViewUnload
// are called directly; the other hooks arrive as named messages broadcast to the view's object and
// everything below it (so child components that register a receiver of the same name get them
// too), except "ScreenSizeChanged", which reaches the view's own object only.
//
// Subclasses that override Awake call UIView::Awake, which records OriginalSize.
class UIView : public engine::Behaviour,
               public engine::MessageReceiver,
               public IUIView,
               public VantrelModules::ViewFramework::IView {
public:
    // The names the hooks are delivered under.
    static constexpr const char* kViewWillAppear = "ViewWillAppear";
    static constexpr const char* kViewDidAppear = "ViewDidAppear";
    static constexpr const char* kViewWillDisappear = "ViewWillDisappear";
    static constexpr const char* kViewDidDisappear = "ViewDidDisappear";
    static constexpr const char* kViewGotFocus = "ViewGotFocus";
    static constexpr const char* kViewLostFocus = "ViewLostFocus";
    static constexpr const char* kScreenSizeChanged = "ScreenSizeChanged";

    UIView();

    // Template settings.
    bool useFixedWidth = false;
    bool fillToAspect = false;
    float maxAjustedWidth = 0.0f;
    int poolingAmount = 0;
    bool blockOtherViews = true;
    bool ignoreFocus = false;
    bool useDefaultViewAnimator = true;
    std::shared_ptr<UIViewLayerAnimation> overrideLayerAnimation;
    bool useBottomViewZone = false;
    bool ignoreSafeArea = false;
    bool ignoreVerticalSafeArea = false;
    engine::Color backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool disableViewAnalytics = false;
    // Carried for view code; the toolkit neither sets nor reads it.
    engine::Ref<engine::GameObject> BackfillQuad;

    // IUIView
    const ViewParameters& Parameters() const override { return parameters; }
    void LoadedFromPool(ViewParameters parameters) override;
    void Close(std::any result) override;
    void Close() { Close(std::any{}); }
    bool UseBottomViewZone() const override { return useBottomViewZone; }
    void SetUseBottomViewZone(bool value) override { useBottomViewZone = value; }
    bool IgnoreSafeArea() const override { return ignoreSafeArea; }
    bool IgnoreVerticalSafeArea() const override { return ignoreVerticalSafeArea; }
    engine::Color BackgroundColor() const override { return backgroundColor; }
    int PoolingAmount() const override { return poolingAmount; }
    void SetPoolingAmount(int value) override { poolingAmount = value; }
    bool BlockOtherViews() const override { return blockOtherViews; }
    void SetBlockOtherViews(bool value) override { blockOtherViews = value; }
    bool IsClosing() const override { return closingResult.has_value(); }
    bool IgnoreFocus() const override { return ignoreFocus; }
    void SetIgnoreFocus(bool value) override { ignoreFocus = value; }
    engine::Vector2 OriginalSize() const override { return originalSize; }
    bool UseDefaultViewAnimator() const override { return useDefaultViewAnimator; }
    void SetUseDefaultViewAnimator(bool value) override { useDefaultViewAnimator = value; }
    std::shared_ptr<UIViewLayerAnimation> OverrideLayerAnimation() const override { return overrideLayerAnimation; }
    void SetOverrideLayerAnimation(std::shared_ptr<UIViewLayerAnimation> animation) override { overrideLayerAnimation = std::move(animation); }
    bool DisableViewAnalytics() const override { return disableViewAnalytics; }
    engine::EventView<> OnClosed() override { return onClosed; }
    const std::any& ClosingResult() const override { return closingResult; }
    const std::string& name() const override { return Behaviour::name(); }
    engine::GameObject* gameObject() const override { return Behaviour::gameObject(); }
    engine::Transform* transform() const override { return Behaviour::transform(); }
    // Whether the layer puts a darkening quad behind the view: blockOtherViews unless overridden.
    bool ShowBackfillQuad() const override { return blockOtherViews; }
    UIElement* GetElement() const override;
    engine::Vector2 GetElementSize() const override;
    // Runs the view's active animators side by side (one per class for those that do not support
    // several per view); ends at once without any.
    Fibers::Coroutine AnimateIn() override;
    Fibers::Coroutine AnimateOut() override;
    void ReleasedToPool() override { ViewUnload(); }
    std::shared_ptr<UIViewLayerAnimation> GetViewLayerAnimation() const override;
    engine::Vector2 CalculateViewSizeForScreen(engine::Vector2 screenSize) const override;

    // The camera of the layer that shows this view, none when it is not on the stack.
    engine::Camera* ViewCamera() const;

    // The overlay view of class T on this view's layer (the manager's ObtainOverlay), and the
    // release of its top user; none and nothing without a manager.
    template <class T, class Manager = UIViewManager>
    T* ObtainOverlay() {
        Manager* manager = Manager::Instance();
        return manager ? manager->template ObtainOverlay<T>(*this) : nullptr;
    }
    template <class T, class Manager = UIViewManager>
    void ReleaseOverlay() {
        if (Manager* manager = Manager::Instance()) manager->template ReleaseOverlay<T>();
    }

    // The hooks, in the order a showing meets them (see the class comment for how they arrive).
    virtual void ViewLoad(const ViewParameters& /*parameters*/) {}
    virtual void ViewUnload() {}
    virtual void ViewWillAppear() {}
    virtual void ViewDidAppear() {}
    virtual void ViewWillDisappear() {}
    virtual void ViewDidDisappear() {}
    virtual void ViewGotFocus() {}
    virtual void ViewLostFocus() {}
    virtual void ScreenSizeChanged() {}

protected:
    void Awake() override;

private:
    Fibers::Coroutine RunAnimators(bool in);

    std::any closingResult;
    engine::Vector2 originalSize{0.0f, 0.0f};
    ViewParameters parameters;
    engine::Event<> onClosed;
};

// A component inside a view's hierarchy that animates the view as it appears and closes.
class UIViewAnimator : public engine::Behaviour {
public:
    virtual Fibers::Coroutine AnimateIn() = 0;
    virtual Fibers::Coroutine AnimateOut() = 0;
    // False: only the first animator of this class in a view runs.
    virtual bool SupportsMultiplePerView() const { return true; }
};

}  // namespace OmbrelUI
