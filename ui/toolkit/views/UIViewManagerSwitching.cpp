// The view manager's front fill and its fades, and the switches that fade to black, close every view and show a new one.
#include "ui/toolkit/views/UIViewManager.h"

#include "engine/console/Debug.h"
#include "engine/device/Time.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <algorithm>

namespace OmbrelUI {

using Fibers::Coroutine;

namespace {
// However slow the frames, a fade takes at least its duration in steps of this.
constexpr float kMaxFadeStep = 0.033f;

UIView* AsUIView(IUIView* view) { return engine::ObjectCast<UIView>(view); }
}  // namespace

// ---- front fill ----

void UIViewManager::SetFrontFill(float value) {
    // The four corner colours are kept equal, which is why FrontFill and FrontFillColor can read
    // just the first.
    for (engine::Color& color : fadeColors) color.a = value;
    engine::GameObject* fade = fadeObject.Get();
    if (value > 0.0f) {
        ApplyFrontFillToQuad();
        if (fade) fade->SetActive(true);
    } else if (fade) {
        fade->SetActive(StackCount() == 0);
    }
}

void UIViewManager::SetFrontFillColor(engine::Color color) {
    for (engine::Color& c : fadeColors) {
        c.r = color.r;
        c.g = color.g;
        c.b = color.b;
    }
    // Goes through SetFrontFill with the alpha unchanged, so a visible fill changes colour at
    // once, while at alpha 0 the quad gets the new colour only when the fill next rises above 0.
    SetFrontFill(FrontFill());
}

void UIViewManager::ApplyFrontFillToQuad() {
    if (fadeMesh) fadeMesh->SetColors(std::vector<engine::Color>(fadeColors.begin(), fadeColors.end()));
}

// The manager can be destroyed during any yield, so the routine holds a Ref to it and tests that
// before touching members again.
Coroutine UIViewManager::FadeCameraFrontFill(float target, float duration, int pauseFrames) {
    engine::Ref<UIViewManager> self(this);
    for (int i = 0; i < pauseFrames; ++i) co_yield nullptr;
    if (!self) co_return;
    if (duration <= 0.0f) duration = defaultFadeDuration;
    UICamera::DisableInput();
    Fibers::OnExitHandler enable = [] { UICamera::EnableInput(); };
    // Registered straight after input goes off, so each way out from here, the early returns and a
    // termination included, turns it on again. A routine ended during its pause frames has not yet
    // switched anything off.
    co_yield Fibers::OnExit(std::move(enable));
    // Read after the pause, so the fade starts from whatever the fill is by then.
    const float from = FrontFill();
    float timer = 0.0f;
    while (timer < duration) {
        if (!self) co_return;
        SetFrontFill(from + (target - from) * std::clamp(timer / duration, 0.0f, 1.0f));
        co_yield nullptr;
        // A slow frame cannot skip the fade. At 0.1 s a frame each step still counts 0.033 s, so a
        // 0.3 s fade needs ten steps: nine reach only 0.297.
        timer += std::clamp(engine::Time::deltaTime(), 0.0f, kMaxFadeStep);
    }
    // The loop stops without drawing the end value. This sets it exactly, and for a target of 0 it
    // is the call that lets the fade object be switched off.
    if (self) SetFrontFill(target);
}

void UIViewManager::StartFadeUp(float duration) { fadeFiber.Start(FadeCameraFrontFill(0.0f, duration, 1)); }

Coroutine UIViewManager::WaitForFadeUp() {
    engine::Ref<UIViewManager> self(this);
    while (self && !self->fadeFiber.IsTerminated()) co_yield nullptr;
}

Coroutine UIViewManager::WaitForFadeDown() {
    engine::Ref<UIViewManager> self(this);
    while (self && self->fadingToNewView) co_yield nullptr;
}

Coroutine UIViewManager::WaitForFadeAndSwitch() {
    engine::Ref<UIViewManager> self(this);
    while (self && !self->fiber.IsTerminated()) co_yield nullptr;
}

// ---- switching ----

std::string UIViewManager::ViewLabel(std::type_index viewType) { return UIViewTypeNames::FullTypeName(viewType); }

void UIViewManager::SwitchView(std::type_index viewType, OptionalViewParameters initialParameters) {
    if (!onSwitchView.empty()) onSwitchView.Invoke();
    StartSwitch([this, viewType, p = std::move(initialParameters)] { return GetView(viewType, p); }, ViewLabel(viewType), false, false);
}

void UIViewManager::SwitchView(const std::string& viewName, OptionalViewParameters initialParameters) {
    if (!onSwitchView.empty()) onSwitchView.Invoke();
    StartSwitch([this, viewName, p = std::move(initialParameters)] { return GetView(viewName, p); }, viewName, false, false);
}

void UIViewManager::FadeAndSwitchView(std::type_index viewType, OptionalViewParameters initialParameters) {
    if (!onSwitchView.empty()) onSwitchView.Invoke();
    // The parameters are moved into the function object because GetView runs only after the fade
    // down, frames after this call has returned.
    StartSwitch([this, viewType, p = std::move(initialParameters)] { return GetView(viewType, p); }, ViewLabel(viewType), true, false);
}

void UIViewManager::FadeAndSwitchView(const std::string& viewName, OptionalViewParameters initialParameters) {
    StartSwitch([this, viewName, p = std::move(initialParameters)] { return GetView(viewName, p); }, viewName, true, false);
}

void UIViewManager::FadeAndSwitchViewWithAnimation(std::type_index viewType, OptionalViewParameters initialParameters) {
    if (!onSwitchView.empty()) onSwitchView.Invoke();
    StartSwitch([this, viewType, p = std::move(initialParameters)] { return GetView(viewType, p); }, ViewLabel(viewType), true, true);
}

void UIViewManager::SwitchViewWithNoFadeOut(std::type_index viewType, OptionalViewParameters initialParameters) {
    if (!onSwitchView.empty()) onSwitchView.Invoke();
    fiber.Start(NoFadeOutRoutine(viewType, std::move(initialParameters)));
}

void UIViewManager::StartSwitch(std::function<IUIView*()> take, std::string label, bool fadeDown, bool withAnimation) {
    // All switches share this one fiber, so starting one ends the one before it, whose exit
    // handler clears fadingToNewView.
    fiber.Start(SwitchRoutine(std::move(take), std::move(label), fadeDown, withAnimation));
}

Coroutine UIViewManager::SwitchRoutine(std::function<IUIView*()> take, std::string label, bool fadeDown, bool withAnimation) {
    engine::Ref<UIViewManager> self(this);
    if (fadeDown) {
        fadingToNewView = true;
        // Clears the flag if the switch is ended midway, as otherwise WaitForFadeDown would go on
        // waiting. It captures the Ref rather than the raw pointer because it can run while the
        // manager is going away.
        Fibers::OnExitHandler reset = [self] {
            if (UIViewManager* m = self.Get()) m->fadingToNewView = false;
        };
        co_yield Fibers::OnExit(std::move(reset));
        if (StackCount() > 0) {
            // A duration of 0 selects the default fade. The nested routine runs to its end before
            // the next line does.
            co_yield FadeCameraFrontFill(1.0f, 0.0f, 0);
            if (!self) co_return;
            // Raised before CloseAll, so listeners still find the old views on the stack. On an
            // empty stack it is not raised at all.
            if (!onFadedToBlack.empty()) onFadedToBlack.Invoke();
            CloseAll();
        } else {
            SetFrontFill(1.0f);
        }
    }
    UIView* view = AsUIView(take());
    if (!view) {
        // Nothing to show behind the black fill: say which view failed, and give the screen back.
        engine::Debug::LogError("Cannot switch to the view " + label + ": no such view can be had");
        fadingToNewView = false;
        // The fade up has its own fiber, so it carries on after this routine returns.
        StartFadeUp(0.0f);
        co_return;
    }
    co_yield FinishSwitch(view, withAnimation);
}

Coroutine UIViewManager::FinishSwitch(UIView* view, bool withAnimation) {
    engine::Ref<UIViewManager> self(this);
    engine::Ref<UIViewLayer> layer(ObtainLayer(*view));
    // Cleared once the view has its layer, so WaitForFadeDown ends here, with the fill still
    // black.
    fadingToNewView = false;
    if (withAnimation) {
        layer->ShowView();
        StartFadeUp(0.0f);
        // Returning now ends the switch fiber while the fade up still runs, so
        // WaitForFadeAndSwitch finishes earlier here than on the path without animation, which
        // stays until the fill is gone.
        co_return;
    }
    // Runs behind the black fill; its counterpart DoPostFade follows only when the fade up is
    // over.
    layer->DoPreFade();
    StartFadeUp(0.0f);
    while (self && !self->fadeFiber.IsTerminated()) co_yield nullptr;
    // The view may have been closed, or have begun closing, during the fade; the layer is
    // therefore read again through its Ref.
    if (UIViewLayer* shown = layer.Get(); shown && shown->View && !shown->View->IsClosing()) shown->DoPostFade();
}

// The fade runs on the switch fiber and fadingToNewView is left alone, so neither IsFading nor
// WaitForFadeDown reports it. WaitForFadeAndSwitch does wait for it.
Coroutine UIViewManager::NoFadeOutRoutine(std::type_index viewType, OptionalViewParameters parameters) {
    engine::Ref<UIViewManager> self(this);
    co_yield FadeCameraFrontFill(1.0f, 0.0f, 0);
    if (!self) co_return;
    if (!GetView(viewType, std::move(parameters)))
        engine::Debug::LogError("Cannot switch to the view " + ViewLabel(viewType) + ": no such view can be had");
    // Holds the switch fiber for one more frame, so a caller in WaitForFadeAndSwitch does not go
    // on in the frame that loaded the view.
    co_yield nullptr;
}

}  // namespace OmbrelUI
