// Overlays: one view shown on the layer of each view that obtains it in turn, moved back as its users release it, and released with the last.
#include "ui/toolkit/views/UIViewManager.h"

#include "engine/scene/Messages.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayer.h"

#include <algorithm>

namespace OmbrelUI {

namespace {
// Overlay users arrive as const views but are kept as non-const refs, so the const is cast off
// here. Compared as UIView pointers, the same view then gives the same target in every lookup
// below.
UIView* AsUIView(const IUIView* view) { return const_cast<UIView*>(engine::ObjectCast<UIView>(view)); }
}  // namespace

// ---- UIOverlay ----

UIViewManager::UIOverlay::UIOverlay(UIView& overlayView) : view(&overlayView) {}

IUIView* UIViewManager::UIOverlay::View() const { return view.Get(); }

// No check for duplicates: a view that obtains the same overlay twice is listed twice, and each
// release takes off one entry.
void UIViewManager::UIOverlay::PushLayer(const IUIView& user) { layers.emplace_back(AsUIView(&user)); }

void UIViewManager::UIOverlay::PopLayer() {
    if (!layers.empty()) layers.pop_back();
}

void UIViewManager::UIOverlay::RemoveFromOverlayStack(const IUIView& user) {
    const UIView* target = AsUIView(&user);
    auto found = std::find_if(layers.begin(), layers.end(), [target](const engine::Ref<UIView>& u) { return u.Get() == target; });
    if (found != layers.end()) layers.erase(found);
}

IUIView* UIViewManager::UIOverlay::TopLayer() const { return layers.empty() ? nullptr : layers.back().Get(); }

IUIView* UIViewManager::UIOverlay::BottomLayer() const { return layers.empty() ? nullptr : layers.front().Get(); }

bool UIViewManager::UIOverlay::IsViewUsingOverlay(const IUIView& user) const {
    const UIView* target = AsUIView(&user);
    return std::any_of(layers.begin(), layers.end(), [target](const engine::Ref<UIView>& u) { return u.Get() == target; });
}

// ---- the manager's overlays ----

IUIView* UIViewManager::ObtainOverlay(std::type_index type, const IUIView& layerView) {
    // The layer is looked up before the pool is touched, so a view that is not shown takes no
    // instance out of it.
    UIViewLayer* layer = GetViewLayerWithView(&layerView);
    if (!layer) return nullptr;
    std::shared_ptr<UIOverlay> overlay;
    // An entry whose view has been destroyed counts as missing; the code below then replaces it
    // under the same type.
    if (auto found = overlays.find(type); found != overlays.end() && found->second->OverlayView()) {
        overlay = found->second;
    } else {
        UIView* view = AsUIView(GetView(type, ViewParameters{}));
        if (!view) return nullptr;
        overlay = std::make_shared<UIOverlay>(*view);
        // Stored before the appear messages go out, so that a hook asking for this type finds this
        // overlay instead of taking a second view from the pool.
        overlays[type] = overlay;
        engine::BroadcastMessage(view->gameObject(), UIView::kViewWillAppear);
        engine::BroadcastMessage(view->gameObject(), UIView::kViewDidAppear);
    }
    UIView* view = overlay->OverlayView();
    // A hook of the overlay view may have released it or closed its host.
    layer = GetViewLayerWithView(&layerView);
    if (!view || !layer) return nullptr;
    // The user goes on the stack first, because AdjustOverlaySize reads it back as the top layer.
    overlay->PushLayer(layerView);
    layer->PrepareOverlay(*view, layerView);
    AdjustOverlaySize(*overlay);
    return view;
}

// With camera sizes 10 for the top user and 5 for the bottom one, r is 2 and the overlay is scaled
// by 2 in x and y. With a single user both layers are the same, so r is 1 and an earlier scale is
// undone.
void UIViewManager::AdjustOverlaySize(UIOverlay& overlay) {
    UIView* view = overlay.OverlayView();
    UIViewLayer* top = GetViewLayerWithView(overlay.TopLayer());
    UIViewLayer* bottom = GetViewLayerWithView(overlay.BottomLayer());
    if (!view || !top || !bottom || !top->ViewCamera || !bottom->ViewCamera) return;
    const float bottomSize = bottom->ViewCamera->orthographicSize;
    // A camera without size shows nothing to match; the overlay keeps its scale.
    if (bottomSize == 0.0f) return;
    const float r = top->ViewCamera->orthographicSize / bottomSize;
    // The element size is divided by r below, so a ratio of zero must stop here.
    if (r == 0.0f) return;
    const engine::Vector3 scale = view->transform()->localScale();
    view->transform()->SetLocalScale({r, r, scale.z});
    // Dividing by r cancels the scale just set: for a top user 800 wide and r of 2 the element is
    // laid out 400 wide and covers 800 again.
    if (UIElement* element = view->GetElement()) element->SetSize(overlay.TopLayer()->GetElementSize() / r);
}

void UIViewManager::ReleaseOverlay(std::type_index type, const IUIView* viewToRemove) {
    auto found = overlays.find(type);
    if (found == overlays.end()) return;
    std::shared_ptr<UIOverlay> overlay = found->second;
    if (viewToRemove) overlay->RemoveFromOverlayStack(*viewToRemove);
    else overlay->PopLayer();
    UIView* view = overlay->OverlayView();
    // While a user remains the overlay view stays alive and goes to the layer of the current top.
    // If A and then B obtained it, releasing B moves it back to A; releasing A leaves it with B,
    // but the ratio is worked out anew because the bottom user changed.
    if (IUIView* top = overlay->TopLayer(); top && view) {
        if (UIViewLayer* layer = GetViewLayerWithView(top)) {
            layer->PrepareOverlay(*view, *top);
            AdjustOverlaySize(*overlay);
        }
        return;
    }
    // The entry goes before the disappear messages, so a hook that releases this type again finds
    // nothing, and one that obtains it gets a new overlay.
    overlays.erase(found);
    if (!view) return;
    engine::BroadcastMessage(view->gameObject(), UIView::kViewWillDisappear);
    engine::BroadcastMessage(view->gameObject(), UIView::kViewDidDisappear);
    // The hooks may have released it already.
    if (engine::Ref<UIView> alive(view); alive) ReleaseView(*view);
}

IUIView* UIViewManager::FindOverlay(std::type_index type) const {
    auto found = overlays.find(type);
    return found == overlays.end() ? nullptr : found->second->View();
}

// The types are gathered first because ReleaseOverlay may erase from the map, which would break a
// loop running over it.
void UIViewManager::ReleaseViewFromOverlays(const IUIView& view) {
    std::vector<std::type_index> used;
    for (const auto& [type, overlay] : overlays)
        if (overlay->IsViewUsingOverlay(view)) used.push_back(type);
    for (std::type_index type : used) ReleaseOverlay(type, &view);
}

void UIViewManager::RefitOverlays() {
    // Copied first: a screen hook may obtain or release overlays.
    std::vector<std::shared_ptr<UIOverlay>> all;
    for (const auto& [type, overlay] : overlays) all.push_back(overlay);
    for (const std::shared_ptr<UIOverlay>& overlay : all) {
        AdjustOverlaySize(*overlay);
        // Sent after the resize, so the hook sees the overlay's new scale and element size.
        if (UIView* view = overlay->OverlayView()) engine::SendMessage(view->gameObject(), UIView::kScreenSizeChanged);
    }
}

}  // namespace OmbrelUI
