// EntityType: a value naming a kind of entity, an id with the entity JSON that describes it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/ecs/world/Entity.h"

namespace ECS {

class EntityType {
public:
    std::string Id;
    std::string Data;

    EntityType() = default;
    EntityType(std::string id, std::string data) : Id(std::move(id)), Data(std::move(data)) {}

    static const EntityType None;
    bool IsValid() const { return !Id.empty(); }
    friend bool operator==(const EntityType& a, const EntityType& b) { return a.Id == b.Id && a.Data == b.Data; }
    std::size_t Hash() const;

    // The scratch entity, shared by every entity type (kept in a world of its own), emptied and
    // refilled from Data, with an Identifiable holding Id when Data gives none. Each call
    // overwrites what the previous one returned: copy what must be kept.
    std::shared_ptr<Entity> GetEntity() const;
    // A new detached entity from Data; nothing when Data is empty.
    std::shared_ptr<Entity> GetDeserializedEntity() const;

    // Drops the scratch entity and its world (a new component registry also does).
    static void ResetScratch();
};

} // namespace ECS

template <> struct std::hash<ECS::EntityType> {
    std::size_t operator()(const ECS::EntityType& type) const { return type.Hash(); }
};
