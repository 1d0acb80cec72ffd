/*
 * Keeps an entity's components in slots indexed by class id, with a parallel array of enabled
 * flags that decides which systems hold the entity. Adding stores the component at once and
 * schedules the enabling on the world; removal is scheduled whole. Both end in
 * SetComponentEnabled, which updates the flag and tells the systems. SetComponent and ClearSlots
 * write slots directly, leaving flags and systems alone.
 */
#include "core/ecs/world/Entity.h"

#include <algorithm>
#include <string>

#include "core/ecs/world/System.h"
#include "core/ecs/world/World.h"

namespace ECS {

std::shared_ptr<Entity> Entity::Create(World* world) { return std::make_shared<Entity>(world); }

// Reading the count closes component registration, so every class must be registered before the
// first entity is made.
Entity::Entity(World* world) : world_(world) {
    const auto count = static_cast<std::size_t>(ComponentHelper::NumberOfComponents());
    components_.resize(count);
    enabledComponents_.assign(count, 0);
}

// Checks the id against this entity's own slots, whose number was fixed at construction, not
// against the current registry.
std::size_t Entity::Slot(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= components_.size()) {
        throw ComponentLookupError("Not a registered component id: " + std::to_string(id));
    }
    return static_cast<std::size_t>(id);
}

void Entity::Schedule(std::function<void()> action) {
    if (!world_) {
        throw DetachedEntityError(
            "The entity has no world: adding, removing and enabling components are scheduled on a world");
    }
    world_->ScheduleAction(std::move(action));
}

void Entity::ScheduleEnabled(int id, bool enabled) {
    // Called for its check alone, so a bad id throws here at the caller and not later when the
    // action runs.
    Slot(id);
    // The captured pointer keeps the entity alive until the action has run. It also requires the
    // entity to be owned by a shared_ptr, as Create provides.
    Schedule([self = shared_from_this(), id, enabled] { self->SetComponentEnabled(id, enabled); });
}

std::shared_ptr<IComponent> Entity::AddComponent(int id) {
    auto component = ComponentHelper::CreateComponent(id);
    AddComponent(id, component);
    return component;
}

void Entity::AddComponent(int id, std::shared_ptr<IComponent> component) {
    const std::size_t slot = Slot(id);
    if (!component) throw std::invalid_argument("AddComponent takes a component; empty a slot with RemoveComponent");
    if (!world_) Schedule({});  // throws before anything changes
    component->SetEntity(this);
    // Replaces whatever the slot held. If the id is already enabled, the scheduled enabling finds
    // nothing to change and systems get no call about the swap.
    components_[slot] = std::move(component);
    ScheduleEnabled(id, true);
}

void Entity::AddComponent(const core::reflection::TypeInfo* type, std::shared_ptr<IComponent> component) {
    AddComponent(ComponentRegistry::Current().GetTypeIndex(type), std::move(component));
}

std::shared_ptr<IComponent> Entity::GetComponent(int id) const { return components_[Slot(id)]; }

std::shared_ptr<IComponent> Entity::GetComponent(const core::reflection::TypeInfo* type) const {
    return GetComponent(ComponentRegistry::Current().GetTypeIndex(type));
}

bool Entity::HasComponent(int id) const { return components_[Slot(id)] != nullptr; }

bool Entity::IsComponentEnabled(int id) const { return enabledComponents_[Slot(id)] != 0; }

void Entity::RemoveComponent(int id) {
    const std::size_t slot = Slot(id);
    Schedule([self = shared_from_this(), id, slot] {
        // Disabling comes first, so systems letting go of the entity can still read the component.
        self->SetComponentEnabled(id, false);
        self->components_[slot] = nullptr;
    });
}

void Entity::SetComponentEnabled(int id, bool enabled) {
    const std::size_t slot = Slot(id);
    // Leaving early when nothing changes keeps an entity from being added to a system twice.
    if ((enabledComponents_[slot] != 0) == enabled) return;
    // The flag is set before the systems are visited but cleared after, so MatchTypes sees the id
    // as enabled both ways. Take a system declaring ids 1 and 4, with 1 enabled: enabling 4
    // completes the match and the entity joins. Disabling 1 still matches during the loop, so it
    // leaves; disabling 4 afterwards no longer matches, and RemoveEntity is not called again.
    if (enabled) enabledComponents_[slot] = 1;
    if (world_) {
        const auto self = shared_from_this();
        // By index and by a held reference: a system's callback may add systems.
        for (std::size_t i = 0; i < world_->Systems().size(); ++i) {
            const std::shared_ptr<ISystem> system = world_->Systems()[i];
            if (!system->HasComponentType(id) || !MatchTypes(system->ComponentTypes())) continue;
            if (enabled) system->AddEntity(self);
            else system->RemoveEntity(*self);
        }
    }
    if (!enabled) enabledComponents_[slot] = 0;
}

void Entity::Remove() {
    if (isRemoved_) return;
    if (!world_) Schedule({});  // throws: a detached entity has nothing to leave
    // Set after the world check, so a failed call leaves the entity unmarked, and before Removed
    // is raised, so a handler calling Remove again returns at once.
    isRemoved_ = true;
    for (int id = 0; id < static_cast<int>(components_.size()); ++id) RemoveComponent(id);
    Schedule([self = shared_from_this()] {
        // The world is tested again because the entity may have been dropped from it between
        // scheduling and running.
        if (self->world_) self->world_->DropEntity(*self);
    });
    // Raised while the removals are still waiting, so handlers can read the components.
    Removed.Raise(*this);
}

void Entity::CloneComponent(const IComponent& component, int id) {
    if (const auto& mine = components_[Slot(id)]) mine->CloneInternal(component);
}

void Entity::Clone(const Entity& source) {
    // Bounded by the shorter list, since the two entities may have been sized by different counts.
    const std::size_t count = std::min(components_.size(), source.components_.size());
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (components_[slot] && source.components_[slot]) components_[slot]->CloneInternal(*source.components_[slot]);
    }
}

void Entity::CloneAllComponents(const Entity& source) {
    for (auto it = source.GetComponents().begin(); it != source.GetComponents().end(); ++it) {
        const int id = it.Id();
        // Adding needs a world: on a detached entity the first missing component throws, and
        // values copied for lower ids stay.
        if (!HasComponent(id)) AddComponent(id);
        components_[Slot(id)]->CloneInternal(**it);
    }
}

bool Entity::MatchTypes(std::span<const int> ids) const {
    for (int id : ids) {
        if (!enabledComponents_[Slot(id)]) return false;
    }
    return true;
}

void Entity::SetComponent(std::shared_ptr<IComponent> component, int index) {
    const std::size_t slot = Slot(index);
    // An empty pointer is allowed here, unlike in AddComponent, and clears the slot.
    if (component) component->SetEntity(this);
    components_[slot] = std::move(component);
}

void Entity::ClearSlots() {
    for (auto& component : components_) component = nullptr;
}

} // namespace ECS
