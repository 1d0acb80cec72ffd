// Systems: what a world updates, each over the entities that have every component class it
// declares enabled.
#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "core/ecs/fwd.h"
#include "core/ecs/world/ComponentRegistry.h"

namespace ECS {

class ISystem {
public:
    virtual ~ISystem() = default;
    virtual bool IsInitialized() const = 0;
    virtual void SetInitialized(bool initialized) = 0;
    virtual std::span<const int> ComponentTypes() = 0;
    virtual void SetWorld(World* world) = 0;
    virtual void Initialize(World& world) = 0;
    virtual void AddEntity(const std::shared_ptr<Entity>& entity) = 0;
    virtual void RemoveEntity(Entity& entity) = 0;
    virtual void Update(float dt) = 0;
    virtual void WorldCleared() = 0;
    virtual void Destroy() = 0;
    virtual bool HasComponentType(int id) = 0;
};

// The component classes a system declares, in declaration order.
class ComponentList {
public:
    template <class T> ComponentList& Add() { return Add(ComponentHelper::Id<T>()); }
    ComponentList& Add(int id) {
        types_.push_back(id);
        return *this;
    }
    const std::vector<int>& GetTypes() const { return types_; }

private:
    std::vector<int> types_;
};

class System : public ISystem {
public:
    bool IsInitialized() const override { return isInitialized_; }
    void SetInitialized(bool initialized) override { isInitialized_ = initialized; }
    // Declared once, on first use.
    std::span<const int> ComponentTypes() override;
    bool HasComponentType(int id) override;
    void SetWorld(World* world) override { world_ = world; }
    World* GetWorld() const { return world_; }
    const std::vector<std::shared_ptr<Entity>>& Entities() const { return entities_; }

    // Appends, then tells EntityAdded; neither form checks for duplicates.
    void AddEntity(const std::shared_ptr<Entity>& entity) override;
    // Tells EntityRemoved, then drops the entity from the list.
    void RemoveEntity(Entity& entity) override;

    void Initialize(World&) override {}
    void Update(float) override {}
    void WorldCleared() override {}
    void Destroy() override {}

protected:
    virtual void SetComponentTypes(ComponentList& list) = 0;
    virtual void EntityAdded(Entity&) {}
    virtual void EntityRemoved(Entity&) {}

    // Visits the entities of the list as it stood when the walk began, skipping those that left
    // meanwhile: components enabled or disabled at once during the walk (by the visitor or
    // anything it calls) change the list without disturbing it. One that joins meanwhile is
    // visited from the next walk.
    template <class F> void ForEachEntity(F&& visit) {
        const std::vector<std::shared_ptr<Entity>> snapshot = entities_;
        const std::size_t leftBefore = leftDuringWalk_.size();
        ++walkDepth_;
        struct EndWalk {
            System& system;
            ~EndWalk() {
                if (--system.walkDepth_ == 0) system.leftDuringWalk_.clear();
            }
        } endWalk{*this};
        for (const auto& entity : snapshot) {
            if (std::find(leftDuringWalk_.begin() + static_cast<std::ptrdiff_t>(leftBefore), leftDuringWalk_.end(),
                          entity.get()) != leftDuringWalk_.end()) {
                continue;
            }
            visit(*entity);
        }
    }

private:
    void DeclareTypes();

    std::vector<int> componentTypes_;
    std::vector<char> componentTypeLookup_;
    bool typesDeclared_ = false;
    std::vector<std::shared_ptr<Entity>> entities_;
    World* world_ = nullptr;
    bool isInitialized_ = false;
    int walkDepth_ = 0;
    std::vector<const Entity*> leftDuringWalk_;
};

} // namespace ECS
