// Registration of the engine's camera, collider, mesh-filter and renderer components with the class table, for templates.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace engine {

// "Camera", "BoxCollider", "MeshFilter", "MeshRenderer" and "PolygonCollider2D" with their plain fields.
void RegisterRenderingComponents(ComponentRegistry& registry);

}  // namespace engine
