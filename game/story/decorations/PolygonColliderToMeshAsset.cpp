// The mask-mesh tool's fields.
#include "game/story/decorations/PolygonColliderToMeshAsset.h"

#include "engine/rendering/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace story {

// Looks up the outline on its own object at every call and keeps no pointer to it, and registers
// the two text fields that say where a mesh goes and what it is called.
engine::PolygonCollider2D* PolygonColliderToMeshAsset::Collider() const { return GetComponent<engine::PolygonCollider2D>(); }

void PolygonColliderToMeshAsset::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<PolygonColliderToMeshAsset>(className, "savePath", &PolygonColliderToMeshAsset::savePath);
    registry.RegisterField<PolygonColliderToMeshAsset>(className, "assetName", &PolygonColliderToMeshAsset::assetName);
}

}  // namespace story
