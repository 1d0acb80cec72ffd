// World: owns entities and an ordered list of systems, and runs the deferred actions through
// which components reach the systems, once per Update, before the systems update.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/ecs/fwd.h"
#include "core/ecs/world/Entity.h"
#include "core/ecs/world/Event.h"
#include "core/ecs/world/System.h"

namespace ECS {

class World {
public:
    World() = default;
    // Entities and systems that outlive the world are left without one.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    std::shared_ptr<Entity> CreateEntity();
    const std::vector<std::shared_ptr<Entity>>& Entities() const { return entities_; }

    // Sets the system's world and appends it; it is initialised at the next Update.
    std::shared_ptr<ISystem> AddSystem(std::shared_ptr<ISystem> system);
    template <class T> std::shared_ptr<T> AddSystem(std::shared_ptr<T> system) {
        AddSystem(std::shared_ptr<ISystem>(system));
        return system;
    }
    // The first system that is a T, or nothing.
    template <class T> std::shared_ptr<T> GetSystem() const {
        for (const auto& system : systems_) {
            if (auto typed = std::dynamic_pointer_cast<T>(system)) return typed;
        }
        return nullptr;
    }
    // Walks the list by index, moving each T met to the end: [T1, X, Y] gives [X, Y, T1], and two
    // neighbouring Ts [T1, T2, X] give [T2, X, T1] (the walk steps over the second).
    template <class T> void MoveSystemToEnd() {
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            if (!std::dynamic_pointer_cast<T>(systems_[i])) continue;
            auto system = systems_[i];
            systems_.erase(systems_.begin() + static_cast<std::ptrdiff_t>(i));
            systems_.push_back(std::move(system));
        }
    }
    const std::vector<std::shared_ptr<ISystem>>& Systems() const { return systems_; }

    // Runs at the next run of actions; an action scheduled by an action runs in the same run.
    void ScheduleAction(std::function<void()> action);
    bool HasActions() const { return !actions_.empty(); }

    // Initialises new systems, runs the actions, then updates every system in order (a system
    // added meanwhile included).
    void Update(float dt);
    // Removes every entity, runs the actions, tells the systems, raises Cleared.
    void Clear();
    // Clear, then Destroy on every system, then no systems.
    void Destroy();

    Event<> Cleared;

private:
    friend class Entity;
    void RunActions();
    void DropEntity(Entity& entity);

    std::vector<std::shared_ptr<Entity>> entities_;
    std::vector<std::shared_ptr<ISystem>> systems_;
    std::vector<std::function<void()>> actions_;
};

} // namespace ECS
