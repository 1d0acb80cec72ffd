// Entity: at most one component per registered class, in slots indexed by the class's id.
//
// Storing a component is immediate; enabling it (which is what systems see) is scheduled on the
// entity's world and happens at the world's next run of actions. An entity made without a world
// (from JSON) takes slot writes, reads and cloning only: scheduling on it throws
// DetachedEntityError.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/ecs/fwd.h"
#include "core/ecs/world/ComponentRegistry.h"
#include "core/ecs/world/Event.h"

namespace ECS {

class DetachedEntityError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class IEntity {
public:
    virtual ~IEntity() = default;
    virtual std::shared_ptr<IComponent> GetComponent(const core::reflection::TypeInfo* type) const = 0;
    // Stores a component (or nothing) in a slot at once: no enabling, no scheduling.
    virtual void SetComponent(std::shared_ptr<IComponent> component, int index) = 0;
};

class Entity final : public IEntity, public std::enable_shared_from_this<Entity> {
public:
    // An entity of `world` (World::CreateEntity) or, with none, a detached one.
    static std::shared_ptr<Entity> Create(World* world = nullptr);

    template <class T> std::shared_ptr<T> AddComponent() {
        auto component = std::make_shared<T>();
        AddComponent(ComponentHelper::Id<T>(), component);
        return component;
    }
    std::shared_ptr<IComponent> AddComponent(int id);
    void AddComponent(int id, std::shared_ptr<IComponent> component);
    void AddComponent(const core::reflection::TypeInfo* type, std::shared_ptr<IComponent> component);

    // The slot's content, enabled or not; nothing for an empty slot.
    template <class T> std::shared_ptr<T> GetComponent() const {
        return std::static_pointer_cast<T>(GetComponent(ComponentHelper::Id<T>()));
    }
    std::shared_ptr<IComponent> GetComponent(int id) const;
    std::shared_ptr<IComponent> GetComponent(const core::reflection::TypeInfo* type) const override;
    bool HasComponent(int id) const;
    template <class T> bool HasComponent() const { return HasComponent(ComponentHelper::Id<T>()); }
    bool IsComponentEnabled(int id) const;
    template <class T> bool IsComponentEnabled() const { return IsComponentEnabled(ComponentHelper::Id<T>()); }

    // Scheduled: disables the id, then empties the slot.
    void RemoveComponent(int id);
    template <class T> void RemoveComponent() { RemoveComponent(ComponentHelper::Id<T>()); }

    // Immediate: joins the systems whose last declared type this enables, leaves those whose
    // first declared type this disables. Systems iterating their lists meanwhile should walk
    // them with System::ForEachEntity.
    void SetComponentEnabled(int id, bool enabled);
    // Scheduled: the immediate form at the world's next run of actions.
    template <class T> void SetComponentEnabled(bool enabled) { ScheduleEnabled(ComponentHelper::Id<T>(), enabled); }

    // Marks the entity removed, schedules every slot's removal and its leaving the world's
    // list, and raises Removed at once; a second call does nothing.
    void Remove();
    bool IsRemoved() const { return isRemoved_; }
    // The owning world; none for a detached entity and once the world has dropped it.
    World* GetWorld() const { return world_; }

    // The components present, in id order.
    class ComponentRange;
    ComponentRange GetComponents() const;

    // Copies `component`'s values into the component in slot `id`; nothing when it is empty.
    void CloneComponent(const IComponent& component, int id);
    // For every id where both hold a component, copies the source's values.
    void Clone(const Entity& source);
    // For every id where the source holds one: adds a default component first when this slot is
    // empty (enabling scheduled), then copies the values.
    void CloneAllComponents(const Entity& source);

    // True when every id is enabled; an empty list matches.
    bool MatchTypes(std::span<const int> ids) const;

    void SetComponent(std::shared_ptr<IComponent> component, int index) override;
    // Empties every slot at once, as SetComponent(nothing) on each.
    void ClearSlots();

    Event<Entity&> Removed;
    Event<Entity&> Deserialized;

    explicit Entity(World* world);  // use Create or World::CreateEntity

private:
    friend class World;
    void Schedule(std::function<void()> action);
    void ScheduleEnabled(int id, bool enabled);
    std::size_t Slot(int id) const;

    World* world_;
    std::vector<std::shared_ptr<IComponent>> components_;
    std::vector<char> enabledComponents_;
    bool isRemoved_ = false;
};

class Entity::ComponentRange {
public:
    class Iterator {
    public:
        using value_type = std::shared_ptr<IComponent>;
        using difference_type = std::ptrdiff_t;
        Iterator(const std::vector<std::shared_ptr<IComponent>>* slots, std::size_t at) : slots_(slots), at_(at) { Skip(); }
        const std::shared_ptr<IComponent>& operator*() const { return (*slots_)[at_]; }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }
        // The id of the slot at hand.
        int Id() const { return static_cast<int>(at_); }

    private:
        void Skip() {
            while (at_ < slots_->size() && !(*slots_)[at_]) ++at_;
        }
        const std::vector<std::shared_ptr<IComponent>>* slots_;
        std::size_t at_;
    };
    explicit ComponentRange(const std::vector<std::shared_ptr<IComponent>>& slots) : slots_(&slots) {}
    Iterator begin() const { return Iterator(slots_, 0); }
    Iterator end() const { return Iterator(slots_, slots_->size()); }

private:
    const std::vector<std::shared_ptr<IComponent>>* slots_;
};

inline Entity::ComponentRange Entity::GetComponents() const { return ComponentRange(components_); }

} // namespace ECS
