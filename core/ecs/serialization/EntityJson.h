// Entities to and from entity JSON: one object whose keys are the unqualified names of the
// entity's component classes and whose values are the components' tables, in id order:
// {"Health":{"Hitpoints":3},"Identifiable":{}}.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ecs/json/JsonValue.h"
#include "core/ecs/world/ComponentRegistry.h"
#include "core/ecs/world/Entity.h"

namespace ECS {

// A filter of component classes; absent (nullopt) filters nothing.
using ComponentTypes = std::optional<std::vector<const core::reflection::TypeInfo*>>;
template <class... T> std::vector<const core::reflection::TypeInfo*> TypesOf() {
    return {core::reflection::TypeOf<T>()...};
}

// Adds each component's table under its class name, in id order, skipping ignored classes and,
// when required classes are given, keeping only those.
void PopulateJsonHashtable(const Entity& entity, JsonTable& table, const ComponentTypes& ignoredTypes = std::nullopt,
                           const ComponentTypes& requiredTypes = std::nullopt);
// Compact text over one table shared by all entities.
std::optional<std::string> ToJson(const Entity& entity, const ComponentTypes& ignoredTypes = std::nullopt,
                                  const ComponentTypes& requiredTypes = std::nullopt);
// Indented text, 4 spaces a level.
std::optional<std::string> ToPrettyJson(const Entity& entity, const ComponentTypes& ignoredTypes = std::nullopt,
                                        const ComponentTypes& requiredTypes = std::nullopt);
// Compact text over a table of its own, which then serves as the shared one: use it where texts
// are compared or stored.
std::optional<std::string> ToJsonDeterministic(const Entity& entity, const ComponentTypes& ignoredTypes = std::nullopt,
                                               const ComponentTypes& requiredTypes = std::nullopt);

// Empties every slot at once, then stores (not enables) a new component filled from its table
// for every registered class the object names. Empty text changes nothing.
void UpdateEntityComponentsFromJson(Entity& entity, std::string_view json);
// A new entity without a world filled from the text; nothing for empty text.
std::shared_ptr<Entity> CreateEntityFromJson(std::string_view json);
// Fills the components the entity holds from their tables, then raises Deserialized; when
// allowed, first adds (deferred) a default component for every other registered class named.
void DeserializeComponentsFromJson(Entity& entity, std::string_view json, bool nonTemplateComponentsAllowed);
void AddNonEntityTemplateComponentsFromJson(Entity& entity, std::string_view json);

// A new default component of the first registered class with that unqualified name and its id,
// or nothing and -1.
std::pair<std::shared_ptr<IComponent>, int> CreateComponentFromUnqualifiedName(std::string_view name);
// A new component of the named class filled from a component JSON object (left default for empty
// text); `componentIndex` is its id. A name that no class has sets -1 and throws
// ComponentLookupError.
std::shared_ptr<IComponent> DeserializeComponentFromJson(std::string_view typeName, std::string_view json, int& componentIndex);

// Forgets the table shared by ToJson.
void ResetEntityJson();

} // namespace ECS
