// IViewPresenter, IViewStack and IUIViewManager: the view manager as other modules use it, to show views, watch the stack and move views in it.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/views/IUIView.h"
#include "ui/toolkit/views/UIViewState.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace OmbrelUI {

class IUIViewLayer;
class UICamera;
class UIView;
class UIViewLayer;

// Parameters of a show: none passes one empty value to the view.
using OptionalViewParameters = std::optional<ViewParameters>;

// The show operations return none (and change nothing) when there is no view to show.
class IViewPresenter {
public:
    virtual ~IViewPresenter() = default;

    // A new instance of `viewTemplate` (a view of a template asset), shown as ShowViewInstance does.
    template <class T>
    std::shared_ptr<UIViewStateGeneric<T>> ShowViewFromTemplate(const T& viewTemplate, OptionalViewParameters parameters = std::nullopt) {
        auto state = std::make_shared<UIViewStateGeneric<T>>();
        return ShowTemplateWith(state, AsView(viewTemplate), std::move(parameters)) ? state : nullptr;
    }
    // A view that belongs to no pool: it stays a child of its layer and goes with it.
    template <class T>
    std::shared_ptr<UIViewStateGeneric<T>> ShowViewInstance(T& view, OptionalViewParameters parameters = std::nullopt) {
        auto state = std::make_shared<UIViewStateGeneric<T>>();
        return ShowInstanceWith(state, AsView(view), std::move(parameters)) ? state : nullptr;
    }

protected:
    virtual bool ShowTemplateWith(std::shared_ptr<UIViewState> state, const UIView* viewTemplate, OptionalViewParameters parameters) = 0;
    virtual bool ShowInstanceWith(std::shared_ptr<UIViewState> state, UIView* view, OptionalViewParameters parameters) = 0;
    static UIView* AsView(const IUIView& view);
};

class IViewStack {
public:
    virtual ~IViewStack() = default;
    virtual int StackCount() const = 0;
    virtual engine::EventView<IUIView*> OnViewStackPush() = 0;
    virtual engine::EventView<IUIView*> OnViewStackPop() = 0;
    // The view of the index-th layer from the bottom; none outside the stack.
    virtual IUIView* GetAtIndex(int index) const = 0;
    // The index of the first layer whose camera layer is the object's layer, or -1.
    virtual int GetLayerIndexFromObjectLayer(const engine::GameObject* sceneObject) const = 0;
    virtual IUIViewLayer* GetViewLayer(const IUIView* view) const = 0;
};

// Handlers of these events get views that may be released (and destroyed) at the end of the frame:
// keep no raw pointer to them.
class IUIViewManager : public IViewPresenter {
public:
    virtual engine::EventView<IUIView*> ViewWillAppear() = 0;
    virtual engine::EventView<IUIView*> ViewDidDisappear() = 0;
    virtual engine::EventView<IUIView*> ViewWillDisappear() = 0;
    virtual engine::EventView<IUIView*> OnViewStackPop() = 0;
    virtual engine::EventView<IUIView*> OnViewStackPush() = 0;
    virtual bool AnyViewsAnimating() const = 0;

    // A pooled view of class T (pooled from the settings' view table on first use).
    template <class T>
    std::shared_ptr<UIViewStateGeneric<T>> ShowView(OptionalViewParameters parameters = std::nullopt) {
        auto state = std::make_shared<UIViewStateGeneric<T>>();
        return ShowTypeWith(state, typeid(T), std::move(parameters)) ? state : nullptr;
    }
    std::shared_ptr<UIViewState> ShowView(std::type_index viewType, OptionalViewParameters parameters = std::nullopt) {
        auto state = std::make_shared<UIViewStateGeneric<IUIView>>();
        return ShowTypeWith(state, viewType, std::move(parameters)) ? state : nullptr;
    }
    // A view of the dynamic pool of that name.
    std::shared_ptr<UIViewState> ShowView(const std::string& viewName, OptionalViewParameters parameters = std::nullopt) {
        auto state = std::make_shared<UIViewStateGeneric<IUIView>>();
        return ShowNameWith(state, viewName, std::move(parameters)) ? state : nullptr;
    }
    virtual UICamera* FindCameraFromObjectLayer(int objectLayer) const = 0;
    virtual IUIView* GetTopLayerView() const = 0;
    virtual void MoveLayerToTop(UIViewLayer& layer) = 0;
    virtual void MoveViewToTop(const IUIView& view) = 0;
    // The top-most shown view that carries a T.
    template <class T>
    T* FindView() const {
        return engine::ObjectCast<T>(FindViewWhere([](const engine::GameObject& go) { return engine::ObjectCast<engine::Component>(go.GetComponent<T>()); }));
    }
    // Raises std::invalid_argument "Provided view was not found in layer stack." when `otherView` is not shown.
    virtual void MoveViewBelowOtherView(const IUIView& viewToMove, const IUIView& otherView) = 0;
    virtual UIViewLayer* ObtainLayer(UIView& view) = 0;

protected:
    virtual bool ShowTypeWith(std::shared_ptr<UIViewState> state, std::type_index viewType, OptionalViewParameters parameters) = 0;
    virtual bool ShowNameWith(std::shared_ptr<UIViewState> state, const std::string& viewName, OptionalViewParameters parameters) = 0;
    // The component that `find` gives for the view object of the first layer from the top where it
    // gives one, as a view (none when it is not one).
    virtual IUIView* FindViewWhere(const std::function<engine::Component*(const engine::GameObject&)>& find) const = 0;
};

}  // namespace OmbrelUI
