/*
 * Turns meshes, scene objects and UI elements into overlay cutouts, and animates or orders the
 * overlay around them. Placement looks up a camera by the target's layer, then hands a world
 * position and size to the cutout, which converts them to viewport values. Mesh targets first have
 * their vertices taken to world space and a circle put round them. The helpers keep no state of
 * their own: added cutouts stay listed in the overlay until removed by handle or by layer.
 */
#include "game/screens/tutorials/MaskOverlayExtensions.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/rendering/Mesh.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>

namespace Vantrel {

using engine::Vector2;
using engine::Vector3;

engine::Camera* MaskOverlayExtensions::FindCameraFromGO(const engine::GameObject* sceneObject) {
    if (!sceneObject) return nullptr;
    // Layer 5 gives bit 32. The layer must lie in 0 to 31, because a wider shift of a 32-bit value
    // is undefined.
    const std::uint32_t bit = 1u << static_cast<unsigned>(sceneObject->layer());
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        const std::uint32_t mask = camera->cullingMask;
        // A camera drawing the object's layer together with just some others is passed over: for
        // bit 32, a mask of 48 does not match. Among several matches, the order of allCameras
        // decides.
        if (mask != 0 && (mask == bit || mask == engine::LayerMask::Everything)) return camera;
    }
    return nullptr;
}

std::vector<Vector3> MaskOverlayExtensions::GetWorldSpaceVerticesFromMeshFilter(const engine::MeshFilter& meshFilter) {
    std::vector<Vector3> out;
    const auto& mesh = meshFilter.sharedMesh();
    if (!mesh) return out;
    // The object's scale and rotation are applied here, so a radius measured from these points is
    // already in world units.
    const engine::Matrix4x4& world = meshFilter.gameObject()->transform()->localToWorldMatrix();
    out.reserve(mesh->vertices().size());
    for (const Vector3& v : mesh->vertices()) out.push_back(world.MultiplyPoint3x4(v));
    return out;
}

void MaskOverlayExtensions::GetCircumscripedCircleFromPoints(std::span<const Vector3> points, Vector3& center, float& radius) {
    center = {0, 0, 0};
    radius = 0.0f;
    // Also keeps the division by the point count below from dividing by zero.
    if (points.empty()) return;
    for (const Vector3& p : points) center = center + p;
    center = center * (1.0f / static_cast<float>(points.size()));
    // Needs the finished mean, hence a second pass. The circle holds all the points but need not
    // be the smallest: x values 0, 0 and 3 give centre 1 and radius 2, where 1.5 would do.
    for (const Vector3& p : points) radius = std::max(radius, Vector3::Distance(center, p));
}

void MaskOverlayExtensions::AddUIElements(MaskOverlay& overlay, const std::string& layer,
                                          std::span<OmbrelUI::UIElement* const> elements) {
    for (OmbrelUI::UIElement* element : elements) {
        if (!element) continue;
        // The handle is not returned to the caller, so the layer name is the handy way to remove
        // these holes later.
        auto cutout = overlay.AddCutout(layer);
        cutout->SetOval(false);
        cutout->SetFromWorldSpace(FindCameraFromGO(element->gameObject()), element->gameObject()->transform()->position(),
                                  element->Size());
    }
}

void MaskOverlayExtensions::SetOvalFromMesh(MaskOverlayCutout& cutout, const engine::MeshFilter& meshFilter) {
    const auto vertices = GetWorldSpaceVerticesFromMeshFilter(meshFilter);
    // A missing or empty mesh leaves the cutout exactly as it was, shape included.
    if (vertices.empty()) return;
    Vector3 center;
    float radius = 0.0f;
    GetCircumscripedCircleFromPoints(vertices, center, radius);
    // The size is a full width, so the radius is doubled: radius 1.5 makes a 3 by 3 hole.
    cutout.SetFromWorldSpace(FindCameraFromGO(meshFilter.gameObject()), center, {2 * radius, 2 * radius});
    cutout.SetOval(true);
}

void MaskOverlayExtensions::SetOvalShapeFromMesh(MaskOverlayCutout& cutout, const engine::Component& component) {
    if (const auto* filter = component.gameObject()->GetComponent<engine::MeshFilter>()) SetOvalFromMesh(cutout, *filter);
}

// Centres on the object's transform position, not on its mesh, and takes the size in world units
// from the caller.
void MaskOverlayExtensions::SetOvalFromSceneObject(MaskOverlayCutout& cutout, const engine::GameObject& sceneObject,
                                                   Vector2 worldSize) {
    cutout.SetFromWorldSpace(FindCameraFromGO(&sceneObject), sceneObject.transform()->position(), worldSize);
    cutout.SetOval(true);
}

void MaskOverlayExtensions::SetRectFromSceneObject(MaskOverlayCutout& cutout, const engine::GameObject& sceneObject,
                                                   Vector2 worldSize) {
    cutout.SetFromWorldSpace(FindCameraFromGO(&sceneObject), sceneObject.transform()->position(), worldSize);
    cutout.SetOval(false);
}

std::vector<std::shared_ptr<MaskOverlayCutout>> MaskOverlayExtensions::AddCapsuleCutout(MaskOverlay& overlay, const std::string& layer,
                                                                                        const engine::Component& widget,
                                                                                        Vector3 endPosition, int segments) {
    std::vector<std::shared_ptr<MaskOverlayCutout>> added;
    const auto* filter = widget.gameObject()->GetComponent<engine::MeshFilter>();
    // These checks come before the first AddCutout, so a refused call leaves nothing behind in the
    // overlay.
    if (!filter || segments < 1) return added;
    const auto vertices = GetWorldSpaceVerticesFromMeshFilter(*filter);
    if (vertices.empty()) return added;
    Vector3 center;
    float radius = 0.0f;
    GetCircumscripedCircleFromPoints(vertices, center, radius);
    engine::Camera* camera = FindCameraFromGO(widget.gameObject());
    for (int i = 0; i < segments; ++i) {
        // One segment has no spacing to divide: it sits at the circle's centre.
        const float t = segments == 1 ? 0.0f : engine::Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(segments - 1));
        auto cutout = overlay.AddCutout(layer);
        cutout->SetOval(true);
        // Five segments give t of 0, 0.25, 0.5, 0.75 and 1, so the last oval is centred on
        // endPosition. The ovals blend into a capsule only while their spacing stays below the
        // diameter; a longer path needs more segments.
        cutout->SetFromWorldSpace(camera, center + (endPosition - center) * t, {2 * radius, 2 * radius});
        added.push_back(std::move(cutout));
    }
    return added;
}

Fibers::Coroutine MaskOverlayExtensions::AnimateAlpha(MaskOverlay& overlay, float source, float dest, float duration,
                                                      engine::AnimationCurve curve) {
    MaskOverlay* target = &overlay;
    // Progress is not clamped here: from 0 to 0.5, a curve value of 1.2 asks for alpha 0.6.
    std::function<void(float)> step = [target, source, dest](float p) { target->SetAlpha(source + (dest - source) * p); };
    co_yield Fibers::FiberAnimation::Animate(duration, std::move(curve), std::move(step), false);
}

Fibers::Coroutine MaskOverlayExtensions::AnimateHighlightUIElement(std::shared_ptr<MaskOverlayCutout> cutout,
                                                                   OmbrelUI::UIElement* element, float duration,
                                                                   engine::AnimationCurve curve) {
    if (!cutout || !element) co_return;
    cutout->SetOval(true);
    // The camera has to be set before the world values, which would otherwise be taken as viewport
    // values.
    cutout->SetCamera(FindCameraFromGO(element->gameObject()));
    cutout->SetWorldSize(element->Size());
    cutout->SetWorldPosition(element->gameObject()->transform()->position());
    // The target is read once, after conversion, so the animation does not follow an element that
    // moves later.
    const Vector2 endPosition = cutout->ViewportPosition();
    const Vector2 endSize = cutout->ViewportSize();
    const Vector2 startPosition{0.5f, 0.5f};
    // Four viewports wide and high, centred, the hole starts far larger than the screen and closes
    // in on the element. Halfway to a size of 0.2 it measures 2.1.
    const Vector2 startSize{4.0f, 4.0f};
    // A plain pointer is enough, as the coroutine's own shared_ptr parameter keeps the cutout
    // alive while it is suspended.
    MaskOverlayCutout* hole = cutout.get();
    std::function<void(float)> step = [hole, startPosition, startSize, endPosition, endSize](float p) {
        const float t = engine::Mathf::Clamp01(p);
        hole->SetViewportPosition(startPosition + (endPosition - startPosition) * t);
        hole->SetViewportSize(startSize + (endSize - startSize) * t);
    };
    co_yield Fibers::FiberAnimation::Animate(duration, std::move(curve), std::move(step), false);
}

void MaskOverlayExtensions::SetDepthAboveView(MaskOverlay& overlay, const OmbrelUI::UIViewManager& viewManager,
                                              const OmbrelUI::UIView& view) {
    const OmbrelUI::UIViewLayer* layer = viewManager.GetViewLayerWithView(&view);
    if (!layer || !layer->ViewCamera) return;
    SetDepthAboveCamera(overlay, *layer->ViewCamera);
}

void MaskOverlayExtensions::SetDepthAboveCamera(MaskOverlay& overlay, const engine::Camera& camera) {
    // Reads the depth once: a camera at 2 puts the overlay at 2.05, and a later change to that
    // camera needs another call.
    overlay.SetDepth(camera.depth + kDepthAboveView);
}

}  // namespace Vantrel
