// UIViewLayer: one shown view on its own camera and object layer, with its backfill, sizing and appear and close sequences.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "ui/toolkit/views/IUIViewLayer.h"

#include <cstdint>

namespace OmbrelUI {

class IUIView;
class UICamera;
class UITextureQuad;
class UIView;
class UIViewManager;

// Made by the view manager on "ViewLayer {n}" when a view is shown and destroyed by it when the
// view is released. The layer owns the camera object "ViewCamera" (the view's camera and UI
// camera, rendering and receiving only the layer's object layer) and the backfill quad. Its own
// fiber (update bucket) runs the appear and close sequences; destroying the layer terminates it
// and unsubscribes from the manager and the view. A view that belongs to no pool is a child of
// the layer and goes with it.
class UIViewLayer : public engine::Behaviour, public IUIViewLayer {
public:
    enum class AnimationState { None = 0, AnimatingIn = 1, AnimatingOut = 2 };

    static constexpr float kBackfillFadeSeconds = 0.3f;

    UIViewLayer();

    engine::Ref<engine::Camera> ViewCamera;
    int CameraLayer = 0;
    engine::Ref<UIView> View;

    UICamera* GetUICamera() const;
    AnimationState animationStateValue() const { return animationState; }
    UITextureQuad* BackfillQuad() const;

    void Initialize(UIViewManager& uiViewManager, UIView& view, int layer, engine::Color cameraClearColor);
    void Prepare(UIView& v);
    // Puts an overlay view on this layer at the size of `sourceView`.
    void PrepareOverlay(UIView& v, const IUIView& sourceView);
    void ChangeLayer(int layer);
    void AdjustViewAndCamSize(UIView& view);
    // Starts the animated appear; its first step runs at once.
    void ShowView();
    // An appear without animations, for a switch behind the full-screen fade; DoPostFade ends it.
    void DoPreFade();
    void DoPostFade() { InvokeViewDidAppear(); }
    void InvokeViewWillAppear();
    void InvokeViewDidAppear();
    void InvokeViewWillDisappear();
    void InvokeViewDidDisappear();
    void InvokeViewGotFocus();
    void InvokeViewLostFocus();
    // Closes without animations, skipping the hooks that a running close already sent.
    void CloseInstantly();

    void ToggleBackFill(bool toggle) override;
    Fibers::Coroutine FadeBackfill(float alphaTarget) override;

protected:
    void OnDestroy() override;

private:
    Fibers::Coroutine AnimateIn();
    Fibers::Coroutine AnimateClose();
    Fibers::Coroutine CloseRoutine();
    void OnViewClosed();
    void OnScreenChanged();
    void RemoveCloseHandler();
    // Broadcasts `hook` to the view's hierarchy, then raises the manager's event of it, if any.
    void Deliver(const char* hook, void (UIViewManager::*raise)(IUIView*));
    // Hands the view and this layer back to the manager, once.
    void Release();
    bool ViewIgnoresFocus() const;

    AnimationState animationState = AnimationState::None;
    bool released = false;
    engine::Ref<UITextureQuad> backfillQuad;
    Fibers::Fiber fiber;
    engine::Ref<UIViewManager> viewManager;
    engine::Subscription screenChangedSubscription;
    engine::Subscription orientationChangedSubscription;
    engine::Subscription closedSubscription;
};

}  // namespace OmbrelUI
