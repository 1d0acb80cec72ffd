/*
 * Gathers a system's declared component ids on the first query and answers later ones from a table
 * indexed by id. Entities that join or leave edit the list whose snapshot ForEachEntity walks.
 */
#include "core/ecs/world/System.h"

#include "core/ecs/world/Entity.h"

namespace ECS {

void System::DeclareTypes() {
    if (typesDeclared_) return;
    ComponentList list;
    SetComponentTypes(list);
    componentTypes_ = list.GetTypes();
    // With three registered classes and declared ids 0 and 2 the table becomes 1, 0, 1; a declared
    // id of 3 throws.
    componentTypeLookup_.assign(static_cast<std::size_t>(ComponentHelper::NumberOfComponents()), 0);
    for (int id : componentTypes_) {
        if (id < 0 || static_cast<std::size_t>(id) >= componentTypeLookup_.size()) {
            throw ComponentLookupError("Not a registered component id: " + std::to_string(id));
        }
        componentTypeLookup_[static_cast<std::size_t>(id)] = 1;
    }
    // Set last, so after a throw the next query gathers the types again.
    typesDeclared_ = true;
}

std::span<const int> System::ComponentTypes() {
    DeclareTypes();
    return componentTypes_;
}

bool System::HasComponentType(int id) {
    DeclareTypes();
    return id >= 0 && static_cast<std::size_t>(id) < componentTypeLookup_.size() &&
           componentTypeLookup_[static_cast<std::size_t>(id)] != 0;
}

void System::AddEntity(const std::shared_ptr<Entity>& entity) {
    entities_.push_back(entity);
    EntityAdded(*entity);
}

void System::RemoveEntity(Entity& entity) {
    EntityRemoved(entity);
    auto it = std::find_if(entities_.begin(), entities_.end(), [&](const auto& held) { return held.get() == &entity; });
    if (it == entities_.end()) return;
    // The walk's snapshot still holds the entity; this mark makes the walk skip it.
    if (walkDepth_ > 0) leftDuringWalk_.push_back(&entity);
    entities_.erase(it);
}

} // namespace ECS
