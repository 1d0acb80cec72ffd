/*
 * Moves an entity's components to and from JSON text, as a table keyed by component name whose
 * values are the components' own tables. Writing fills such a table through PopulateJsonHashtable
 * and hands it to the JSON writer. Reading decodes the text and either rebuilds the components or
 * adds to and fills those already held. The registry links names, ids and types throughout, and
 * one static table is reused between writes, so calls must not overlap.
 */
#include "core/ecs/serialization/EntityJson.h"

#include <algorithm>

#include "core/ecs/json/EntityMiniJSON.h"
#include "core/ecs/serialization/EntitySerializer.h"

namespace ECS {
namespace {

using core::reflection::Value;

// Returned by reference so that callers can replace the table itself as well as its contents.
JsonTablePtr& SharedTable() {
    static JsonTablePtr table = JsonTable::Make();
    return table;
}

// Compares addresses, so a filter list must hold the same TypeInfo objects that the registry
// returns.
bool Contains(const std::vector<const core::reflection::TypeInfo*>& types, const core::reflection::TypeInfo* type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

Value ComponentValue(const std::shared_ptr<IComponent>& component) { return Value::From(component); }

// Walks the components held, not the table, so names in the text without a matching component are
// passed over. An entry that is not a table reaches the serializer as a null table.
void FillHeldComponents(Entity& entity, const JsonTable& table) {
    ComponentRegistry& registry = ComponentRegistry::Current();
    for (auto it = entity.GetComponents().begin(); it != entity.GetComponents().end(); ++it) {
        const JsonValue* value = table.Find(registry.GetName(it.Id()));
        if (value) EntitySerializer::HashtableToObject(ComponentValue(*it), value->AsTable());
    }
}

// Adds components by name alone and reads no values; unknown names and components already held are
// skipped.
void AddMissingComponents(Entity& entity, const JsonTable& table) {
    ComponentRegistry& registry = ComponentRegistry::Current();
    for (const auto& [name, value] : table) {
        const int id = registry.FindByName(name);
        if (id < 0 || entity.HasComponent(id)) continue;
        entity.AddComponent(id);
    }
}

} // namespace

// Adds to the table without clearing it. An unset filter does not apply, but a set and empty
// requiredTypes leaves out everything. A type in both lists is left out, as ignoredTypes is tested
// first.
void PopulateJsonHashtable(const Entity& entity, JsonTable& table, const ComponentTypes& ignoredTypes,
                           const ComponentTypes& requiredTypes) {
    ComponentRegistry& registry = ComponentRegistry::Current();
    for (auto it = entity.GetComponents().begin(); it != entity.GetComponents().end(); ++it) {
        const core::reflection::TypeInfo* type = registry.GetTypeFromIndex(it.Id());
        if (ignoredTypes && Contains(*ignoredTypes, type)) continue;
        if (requiredTypes && !Contains(*requiredTypes, type)) continue;
        table.Set(type->name, JsonValue(EntitySerializer::ObjectToHashtable(ComponentValue(*it))));
    }
}

std::optional<std::string> ToJson(const Entity& entity, const ComponentTypes& ignoredTypes, const ComponentTypes& requiredTypes) {
    JsonTablePtr table = SharedTable();
    // Drops the entries of the previous write, which would otherwise appear in this entity's text.
    table->Clear();
    PopulateJsonHashtable(entity, *table, ignoredTypes, requiredTypes);
    return toJson(table);
}

std::optional<std::string> ToPrettyJson(const Entity& entity, const ComponentTypes& ignoredTypes,
                                        const ComponentTypes& requiredTypes) {
    JsonTablePtr table = SharedTable();
    table->Clear();
    PopulateJsonHashtable(entity, *table, ignoredTypes, requiredTypes);
    return toPrettyJson(table);
}

std::optional<std::string> ToJsonDeterministic(const Entity& entity, const ComponentTypes& ignoredTypes,
                                               const ComponentTypes& requiredTypes) {
    auto table = JsonTable::Make();
    PopulateJsonHashtable(entity, *table, ignoredTypes, requiredTypes);
    // The new table also becomes the shared one, so the next ToJson or ToPrettyJson clears and
    // refills it.
    SharedTable() = table;
    return toJson(table);
}

void UpdateEntityComponentsFromJson(Entity& entity, std::string_view json) {
    if (json.empty()) return;
    // Runs before decoding: empty text leaves the entity untouched, but text whose top value is
    // not a table returns with the slots already cleared.
    entity.ClearSlots();
    const JsonTablePtr table = hashtableFromJson(json);
    if (!table) return;
    ComponentRegistry& registry = ComponentRegistry::Current();
    const int count = registry.NumberOfComponents();
    // Goes by registry id, so components are set in id order whatever the order in the text. Each
    // is filled before the entity receives it.
    for (int id = 0; id < count; ++id) {
        const JsonValue* value = table->Find(registry.GetName(id));
        if (!value) continue;
        auto component = registry.CreateComponent(id);
        EntitySerializer::HashtableToObject(ComponentValue(component), value->AsTable());
        entity.SetComponent(std::move(component), id);
    }
}

// Gives null for empty text only; text that does not decode still yields an entity.
std::shared_ptr<Entity> CreateEntityFromJson(std::string_view json) {
    if (json.empty()) return nullptr;
    auto entity = Entity::Create();
    UpdateEntityComponentsFromJson(*entity, json);
    return entity;
}

void DeserializeComponentsFromJson(Entity& entity, std::string_view json, bool nonTemplateComponentsAllowed) {
    if (json.empty()) return;
    const JsonTablePtr table = hashtableFromJson(json);
    if (table) {
        // Adding comes before filling so that the new components receive their values in the same
        // pass.
        if (nonTemplateComponentsAllowed) AddMissingComponents(entity, *table);
        FillHeldComponents(entity, *table);
    }
    // Raised even when the text held no table, but not for empty text, which returned above.
    entity.Deserialized.Raise(entity);
}

void AddNonEntityTemplateComponentsFromJson(Entity& entity, std::string_view json) {
    if (const JsonTablePtr table = hashtableFromJson(json)) AddMissingComponents(entity, *table);
}

std::pair<std::shared_ptr<IComponent>, int> CreateComponentFromUnqualifiedName(std::string_view name) {
    ComponentRegistry& registry = ComponentRegistry::Current();
    const int id = registry.FindByName(name);
    if (id < 0) return {nullptr, -1};
    return {registry.CreateComponent(id), id};
}

std::shared_ptr<IComponent> DeserializeComponentFromJson(std::string_view typeName, std::string_view json, int& componentIndex) {
    auto [component, id] = CreateComponentFromUnqualifiedName(typeName);
    // Set before the throw, so a caller that catches the error finds -1 here.
    componentIndex = id;
    if (!component) throw ComponentLookupError("No component class is named \"" + std::string(typeName) + "\"");
    if (!json.empty()) EntitySerializer::HashtableToObject(ComponentValue(component), hashtableFromJson(json));
    return component;
}

// Swaps in a new table instead of clearing, so a holder of the old pointer keeps its contents.
void ResetEntityJson() { SharedTable() = JsonTable::Make(); }

} // namespace ECS
