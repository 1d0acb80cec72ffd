// The registration functions of the runtime_schema library.
#include "runtime/schema/RegisterRuntimeSchemaTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "runtime/schema/AssetMarkers.h"
#include "runtime/schema/ConfigSchemaAttributes.h"
#include "runtime/schema/SchemaAttributes.h"
#include "runtime/schema/SchemaEnumProviders.h"

namespace VantrelModules::JsonSchemaGeneration {

// Gathers the library's registrations behind two entry points, one for the reflection registry and
// one for the engine's component registry. The base schema attributes go in ahead of the
// ConfigSchema forms, which name them as base classes.
void RegisterRuntimeSchemaTypes(core::reflection::Registry& registry) {
    DescribeSchemaGeneration(registry);
    ConfigSchema::DescribeConfigSchema(registry);
    ConfigSchema::SchemaEnumProviders::Describe(registry);
    AssetHashing::HashNonSerializedFieldAttribute::Describe(registry);
    AssetHashing::NonHashedFieldAttribute::Describe(registry);
    Validation::OptionalSerializedField::Describe(registry);
}

// Fills the component registry only; neither behaviour is entered in the reflection registry by
// the function above.
void RegisterRuntimeSchemaComponents(engine::ComponentRegistry& registry) {
    registry.Describe<AssetHashing::ForceNewHash>();
    registry.Describe<EditorTools::AssetVersion>();
}

}  // namespace VantrelModules::JsonSchemaGeneration
