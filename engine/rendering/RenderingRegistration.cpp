// The class-table entries of cameras, box colliders, rigid bodies, mesh filters, mesh renderers, 2D outlines and 2D circles.
#include "engine/rendering/RenderingRegistration.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "engine/rendering/Collider2D.h"
#include "engine/rendering/Mesh.h"

namespace engine {

void RegisterRenderingComponents(ComponentRegistry& registry) {
    registry.Describe<Camera>();
    registry.Describe<BoxCollider>();
    registry.Describe<Rigidbody>();
    registry.Describe<MeshFilter>();
    registry.Describe<MeshRenderer>();
    registry.Describe<PolygonCollider2D>();
    registry.Describe<CircleCollider2D>();
}

}  // namespace engine
