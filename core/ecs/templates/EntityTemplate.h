// EntityTemplate: a kind of entity as a list of components, each a class name with its values as
// component JSON. It builds prototype components from the rows once and stamps copies of them
// onto entities; the prototypes themselves never join an entity.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ecs/fwd.h"
#include "core/ecs/world/ComponentRegistry.h"

namespace ECS {

struct ComponentInfo {
    std::string Name;  // unqualified class name
    std::string Json;  // the component's JSON object; may be empty
};

struct CachedComponent {
    std::shared_ptr<IComponent> component;
    int Index = -1;
};

class EntityTemplate {
public:
    // An authoring setting; the framework does not read it.
    bool isEnabled = true;
    std::vector<ComponentInfo> components;

    // Builds the prototypes from the rows when there are none yet or when forced. A row naming
    // no registered class throws ComponentLookupError.
    void CreateCache(bool forceRebuild);
    // A default component per prototype, added to the entity (enabling deferred) and given the
    // prototype's values.
    void AddToEntity(Entity& entity);
    // The one component of that class the rows describe, if any.
    void AddComponentToEntity(Entity& entity, const core::reflection::TypeInfo* type);
    template <class T> void AddComponentToEntity(Entity& entity) { AddComponentToEntity(entity, core::reflection::TypeOf<T>()); }
    // A component of the named class filled from the JSON (empty text leaves the defaults), added.
    static void AddComponent(Entity& entity, std::string_view componentName, std::string_view json);

    bool HasComponentName(std::string_view name) const;
    bool HasComponent(const core::reflection::TypeInfo* type) const;
    template <class T> bool HasComponent() const { return HasComponent(core::reflection::TypeOf<T>()); }

    // The shared prototype of class T, or nothing: changing it changes later stamps.
    template <class T> std::shared_ptr<T> GetLogicComponent() {
        CreateCache(false);
        const int id = ComponentHelper::Id<T>();
        for (const CachedComponent& cached : *cachedComponents_) {
            if (cached.Index == id) return std::static_pointer_cast<T>(cached.component);
        }
        return nullptr;
    }
    const std::optional<std::vector<CachedComponent>>& CachedComponents() const { return cachedComponents_; }

private:
    std::optional<std::vector<CachedComponent>> cachedComponents_;
};

} // namespace ECS
