// The registration functions of the runtime_schema library.
#pragma once

#include "core/reflection/fwd.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::JsonSchemaGeneration {

// Registers the schema enumerations and attributes (the base forms, then the ConfigSchema forms),
// the provider interfaces and SchemaEnumProviders, then the hashing and validation markers. Before
// any library whose classes carry them.
void RegisterRuntimeSchemaTypes(core::reflection::Registry& registry);

// Makes the editor-data behaviours nameable in templates: "ForceNewHash" and "AssetVersion".
// Called by start-up (and tests) once per engine, before templates are loaded.
void RegisterRuntimeSchemaComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::JsonSchemaGeneration
