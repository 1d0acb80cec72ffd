// IUIView: the view as the manager, its layers, overlays, analytics and flows see it, with its parameters and its result.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/IUIViewSizing.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace OmbrelUI {

class UIElement;
class UIViewLayerAnimation;

// The parameters of one showing, as the opener passed them. A show without parameters passes one
// empty value, so index 0 always exists then.
using ViewParameters = std::vector<std::any>;

// The parameter at `index` when it exists and holds a T; none otherwise.
template <class T>
std::optional<T> ViewParameter(const ViewParameters& parameters, std::size_t index) {
    if (index >= parameters.size()) return std::nullopt;
    if (const T* value = std::any_cast<T>(&parameters[index])) return *value;
    return std::nullopt;
}

// The view's result as T, or `cancelValue` when the view closed without a result of that type.
// Views closed by CloseAll or a screen switch have no result: read them through this, with the
// view's own "cancel" as the fallback, never as a success.
template <class T>
T ViewResultOr(const std::any& result, T cancelValue) {
    if (const T* value = std::any_cast<T>(&result)) return *value;
    return cancelValue;
}

class IUIView : public IUIViewSizing {
public:
    ~IUIView() override = default;

    virtual const ViewParameters& Parameters() const = 0;
    // Clears the result, stores the parameters and calls the view's load hook.
    virtual void LoadedFromPool(ViewParameters parameters) = 0;
    // The first result wins; an empty result closes without counting as a result.
    virtual void Close(std::any result) = 0;
    virtual bool UseBottomViewZone() const = 0;
    virtual void SetUseBottomViewZone(bool value) = 0;
    virtual bool IgnoreSafeArea() const = 0;
    virtual bool IgnoreVerticalSafeArea() const = 0;
    virtual engine::Color BackgroundColor() const = 0;
    virtual int PoolingAmount() const = 0;
    virtual void SetPoolingAmount(int value) = 0;
    virtual bool BlockOtherViews() const = 0;
    virtual void SetBlockOtherViews(bool value) = 0;
    // True once the view has a result.
    virtual bool IsClosing() const = 0;
    virtual bool IgnoreFocus() const = 0;
    virtual void SetIgnoreFocus(bool value) = 0;
    virtual engine::Vector2 OriginalSize() const = 0;
    virtual bool UseDefaultViewAnimator() const = 0;
    virtual void SetUseDefaultViewAnimator(bool value) = 0;
    virtual std::shared_ptr<UIViewLayerAnimation> OverrideLayerAnimation() const = 0;
    virtual void SetOverrideLayerAnimation(std::shared_ptr<UIViewLayerAnimation> animation) = 0;
    virtual bool DisableViewAnalytics() const = 0;
    // Raised once per close, without arguments.
    virtual engine::EventView<> OnClosed() = 0;
    // Empty while the view is open (and after a close without a result).
    virtual const std::any& ClosingResult() const = 0;
    virtual const std::string& name() const = 0;
    virtual engine::GameObject* gameObject() const = 0;
    virtual engine::Transform* transform() const = 0;
    virtual bool ShowBackfillQuad() const = 0;
    virtual UIElement* GetElement() const = 0;
    virtual engine::Vector2 GetElementSize() const = 0;
    virtual Fibers::Coroutine AnimateIn() = 0;
    virtual Fibers::Coroutine AnimateOut() = 0;
    // Calls the view's unload hook.
    virtual void ReleasedToPool() = 0;
    // The settings' default one, the view's override, or none.
    virtual std::shared_ptr<UIViewLayerAnimation> GetViewLayerAnimation() const = 0;

    // The component of type T on the view's own object (descendants are not searched).
    template <class T>
    T* GetViewComponent() const {
        engine::GameObject* go = gameObject();
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace OmbrelUI
