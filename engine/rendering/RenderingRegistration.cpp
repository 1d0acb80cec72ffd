// The class-table entries of cameras, box colliders, mesh filters and mesh renderers.
#include "engine/rendering/RenderingRegistration.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "engine/rendering/Mesh.h"

namespace engine {

void RegisterRenderingComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.RegisterField("Camera", "orthographic", &Camera::orthographic);
    registry.RegisterField("Camera", "orthographicSize", &Camera::orthographicSize);
    registry.RegisterField("Camera", "fieldOfView", &Camera::fieldOfView);
    registry.RegisterField("Camera", "nearClipPlane", &Camera::nearClipPlane);
    registry.RegisterField("Camera", "farClipPlane", &Camera::farClipPlane);
    registry.RegisterField("Camera", "depth", &Camera::depth);
    registry.RegisterField("Camera", "cullingMask", &Camera::cullingMask);
    registry.RegisterField("Camera", "backgroundColor", &Camera::backgroundColor);
    registry.RegisterField("Camera", "rect", [](Component& c, const AssetValue& v) {
        auto f = FieldValueAs<Vector4>(v);
        if (!f) return false;
        static_cast<Camera&>(c).SetRect(Rect(f->x, f->y, f->z, f->w));
        return true;
    });
    registry.Register<BoxCollider>("BoxCollider");
    registry.RegisterField("BoxCollider", "center", &BoxCollider::center);
    registry.RegisterField("BoxCollider", "size", &BoxCollider::size);
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.RegisterField("MeshRenderer", "sortingOrder", [](Component& c, const AssetValue& v) {
        auto n = FieldValueAs<int>(v);
        if (!n) return false;
        static_cast<MeshRenderer&>(c).sortingOrder = *n;
        return true;
    });
}

}  // namespace engine
