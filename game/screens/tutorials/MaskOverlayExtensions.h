// MaskOverlayExtensions: placing cutouts on scene objects, meshes and UI elements, and the overlay's animations.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "game/screens/tutorials/MaskOverlay.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace OmbrelUI {
class UIElement;
class UIView;
class UIViewManager;
}  // namespace OmbrelUI

namespace engine {
class MeshFilter;
}

namespace Vantrel {

struct MaskOverlayExtensions {
    // The first camera whose culling mask is not empty and is exactly the object's layer bit or
    // every layer; none when no camera qualifies.
    static engine::Camera* FindCameraFromGO(const engine::GameObject* sceneObject);
    static std::vector<engine::Vector3> GetWorldSpaceVerticesFromMeshFilter(const engine::MeshFilter& meshFilter);
    // Mean of the points and the largest distance to it; the origin and 0 for no points.
    static void GetCircumscripedCircleFromPoints(std::span<const engine::Vector3> points, engine::Vector3& center,
                                                 float& radius);
    static void AddUIElements(MaskOverlay& overlay, const std::string& layer, std::span<OmbrelUI::UIElement* const> elements);
    static void SetOvalFromMesh(MaskOverlayCutout& cutout, const engine::MeshFilter& meshFilter);
    static void SetOvalShapeFromMesh(MaskOverlayCutout& cutout, const engine::Component& component);
    static void SetOvalFromSceneObject(MaskOverlayCutout& cutout, const engine::GameObject& sceneObject, engine::Vector2 worldSize);
    static void SetRectFromSceneObject(MaskOverlayCutout& cutout, const engine::GameObject& sceneObject, engine::Vector2 worldSize);
    // `segments` ovals from the widget's mesh circle towards `endPosition`; one segment sits at the
    // circle's centre. Nothing without a mesh, without vertices or below one segment.
    static std::vector<std::shared_ptr<MaskOverlayCutout>> AddCapsuleCutout(MaskOverlay& overlay, const std::string& layer,
                                                                            const engine::Component& widget,
                                                                            engine::Vector3 endPosition, int segments);
    // `overlay` must outlive the returned coroutine.
    static Fibers::Coroutine AnimateAlpha(MaskOverlay& overlay, float source, float dest, float duration,
                                          engine::AnimationCurve curve);
    // The cutout is kept by the coroutine; the element is held by handle and its last values stay
    // when it goes.
    static Fibers::Coroutine AnimateHighlightUIElement(std::shared_ptr<MaskOverlayCutout> cutout, OmbrelUI::UIElement* element,
                                                       float duration, engine::AnimationCurve curve);
    static constexpr float kDepthAboveView = 0.05f;
    // Nothing when the view manager has no layer for the view.
    static void SetDepthAboveView(MaskOverlay& overlay, const OmbrelUI::UIViewManager& viewManager, const OmbrelUI::UIView& view);
    static void SetDepthAboveCamera(MaskOverlay& overlay, const engine::Camera& camera);
};

}  // namespace Vantrel
