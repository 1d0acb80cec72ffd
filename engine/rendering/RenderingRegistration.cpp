// The class-table entries of cameras, box colliders, mesh filters and mesh renderers.
#include "engine/rendering/RenderingRegistration.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "engine/rendering/Mesh.h"

namespace engine {

void RegisterRenderingComponents(ComponentRegistry& registry) {
    registry.Describe<Camera>();
    registry.Describe<BoxCollider>();
    registry.Describe<MeshFilter>();
    registry.Describe<MeshRenderer>();
}

}  // namespace engine
