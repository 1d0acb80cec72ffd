// The view-stack animation: which views move at a push and a pop, and their animations.
#include "game/screens/flows/ViewAnimationAtStackChange.h"

#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/views/IUIViewLayer.h"

#include <typeindex>
#include <unordered_set>

namespace VantrelModules::GameCore::ViewStackAnimation {

using OmbrelUI::IUIView;

namespace {

// Null both for a view without an object and for one whose object carries no trigger; callers
// treat the two alike.
IViewStackAnimationTrigger* TriggerOf(const IUIView& view) {
    engine::GameObject* go = view.gameObject();
    return go ? go->GetComponent<IViewStackAnimationTrigger>() : nullptr;
}

// Takes the list by value, so the coroutine frame owns the animations. With no animators it ends
// at once, and the caller still moves on to its final state.
Fibers::Coroutine RunSideBySide(std::vector<Fibers::Coroutine> runs) {
    if (runs.empty()) co_return;
    co_yield Fibers::FiberHelper::RunParallel(std::move(runs));
}

}  // namespace

void ViewStackAnimationTrigger::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "ignoreOtherTriggers", &ViewStackAnimationTrigger::ignoreOtherTriggers);
    registry.RegisterField(className, "disableOtherBackfillQuads", &ViewStackAnimationTrigger::disableOtherBackfillQuads);
}

void ViewStackDelayNextAnimateIn::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "delayDuration", &ViewStackDelayNextAnimateIn::delayDuration);
}

ViewAnimationAtStackChange::ViewAnimationAtStackChange(OmbrelUI::IViewStack& stack) : viewStack(stack) {
    subscriptions += viewStack.OnViewStackPush().Subscribe([this](IUIView* view) { OnPush(view); });
    subscriptions += viewStack.OnViewStackPop().Subscribe([this](IUIView* view) { OnPop(view); });
}

ViewAnimationAtStackChange::~ViewAnimationAtStackChange() {
    // Cut off first, so no push or pop can add an entry while the map is being emptied.
    subscriptions.Clear();
    // The fibers go before the rest of the object their coroutines use.
    std::unordered_map<const IUIView*, PerView> gone = std::move(views);
    // A moved-from map has no guaranteed content, so it is emptied explicitly. `gone` is destroyed
    // after this line, and whatever its fibers call back into finds no entries.
    views.clear();
}

std::optional<ViewAnimationAtStackChange::ViewState> ViewAnimationAtStackChange::StateOf(const IUIView* view) const {
    const auto found = views.find(view);
    // An entry can exist without a state: StartOnFiber makes one for a view whose push was not
    // seen.
    return found == views.end() ? std::nullopt : found->second.state;
}

std::vector<IViewAnimateAtStackChange*> ViewAnimationAtStackChange::GetAnimators(const IUIView& view) {
    std::vector<IViewAnimateAtStackChange*> kept;
    engine::GameObject* go = view.gameObject();
    if (!go) return kept;
    std::unordered_set<std::type_index> singles;
    for (IViewAnimateAtStackChange* animator : go->GetComponentsInChildren<IViewAnimateAtStackChange>(true)) {
        // Compares the dynamic class, through typeid on the object. With two animators of class X
        // that allow one per view and three of class Y that allow several, the first X and all
        // three Y are kept.
        if (!animator->SupportsMultiplePerView() && !singles.insert(std::type_index(typeid(*animator))).second) continue;
        kept.push_back(animator);
    }
    return kept;
}

void ViewAnimationAtStackChange::OnPush(IUIView* pushed) {
    if (!pushed) return;
    IViewStackAnimationTrigger* trigger = TriggerOf(*pushed);
    PerView& entry = views[pushed];
    // Recorded even when the pushed view has no trigger, since a later push may cover it. A state
    // already there is kept.
    if (!entry.state) entry.state = ViewState::Visible;
    if (!trigger) return;
    const bool disableBackfill = trigger->DisableOtherBackfillQuads();
    int index = viewStack.StackCount() - 1;
    // Looks for the pushed view from the top down; if it is not found, `index` stays at the top.
    // On an empty stack it is -1 and neither loop runs.
    for (int i = index; i >= 0; --i)
        if (viewStack.GetAtIndex(i) == pushed) {
            index = i;
            break;
        }
    for (int i = index - 1; i >= 0; --i) {
        IUIView* view = viewStack.GetAtIndex(i);
        if (!view || view->IsClosing()) continue;
        IViewStackAnimationTrigger* own = TriggerOf(*view);
        if (own && own->IgnoreOtherTriggers()) break;
        StartOnFiber(view, AnimateViewOut(view, disableBackfill));
        // A view with its own trigger still moves, but ends the walk. For A, B, C from the bottom
        // with C just pushed, and triggers on A and C, both B and A go out; if B had one too, only
        // B would.
        if (own) break;
    }
}

void ViewAnimationAtStackChange::OnPop(IUIView* popped) {
    if (!popped) return;
    if (auto found = views.find(popped); found != views.end()) {
        // Moved out first: ending the fiber may run exit handlers that reach back here.
        PerView gone = std::move(found->second);
        views.erase(found);
        if (gone.fiber) gone.fiber->Terminate();
    }
    engine::GameObject* go = popped->gameObject();
    // Noted before the trigger check, so a popped view without a trigger can still delay a later
    // animation in. It must also come before the walk below, whose coroutines read the delay.
    if (auto* delay = go ? go->GetComponent<ViewStackDelayNextAnimateIn>() : nullptr) {
        animateViewInDelay = delay->DelayDuration();
        lastAnimateViewInDelayTime = engine::Time::time();
    }
    IViewStackAnimationTrigger* trigger = TriggerOf(*popped);
    if (!trigger || viewStack.StackCount() == 0) return;
    const bool enableBackfill = trigger->DisableOtherBackfillQuads();
    // Starts at the top of what is left and follows the same stopping rules as OnPush, so an
    // unchanged stack brings back the views that went out.
    for (int i = viewStack.StackCount() - 1; i >= 0; --i) {
        IUIView* view = viewStack.GetAtIndex(i);
        if (!view || view->IsClosing()) continue;
        IViewStackAnimationTrigger* own = TriggerOf(*view);
        if (own && own->IgnoreOtherTriggers()) break;
        StartOnFiber(view, AnimateViewIn(view, enableBackfill));
        if (own) break;
    }
}

void ViewAnimationAtStackChange::StartOnFiber(IUIView* view, Fibers::Coroutine routine) {
    PerView& entry = views[view];
    // Made on first use and then reused, so a view that is never covered has no fiber.
    if (!entry.fiber) entry.fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update);
    entry.fiber->Start(std::move(routine));
}

void ViewAnimationAtStackChange::SetState(IUIView* view, ViewState state) {
    const auto found = views.find(view);
    // Changes an existing state but never creates one. A view whose push was not seen therefore
    // stays stateless, and IsIn is false for it whatever is asked.
    if (found != views.end() && found->second.state) found->second.state = state;
}

bool ViewAnimationAtStackChange::IsIn(const IUIView* view, ViewState a, ViewState b) const {
    const std::optional<ViewState> state = StateOf(view);
    return state && (*state == a || *state == b);
}

void ViewAnimationAtStackChange::SwitchBackfill(IUIView* view, bool on) const {
    if (!view->ShowBackfillQuad()) return;
    if (OmbrelUI::IUIViewLayer* layer = viewStack.GetViewLayer(view)) layer->ToggleBackFill(on);
}

Fibers::Coroutine ViewAnimationAtStackChange::AnimateViewOut(IUIView* view, bool disableBackfill) {
    // Keeps a view that is already out, or on its way, from playing its animation twice.
    if (IsIn(view, ViewState::Hidden, ViewState::AnimatingOut)) co_return;
    std::vector<Fibers::Coroutine> runs;
    for (IViewAnimateAtStackChange* animator : GetAnimators(*view)) runs.push_back(animator->AnimateOut());
    SetState(view, ViewState::AnimatingOut);
    co_yield RunSideBySide(std::move(runs));
    SetState(view, ViewState::Hidden);
    // Comes after the animation, so the quad stays while the view is still moving out; a routine
    // ended midway does not get here.
    if (disableBackfill) SwitchBackfill(view, false);
}

Fibers::Coroutine ViewAnimationAtStackChange::AnimateViewIn(IUIView* view, bool enableBackfill) {
    // Done before the delay and before the state check, so the quad is back first, even if no
    // animation follows.
    if (enableBackfill) SwitchBackfill(view, true);
    if (animateViewInDelay > 0.0f) {
        // With a pop at 10.0 s and a delay of 0.5, a start at 10.2 waits the full 0.5, until about
        // 10.7; a start at 10.6 clears the delay and goes on at once. The wait itself does not
        // clear it, so several views uncovered by one pop all wait.
        if (engine::Time::time() > lastAnimateViewInDelayTime + animateViewInDelay)
            animateViewInDelay = 0.0f;
        else
            co_yield Fibers::FiberHelper::Wait(animateViewInDelay);
    }
    // Checked after the wait, so it sees the state as it is when the animation would begin.
    if (IsIn(view, ViewState::Visible, ViewState::AnimatingIn)) co_return;
    // Closing the view ends its animation in where it stands.
    if (auto found = views.find(view); found != views.end())
        found->second.closed = view->OnClosed().Subscribe([this, view] {
            const auto entry = views.find(view);
            if (entry != views.end() && entry->second.fiber) entry->second.fiber->Terminate();
        });
    std::vector<Fibers::Coroutine> runs;
    for (IViewAnimateAtStackChange* animator : GetAnimators(*view)) runs.push_back(animator->AnimateIn());
    SetState(view, ViewState::AnimatingIn);
    co_yield RunSideBySide(std::move(runs));
    SetState(view, ViewState::Visible);
}

void RegisterViewStackAnimationComponents(engine::ComponentRegistry& registry) {
    registry.Describe<ViewStackAnimationTrigger>();
    registry.Describe<ViewStackDelayNextAnimateIn>();
    registry.Describe<TemplateAssets::AssetVersion>();
}

}  // namespace VantrelModules::GameCore::ViewStackAnimation

namespace VantrelModules::GameCore::TemplateAssets {

void AssetVersion::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "version", &AssetVersion::version);
    // Uses a setter because the string lies one level down, inside `originAsset`, where a pointer
    // to a member of AssetVersion does not reach.
    registry.RegisterSetter<AssetVersion, std::string>(className, "originAsset",
                                                        [](AssetVersion& v, std::string guid) { v.originAsset.assetGuid = std::move(guid); });
}

}  // namespace VantrelModules::GameCore::TemplateAssets
