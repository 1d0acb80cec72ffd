// The editor-data behaviours' fields, as templates may set them.
#include "runtime/schema/AssetMarkers.h"

#include "engine/scene/ComponentRegistry.h"

namespace VantrelModules::AssetHashing {

// Binds the data members of two editor-data behaviours to the text names under which a component
// registry can set them, filing each one under the class name the caller passes in.
void ForceNewHash::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<ForceNewHash>(className, "version", &ForceNewHash::version);
}

}  // namespace VantrelModules::AssetHashing

namespace VantrelModules::EditorTools {

void AssetVersion::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // The name is a literal, so renaming the member does not change what templates must write.
    registry.RegisterField<AssetVersion>(className, "version", &AssetVersion::version);
    registry.RegisterField<AssetVersion>(className, "exampleAssetGuid", &AssetVersion::exampleAssetGuid);
}

}  // namespace VantrelModules::EditorTools
