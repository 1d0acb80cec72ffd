// UIViewState: the handle that every show returns, whose WaitForClose ends when the view has been released and whose result is then the view's.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectCast.h"
#include "ui/toolkit/views/IUIView.h"

#include <any>
#include <memory>

namespace OmbrelUI {

class UIView;
class UIViewManager;

// Held by shared_ptr; WaitForClose keeps the handle alive while a fiber waits on it. The handle
// listens to the manager's release callbacks until its view is released, then records the result
// and stops listening. A view released without a result (closed at once by CloseAll or by a switch,
// or closed with an empty result) leaves the result empty: read it with ResultOr(cancelValue).
class UIViewState : public std::enable_shared_from_this<UIViewState> {
public:
    UIViewState(const UIViewState&) = delete;
    UIViewState& operator=(const UIViewState&) = delete;
    virtual ~UIViewState();

    // None once the view object is gone.
    IUIView* View() const;
    // True once the view has been released.
    bool IsClosed() const { return closed; }
    // The view's result; empty while open and when it closed without one.
    const std::any& ClosingResult() const { return closingResult; }
    bool HasResult() const { return closingResult.has_value(); }
    template <class T>
    T ResultOr(T cancelValue) const { return ViewResultOr<T>(closingResult, std::move(cancelValue)); }
    // Ends in the first step in which the view has been released, otherwise waits a frame at a time.
    Fibers::Coroutine WaitForClose();

protected:
    UIViewState() = default;
    UIView* ViewComponent() const { return view.Get(); }

private:
    friend class UIViewManager;
    static std::shared_ptr<UIViewState> Track(std::shared_ptr<UIViewState> state, UIViewManager& manager, UIView* view);
    static Fibers::Coroutine Wait(std::shared_ptr<const UIViewState> self);
    void Released(IUIView* released);

    engine::Ref<UIView> view;
    engine::Ref<UIViewManager> manager;
    std::any closingResult;
    bool closed = false;
    engine::Subscription releaseSubscription;
};

// The handle with its view typed as T.
template <class T>
class UIViewStateGeneric : public UIViewState {
public:
    // Made by the show operations.
    UIViewStateGeneric() = default;
    T* View() const { return engine::ObjectCast<T>(UIViewState::View()); }
};

template <class T>
using IUIViewStateGeneric = UIViewStateGeneric<T>;

}  // namespace OmbrelUI
