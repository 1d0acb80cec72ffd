// The camera follower: the widget's screen area as another camera's viewport.
#include "ui/toolkit/widgets/UICameraWidgetFollower.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/TransformPaths.h"

namespace VantrelModules::OmbrelUI::Modifiers {

using engine::Vector2;
using engine::Vector3;

void UICameraWidgetFollower::Awake() {
    // A camera set before this point wins over the path.
    if (!targetCamera && !targetCameraPath.empty())
        if (engine::Transform* t = ::OmbrelUI::FindRelative(transform(), targetCameraPath))
            targetCamera = t->gameObject()->GetComponent<engine::Camera>();
}

void UICameraWidgetFollower::Start() {
    const int layer = gameObject()->layer();
    ::OmbrelUI::UICamera* ui = nullptr;
    // The view manager is asked first; the search by layer is the fallback when there is no
    // manager or it knows no camera for the layer.
    if (auto* manager = ::OmbrelUI::UIViewManager::Instance()) ui = manager->FindCameraFromObjectLayer(layer);
    if (!ui) ui = ::OmbrelUI::UICamera::FindCameraForLayer(layer);
    parentCamera = ui ? ui->cachedCamera() : nullptr;
    // The first fill ran before the parent camera was known.
    MarkAsChanged();
}

void UICameraWidgetFollower::Modify(::OmbrelUI::MeshData& meshData) {
    engine::Camera* parent = parentCamera.Get();
    engine::Camera* target = targetCamera.Get();
    // Covers fills before Start has found the parent camera, as well as a camera that was never
    // set or is gone.
    if (!parent || !target) return;
    Vector2 min, max;
    GetMinMax(meshData.verts, min, max);
    const Vector3 at = transform()->position();
    // The vertices are offsets from the object's position, which is added before projecting. If
    // the corners land at x 0.25 and 0.75 and the position at 0.5, the target's rectangle starts
    // at 0.25 and is 0.5 wide.
    const Vector3 lo = parent->WorldToViewportPoint(Vector3(min.x, min.y, 0.0f) + at);
    const Vector3 hi = parent->WorldToViewportPoint(Vector3(max.x, max.y, 0.0f) + at);
    const float width = hi.x - lo.x, height = hi.y - lo.y;
    const Vector3 p = parent->WorldToViewportPoint(at);
    target->SetRect(engine::Rect(p.x - width / 2.0f, p.y - height / 2.0f, width, height));
}

void UICameraWidgetFollower::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // The template's "targetCamera" fills the path string, not the camera reference; Awake turns
    // one into the other.
    registry.RegisterField(className, "targetCamera", &UICameraWidgetFollower::targetCameraPath);
}

}  // namespace VantrelModules::OmbrelUI::Modifiers
