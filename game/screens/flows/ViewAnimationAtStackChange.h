// ViewAnimationAtStackChange: when a view that carries a trigger is pushed, the views below it
// animate out; when it is popped, they animate back in. One animation fiber and one state per view.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/screens/flows/ViewStackAnimationComponents.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::GameCore::ViewStackAnimation {

// Lifetime: the view stack must outlive this object (it lives for the run). Nothing in the game's
// composition makes one: whoever wants the behaviour makes it over the view manager's stack.
// Main thread only.
class ViewAnimationAtStackChange {
public:
    enum class ViewState { Visible = 0, Hidden = 1, AnimatingOut = 2, AnimatingIn = 3 };

    explicit ViewAnimationAtStackChange(OmbrelUI::IViewStack& viewStack);
    ~ViewAnimationAtStackChange();
    ViewAnimationAtStackChange(const ViewAnimationAtStackChange&) = delete;
    ViewAnimationAtStackChange& operator=(const ViewAnimationAtStackChange&) = delete;

    // None for a view pushed before this object watched the stack, or popped since.
    std::optional<ViewState> StateOf(const OmbrelUI::IUIView* view) const;
    // The delay the next animations in wait for, in seconds; 0 when none is pending.
    float PendingAnimateInDelay() const { return animateViewInDelay; }

    // Every IViewAnimateAtStackChange on the view's object and below it (inactive ones too: a
    // hidden part must be found to come back), in tree order, each class kept once unless it
    // supports several per view.
    static std::vector<IViewAnimateAtStackChange*> GetAnimators(const OmbrelUI::IUIView& view);

private:
    struct PerView {
        std::unique_ptr<Fibers::Fiber> fiber;
        std::optional<ViewState> state;
        engine::Subscription closed;
    };

    void OnPush(OmbrelUI::IUIView* pushed);
    void OnPop(OmbrelUI::IUIView* popped);
    // Starts `routine` on the view's own fiber, replacing what it ran.
    void StartOnFiber(OmbrelUI::IUIView* view, Fibers::Coroutine routine);
    void SetState(OmbrelUI::IUIView* view, ViewState state);
    bool IsIn(const OmbrelUI::IUIView* view, ViewState a, ViewState b) const;
    void SwitchBackfill(OmbrelUI::IUIView* view, bool on) const;
    // Both run on the view's own fiber, which this object owns, so `this` outlives them; the view
    // is popped (and its fiber ended) before it is destroyed.
    Fibers::Coroutine AnimateViewOut(OmbrelUI::IUIView* view, bool disableBackfill);
    Fibers::Coroutine AnimateViewIn(OmbrelUI::IUIView* view, bool enableBackfill);

    OmbrelUI::IViewStack& viewStack;
    std::unordered_map<const OmbrelUI::IUIView*, PerView> views;
    float animateViewInDelay = 0.0f;
    float lastAnimateViewInDelayTime = 0.0f;
    // Last: dropped first, so no event reaches a half-destroyed object.
    engine::Subscriptions subscriptions;
};

// The template components of the view-stack animation.
void RegisterViewStackAnimationComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::GameCore::ViewStackAnimation
