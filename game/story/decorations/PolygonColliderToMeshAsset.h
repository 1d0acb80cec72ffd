// PolygonColliderToMeshAsset: an editor tool's component that names where its object's 2D outline is saved as a mask mesh.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
class PolygonCollider2D;
}  // namespace engine

namespace story {

// Carried by templates with its fields; the saving is the editor's, so while the game runs it
// does nothing.
class PolygonColliderToMeshAsset : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "PolygonColliderToMeshAsset";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::string savePath = "Assets/MaskMeshes/";
    std::string assetName;

    // The object's outline, or none.
    engine::PolygonCollider2D* Collider() const;
};

}  // namespace story
