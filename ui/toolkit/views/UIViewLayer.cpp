// A view layer: camera and backfill set-up, sizing to the screen and safe area, and the appear and close sequences that turn into the view hooks.
#include "ui/toolkit/views/UIViewLayer.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/device/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "ui/toolkit/elements/safearea/SafeArea.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/safearea/UISafeAreaElement.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayerAnimation.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>
#include <string>

namespace OmbrelUI {

using engine::Rect;
using engine::Vector2;
using Fibers::Coroutine;

namespace {
std::string LayerName(int layer) { return "ViewLayer " + std::to_string(layer); }

Coroutine Nothing() { co_return; }

// Rectangles here are kept as edges, since the sizing moves single edges.
struct Edges {
    // Edges in the same units as the source Rect, with y growing upwards. Moving one edge leaves
    // the opposite one in place, whereas changing a Rect's y would shift the whole rectangle.
    float left, bottom, right, top;
    explicit Edges(const Rect& r) : left(r.xMin()), bottom(r.yMin()), right(r.xMax()), top(r.yMax()) {}
    Rect ToRect() const { return Rect::MinMaxRect(left, bottom, right, top); }
    float Height() const { return top - bottom; }
    Vector2 Center() const { return {(left + right) / 2.0f, (bottom + top) / 2.0f}; }
};
}  // namespace

// This single fiber runs both the appear and the close sequence, stepped in the Update bucket.
UIViewLayer::UIViewLayer() : fiber(Fibers::FiberBucket::Update) {}

UICamera* UIViewLayer::GetUICamera() const {
    engine::Camera* camera = ViewCamera.Get();
    return camera ? camera->GetComponent<UICamera>() : nullptr;
}

UITextureQuad* UIViewLayer::BackfillQuad() const { return backfillQuad.Get(); }

bool UIViewLayer::ViewIgnoresFocus() const {
    // A layer whose view is gone counts as ignoring focus, so callers can skip the focus hooks
    // without a null check of their own.
    UIView* view = View.Get();
    return !view || view->IgnoreFocus();
}

// Order matters here: Prepare sizes the view, the camera and the backfill quad together, so the
// manager handle, the camera and the quad must be set before it runs. The view must not be closed
// before the subscription at the end, or this layer would not hear of it.
void UIViewLayer::Initialize(UIViewManager& uiViewManager, UIView& view, int layer, engine::Color cameraClearColor) {
    viewManager = &uiViewManager;
    // These two handlers capture the bare `this`, so OnDestroy has to unsubscribe them.
    screenChangedSubscription = uiViewManager.OnScreenChanged().Subscribe([this] { OnScreenChanged(); });
    orientationChangedSubscription = uiViewManager.OnScreenOrientationChanged().Subscribe([this] { OnScreenChanged(); });
    CameraLayer = layer;

    engine::GameObject* cameraObject = engine().CreateGameObject("ViewCamera");
    cameraObject->transform()->SetParent(transform(), false);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    camera->orthographic = true;
    camera->cullingMask = engine::LayerMask::Of(layer);
    // The sum of squares tests for a colour of all zeros without exact float comparison. Such a
    // camera clears depth only and lets lower layers show through; black with alpha 0.5 gives 0.25
    // and clears to a solid colour.
    const float clear = cameraClearColor.r * cameraClearColor.r + cameraClearColor.g * cameraClearColor.g +
                        cameraClearColor.b * cameraClearColor.b + cameraClearColor.a * cameraClearColor.a;
    camera->clearFlags = clear < 1e-10f ? engine::CameraClearFlags::Depth : engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = cameraClearColor;
    // The layer number is also the draw order: a higher layer draws over a lower one. UICamera's
    // list is sorted again below because it depends on this depth.
    camera->depth = static_cast<float>(layer);
    ViewCamera = camera;

    auto* uiCamera = cameraObject->AddComponent<UICamera>();
    uiCamera->eventReceiverMask = engine::LayerMask::Of(layer);
    uiCamera->useMouse = true;
    uiCamera->useTouch = false;
    UICamera::SortCamerasByDepth();

    if (view.ShowBackfillQuad()) {
        engine::GameObject* quad = uiViewManager.CreateBackfillQuad();
        quad->transform()->SetParent(transform(), false);
        quad->SetLayer(CameraLayer);
        backfillQuad = quad->GetComponent<UITextureQuad>();
    }
    uiCamera->BlockOtherCameras = view.BlockOtherViews();

    Prepare(view);
    View = &view;
    // The view's event can outlast this layer, so the handler goes through a handle and does
    // nothing once the layer is gone.
    engine::Ref<UIViewLayer> self(this);
    closedSubscription = view.OnClosed().Subscribe([self] {
        if (UIViewLayer* layer = self.Get()) layer->OnViewClosed();
    });
}

void UIViewLayer::Prepare(UIView& v) {
    v.transform()->SetParent(transform(), false);
    v.transform()->SetLocalPosition(engine::Vector3::zero());
    // Activated before sizing, because the sizing step looks only for active UISafeAreaElement
    // components below the view.
    v.gameObject()->SetActive(true);
    AdjustViewAndCamSize(v);
    v.gameObject()->SetLayerRecursively(CameraLayer);
}

void UIViewLayer::PrepareOverlay(UIView& v, const IUIView& sourceView) {
    v.transform()->SetParent(transform(), false);
    v.transform()->SetLocalPosition(engine::Vector3::zero());
    v.gameObject()->SetActive(true);
    // An overlay copies the source view's size in place of computing one from the screen, so the
    // camera and backfill stay as the source view set them up.
    if (UIElement* element = v.GetElement()) element->SetSizeAndDoLayout(sourceView.GetElementSize());
    v.gameObject()->SetLayerRecursively(CameraLayer);
}

// Moves the whole layer to another number. Mask, event mask, depth and the object layers of view
// and quad must change together: a view left on the old number would no longer be drawn by this
// camera or receive its events.
void UIViewLayer::ChangeLayer(int layer) {
    CameraLayer = layer;
    if (engine::Camera* camera = ViewCamera.Get()) {
        camera->cullingMask = engine::LayerMask::Of(layer);
        camera->depth = static_cast<float>(layer);
    }
    if (UICamera* uiCamera = GetUICamera()) uiCamera->eventReceiverMask = engine::LayerMask::Of(layer);
    UICamera::SortCamerasByDepth();
    if (UITextureQuad* quad = backfillQuad.Get()) quad->gameObject()->SetLayer(layer);
    if (UIView* view = View.Get()) view->gameObject()->SetLayerRecursively(layer);
    gameObject()->SetName(LayerName(layer));
}

// Works in two units. The edges are in screen pixels and the view size is in view units, with
// `scale` converting pixels to units. The camera covers the full zone, while the view fills only
// its own part of it, such as the safe area.
void UIViewLayer::AdjustViewAndCamSize(UIView& view) {
    UIViewManager* manager = viewManager.Get();
    const float zoneHeight = manager ? manager->BottomViewZoneHeight : 0.0f;
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());

    Edges safe(SafeArea::GetSafeArea());
    float bottomZoneTop = 0.0f;
    // The zone sits on top of the safe area's bottom inset: height 100 over an inset of 60 ends at
    // 160. Without a zone the value stays 0 and the inset alone limits ordinary views.
    if (zoneHeight > 0.0f) bottomZoneTop = zoneHeight + safe.bottom;
    Edges screen(Rect(0.0f, 0.0f, screenWidth, screenHeight));
    Edges full = screen;
    if (view.UseBottomViewZone()) {
        // A view in the bottom zone gets everything below the dividing line, and other views get
        // everything above it.
        safe.top = screen.top = full.top = bottomZoneTop;
    } else {
        safe.bottom = std::max(safe.bottom, bottomZoneTop);
        screen.bottom = full.bottom = bottomZoneTop;
    }
    Edges viewRect = view.IgnoreSafeArea() ? screen : safe;
    if (view.IgnoreVerticalSafeArea()) viewRect.bottom = screen.bottom;

    const Rect viewArea = viewRect.ToRect();
    const Vector2 viewSize = view.CalculateViewSizeForScreen(viewArea.size());
    // An empty zone has no scale; the view keeps its size and the camera sees it whole.
    const float scale = viewArea.height > 0.0f ? viewSize.y / viewArea.height : 1.0f;
    // The backfill covers the full zone and not just the view's part, made 10 percent larger so
    // that no edge shows.
    if (UITextureQuad* quad = backfillQuad.Get())
        if (UIElement* element = quad->Element()) element->SetSize(full.ToRect().size() * (scale * 1.1f));

    if (engine::Camera* camera = ViewCamera.Get()) {
        if (view.UseBottomViewZone())
            camera->SetRect(Rect(0.0f, 0.0f, 1.0f, screenHeight > 0.0f ? bottomZoneTop / screenHeight : 0.0f));
        else
            camera->SetRect(Rect(0.0f, screenHeight > 0.0f ? bottomZoneTop / screenHeight : 0.0f, 1.0f, 1.0f));
        // Half the full zone's height in view units. Example: a 1280 by 2560 screen, safe area
        // from 60 to 2460, no bottom zone and a 640 by 960 template give a 640 by 1200 view and
        // scale 0.5. The size is (1200 + 0.5 * 160) / 2 = 640, half of 2560 pixels at that scale.
        camera->orthographicSize = (viewSize.y + scale * (full.Height() - viewRect.Height())) / 2.0f;
        // The view stays at the origin and the camera moves instead. In the same example the
        // centres are 1280 and 1260, so the camera goes up by 20 * 0.5 = 10 units and the view
        // appears that much lower, centred in the safe area.
        const Vector2 offset = (full.Center() - viewRect.Center()) * scale;
        camera->transform()->SetLocalPosition({offset.x, offset.y, 0.0f});
        const float z = camera->transform()->localPosition().z;
        camera->nearClipPlane = -300.0f - z;
        camera->farClipPlane = 300.0f - z;
    }

    // Safe area elements get their rectangles before the layout below, so that the layout can
    // already use them.
    for (UISafeAreaElement* element : view.GetComponentsInChildren<UISafeAreaElement>(false))
        element->SetScreenAndSafeAreaRects(screen.ToRect(), safe.ToRect());
    if (UIElement* element = view.GetElement()) element->SetSizeAndDoLayout(viewSize);
}

void UIViewLayer::OnScreenChanged() {
    UIView* view = View.Get();
    if (!view) return;
    AdjustViewAndCamSize(*view);
    // Sent after the resize, so the hook sees the new size.
    engine::SendMessage(view->gameObject(), UIView::kScreenSizeChanged);
}

void UIViewLayer::ShowView() {
    UIViewManager* manager = viewManager.Get();
    const float alpha = manager ? manager->BackQuadAlpha : 0.0f;
    // The fade runs beside the view's own animation, and the fiber carries both.
    fiber.Start(Fibers::FiberHelper::RunParallel(AnimateIn(), FadeBackfill(alpha)));
}

Coroutine UIViewLayer::AnimateIn() {
    animationState = AnimationState::AnimatingIn;
    // A hook may close the view; this routine then runs on only to its next yield, silently.
    InvokeViewWillAppear();
    // The state doubles as a cancel flag: closing sets it to AnimatingOut, and the focus hook and
    // the animation are then skipped. It is tested again after the focus hook, which may close the
    // view as well.
    if (animationState != AnimationState::AnimatingIn) co_return;
    if (!ViewIgnoresFocus()) InvokeViewGotFocus();
    if (animationState != AnimationState::AnimatingIn) co_return;
    // Fetched again through the handle, since the hooks above run view code that may have
    // destroyed the view.
    if (UIView* view = View.Get()) {
        auto layerAnimation = view->GetViewLayerAnimation();
        Coroutine layerRun = layerAnimation ? layerAnimation->AnimateIn(*view) : Nothing();
        Coroutine both = Fibers::FiberHelper::RunParallel(std::move(layerRun), view->AnimateIn());
        co_yield std::move(both);
    }
    // Reached only after both the layer's and the view's own animations have ended.
    InvokeViewDidAppear();
    animationState = AnimationState::None;
}

// Sends the appear and focus hooks and fades the backfill, but plays no view animation, sends no
// ViewDidAppear and leaves animationState as it is.
void UIViewLayer::DoPreFade() {
    InvokeViewWillAppear();
    if (!ViewIgnoresFocus()) InvokeViewGotFocus();
    UIViewManager* manager = viewManager.Get();
    fiber.Start(FadeBackfill(manager ? manager->BackQuadAlpha : 0.0f));
}

Coroutine UIViewLayer::FadeBackfill(float alphaTarget) {
    engine::Ref<UITextureQuad> quad = backfillQuad;
    if (!quad) return Nothing();
    // Read when the fade is created, so closing during a fade-in starts from the alpha reached so
    // far. From 0.3 to 0, the halfway step sets 0.15, with no jump.
    const float from = quad->Alpha();
    return Fibers::FiberAnimation::Animate(kBackfillFadeSeconds, [quad, from, alphaTarget](float t) {
        if (UITextureQuad* q = quad.Get()) q->SetAlpha(from + (alphaTarget - from) * t);
    });
}

void UIViewLayer::ToggleBackFill(bool toggle) {
    if (UITextureQuad* quad = backfillQuad.Get()) quad->gameObject()->SetActive(toggle);
}

void UIViewLayer::OnViewClosed() {
    // Dropped first, so that another close event from the view cannot start the sequence a second
    // time.
    RemoveCloseHandler();
    fiber.Start(CloseRoutine());
}

Coroutine UIViewLayer::CloseRoutine() {
    Coroutine both = Fibers::FiberHelper::RunParallel(AnimateClose(), FadeBackfill(0.0f));
    co_yield std::move(both);
    // Normally the layer is gone by now: its release destroys it at the end of that frame.
    if (UITextureQuad* quad = backfillQuad.Get()) engine::Object::Destroy(quad->gameObject());
}

Coroutine UIViewLayer::AnimateClose() {
    animationState = AnimationState::AnimatingOut;
    // A hook may close everything at once (CloseAll); the layer is then released already.
    InvokeViewWillDisappear();
    if (released) co_return;
    if (!ViewIgnoresFocus()) InvokeViewLostFocus();
    if (released) co_return;
    if (UIView* view = View.Get()) {
        auto layerAnimation = view->GetViewLayerAnimation();
        Coroutine layerRun = layerAnimation ? layerAnimation->AnimateOut(*view) : Nothing();
        // Both animations must finish before the view is told it has disappeared and goes back to
        // the manager.
        Coroutine both = Fibers::FiberHelper::RunParallel(view->AnimateOut(), std::move(layerRun));
        co_yield std::move(both);
    }
    // Sent before Release, while the view still belongs to this layer; after that the manager may
    // reuse it.
    InvokeViewDidDisappear();
    Release();
    animationState = AnimationState::None;
}

void UIViewLayer::Release() {
    if (released) return;
    // Set before calling the manager, so that a nested call from there returns at once and the
    // view is not handed back twice. AnimateClose also reads it to stop after a hook that released
    // the layer.
    released = true;
    UIViewManager* manager = viewManager.Get();
    if (UIView* view = View.Get(); view && manager) manager->ReleaseView(*view);
    if (manager) manager->ReleaseLayer(*this);
}

void UIViewLayer::CloseInstantly() {
    if (released) return;
    // The fiber is stopped and the close handler removed before any hook runs, so neither a
    // running animation nor a Close call inside a hook can begin a second close sequence.
    fiber.Terminate();
    RemoveCloseHandler();
    // When the animated close has already begun, AnimateClose has sent ViewWillDisappear, so only
    // the final hook remains.
    if (animationState != AnimationState::AnimatingOut) {
        InvokeViewWillDisappear();
        if (!ViewIgnoresFocus()) InvokeViewLostFocus();
    }
    InvokeViewDidDisappear();
    animationState = AnimationState::None;
    Release();
}

void UIViewLayer::RemoveCloseHandler() { closedSubscription.Unsubscribe(); }

void UIViewLayer::Deliver(const char* hook, void (UIViewManager::*raise)(IUIView*)) {
    UIView* view = View.Get();
    if (!view) return;
    // The view and its children hear the hook before the manager raises its own event. With the
    // view gone, neither happens.
    engine::BroadcastMessage(view->gameObject(), hook);
    if (UIViewManager* manager = viewManager.Get(); manager && raise) (manager->*raise)(view);
}

void UIViewLayer::InvokeViewWillAppear() { Deliver(UIView::kViewWillAppear, &UIViewManager::InvokeViewWillAppear); }
// ViewDidAppear and the two focus hooks pass null, so they reach only the view's hierarchy and
// raise nothing on the manager.
void UIViewLayer::InvokeViewDidAppear() { Deliver(UIView::kViewDidAppear, nullptr); }
void UIViewLayer::InvokeViewWillDisappear() { Deliver(UIView::kViewWillDisappear, &UIViewManager::InvokeViewWillDisappear); }
void UIViewLayer::InvokeViewDidDisappear() { Deliver(UIView::kViewDidDisappear, &UIViewManager::InvokeViewDidDisappear); }
void UIViewLayer::InvokeViewGotFocus() { Deliver(UIView::kViewGotFocus, nullptr); }
void UIViewLayer::InvokeViewLostFocus() { Deliver(UIView::kViewLostFocus, nullptr); }

// Ends everything that could still call into this object: the two screen handlers, the close
// handler and the running sequence.
void UIViewLayer::OnDestroy() {
    screenChangedSubscription.Unsubscribe();
    orientationChangedSubscription.Unsubscribe();
    RemoveCloseHandler();
    fiber.Terminate();
}

}  // namespace OmbrelUI
