// IUIController: the thin face through which module code shows views and waits for their results
// without reaching the view manager, with three of its view events and the front fill.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "ui/toolkit/views/UIView.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace OmbrelUI {
class UICamera;
}

namespace screens {

template <class T>
class ScopedView;

class IUIController {
public:
    using ViewShown = std::function<void(OmbrelUI::UIView*)>;
    using Result = std::optional<Fibers::EnumeratorResult<std::any>>;

    virtual ~IUIController() = default;

    // A fresh copy of the template, shown with no initial parameters; none when nothing was shown.
    virtual OmbrelUI::UIView* ShowViewFromTemplate(const OmbrelUI::UIView& viewTemplate) = 0;
    virtual OmbrelUI::UIView* ShowViewInstance(OmbrelUI::UIView& viewInstance) = 0;
    virtual engine::EventView<OmbrelUI::IUIView*> ViewCreated() = 0;
    virtual engine::EventView<OmbrelUI::IUIView*> ViewDestroyed() = 0;
    virtual engine::EventView<OmbrelUI::IUIView*> ViewWillDisappear() = 0;
    // Shows the view, calls viewShown with it in the same step, waits for its close and hands the
    // closing result to the holder when one is given. The template must outlive the first step.
    virtual Fibers::Coroutine ShowAndWaitForViewTemplate(const OmbrelUI::UIView& viewTemplate, ViewShown viewShown,
                                                         Result result) = 0;
    virtual Fibers::Coroutine ShowAndWaitForViewObject(OmbrelUI::UIView& viewInstance, ViewShown viewShown,
                                                       Result result) = 0;
    // A duration of 0 or less is the view manager's default (0.3 s).
    virtual Fibers::Coroutine FadeCameraFrontFill(float target, float duration) = 0;
    virtual float FrontFill() const = 0;
    virtual void SetFrontFill(float value) = 0;
    virtual OmbrelUI::UICamera* GetCameraFromView(const OmbrelUI::IUIView& view) const = 0;
    virtual OmbrelUI::IUIView* TopView() const = 0;
    virtual OmbrelUI::UICamera* TopLayerCamera() const = 0;
    virtual bool AnyViewsAnimating() const = 0;

    // Typed forms over the calls above; T is a view class.
    template <class T>
    T* ShowView(const T& viewTemplate) {
        return dynamic_cast<T*>(ShowViewFromTemplate(viewTemplate));
    }
    template <class T>
    T* ShowViewInstance(T& viewInstance) {
        return dynamic_cast<T*>(ShowViewInstance(static_cast<OmbrelUI::UIView&>(viewInstance)));
    }
    template <class T>
    Fibers::Coroutine ShowAndWaitForView(const T& viewTemplate, std::function<void(T*)> viewShown = {}, Result result = {}) {
        return ShowAndWaitForViewTemplate(viewTemplate, Typed(std::move(viewShown)), std::move(result));
    }
    template <class T>
    Fibers::Coroutine ShowAndWaitForViewInstance(T& viewInstance, std::function<void(T*)> viewShown = {}, Result result = {}) {
        return ShowAndWaitForViewObject(viewInstance, Typed(std::move(viewShown)), std::move(result));
    }
    // The controller must outlive the scoped view.
    template <class T>
    ScopedView<T> CreateScopedView(const T& viewTemplate) {
        return ScopedView<T>(*this, viewTemplate);
    }

private:
    template <class T>
    static ViewShown Typed(std::function<void(T*)> handler) {
        if (!handler) return {};
        return [handler = std::move(handler)](OmbrelUI::UIView* view) { handler(dynamic_cast<T*>(view)); };
    }
};

// Shows one view and closes it again (with the result 0) when disposed or destroyed, unless the view
// is already closing or gone; disposing twice is harmless.
template <class T>
class ScopedView {
public:
    ScopedView(IUIController& uiController, const T& viewTemplate) : uiController_(&uiController), viewTemplate_(&viewTemplate) {}
    ScopedView(ScopedView&& other) noexcept
        : uiController_(other.uiController_), viewTemplate_(other.viewTemplate_),
          viewInstance_(std::exchange(other.viewInstance_, {})) {}
    ScopedView& operator=(ScopedView&&) = delete;
    ScopedView(const ScopedView&) = delete;
    ~ScopedView() { Dispose(); }

    T* CreateView() {
        T* view = uiController_->ShowView(*viewTemplate_);
        viewInstance_ = view;
        return view;
    }
    void Dispose() {
        T* view = viewInstance_.Get();
        if (view && !view->IsClosing()) view->Close(std::any(0));
    }
    T* View() const { return viewInstance_.Get(); }

private:
    IUIController* uiController_;
    const T* viewTemplate_;
    engine::Ref<T> viewInstance_;
};

} // namespace screens
