// Markers for the maker's asset-hashing tool and project validator, and two engine behaviours that
// carry only editor data. None does anything in the game.
#pragma once

#include <string>
#include <string_view>

#include "core/reflection/Registry.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Material;
}  // namespace engine

namespace VantrelModules::AssetHashing {

// On a field that is not serialised but belongs in the asset's content hash.
struct HashNonSerializedFieldAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.AssetHashing.HashNonSerializedFieldAttribute";
    static void Describe(core::reflection::Registry& registry) { registry.Class<HashNonSerializedFieldAttribute>().Constructor<>(); }
};

// On a field left out of the asset's content hash.
struct NonHashedFieldAttribute {
    static constexpr std::string_view QualifiedName = "VantrelModules.AssetHashing.NonHashedFieldAttribute";
    static void Describe(core::reflection::Registry& registry) { registry.Class<NonHashedFieldAttribute>().Constructor<>(); }
};

// Bumping `version` gives the object's asset a new hash.
class ForceNewHash : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ForceNewHash";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    int version = 0;
};

}  // namespace VantrelModules::AssetHashing

namespace VantrelModules::Validation {

// On a serialised reference that may stay empty without a validation error.
struct OptionalSerializedField {
    static constexpr std::string_view QualifiedName = "VantrelModules.Validation.OptionalSerializedField";
    static void Describe(core::reflection::Registry& registry) { registry.Class<OptionalSerializedField>().Constructor<>(); }
};

}  // namespace VantrelModules::Validation

namespace VantrelModules::EditorTools {

// The version of an asset's format, with an example asset for the editor.
class AssetVersion : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "AssetVersion";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    int Version() const { return version; }
    const std::string& ExampleAssetGuid() const { return exampleAssetGuid; }

    int version = 0;
    std::string exampleAssetGuid;
};

// The editor mends shaders with these; in the game they do nothing.
class EditorShaderPatcher {
public:
    static void PatchShaders(std::string_view sceneName) { (void)sceneName; }
    static void PatchShaders(engine::GameObject* object) { (void)object; }
    static void PatchShader(engine::Material* material) { (void)material; }
};

}  // namespace VantrelModules::EditorTools
