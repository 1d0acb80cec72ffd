/*
 * Turns rows of class name and JSON into prototype components and stamps copies onto entities.
 * AddToEntity works from the cached prototypes, so rows edited after the cache is built show up
 * there after a forced rebuild. AddComponentToEntity and AddComponent bypass the cache and parse
 * the JSON again on each call.
 */
#include "core/ecs/templates/EntityTemplate.h"

#include "core/ecs/serialization/EntityJson.h"
#include "core/ecs/world/Entity.h"

namespace ECS {

void EntityTemplate::CreateCache(bool forceRebuild) {
    if (cachedComponents_ && !forceRebuild) return;
    // Built in a local and moved in at the end, so a row that throws leaves the previous cache as
    // it was.
    std::vector<CachedComponent> cache;
    cache.reserve(components.size());
    for (const ComponentInfo& row : components) {
        CachedComponent cached;
        cached.component = DeserializeComponentFromJson(row.Name, row.Json, cached.Index);
        cache.push_back(std::move(cached));
    }
    cachedComponents_ = std::move(cache);
}

void EntityTemplate::AddToEntity(Entity& entity) {
    CreateCache(false);
    for (const CachedComponent& cached : *cachedComponents_) {
        // The slot must be filled first, because CloneComponent does nothing on an empty one. With
        // two rows of one class, the second default component replaces the first.
        entity.AddComponent(cached.Index);
        entity.CloneComponent(*cached.component, cached.Index);
    }
}

void EntityTemplate::AddComponentToEntity(Entity& entity, const core::reflection::TypeInfo* type) {
    for (const ComponentInfo& row : components) {
        if (row.Name == type->name) {
            AddComponent(entity, row.Name, row.Json);
            return;
        }
    }
}

void EntityTemplate::AddComponent(Entity& entity, std::string_view componentName, std::string_view json) {
    // The call below writes the class's id here; it stays a separate statement because the order
    // in which arguments are evaluated is unspecified.
    int id = -1;
    auto component = DeserializeComponentFromJson(componentName, json, id);
    entity.AddComponent(id, std::move(component));
}

bool EntityTemplate::HasComponentName(std::string_view name) const {
    for (const ComponentInfo& row : components) {
        if (row.Name == name) return true;
    }
    return false;
}

bool EntityTemplate::HasComponent(const core::reflection::TypeInfo* type) const { return HasComponentName(type->name); }

} // namespace ECS
