/*
 * Drives the frame and the teardown. Update initialises new systems and runs the queued actions
 * before systems update, and Clear runs the queue again after removing the entities, so what the
 * removals scheduled is done before WorldCleared. Loops that call out work on copies or by index,
 * because the calls may change the lists.
 */
#include "core/ecs/world/World.h"

#include <algorithm>

namespace ECS {

World::~World() {
    // Pending actions are dropped unrun, while entities and systems still have their world.
    actions_.clear();
    for (const auto& entity : entities_) entity->world_ = nullptr;
    for (const auto& system : systems_) system->SetWorld(nullptr);
}

std::shared_ptr<Entity> World::CreateEntity() {
    auto entity = Entity::Create(this);
    entities_.push_back(entity);
    return entity;
}

std::shared_ptr<ISystem> World::AddSystem(std::shared_ptr<ISystem> system) {
    system->SetWorld(this);
    systems_.push_back(system);
    return system;
}

void World::ScheduleAction(std::function<void()> action) { actions_.push_back(std::move(action)); }

void World::RunActions() {
    std::size_t i = 0;
    try {
        // By index to the list's current length: actions append while this runs. Each action is
        // moved out before it runs, as appending may move the list.
        for (; i < actions_.size(); ++i) {
            auto action = std::move(actions_[i]);
            action();
        }
    } catch (...) {
        // The throwing action goes too: if the second of four throws, i is 1, two are erased and
        // two wait for the next run.
        actions_.erase(actions_.begin(), actions_.begin() + static_cast<std::ptrdiff_t>(i + 1));
        throw;
    }
    actions_.clear();
}

void World::Update(float dt) {
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        // The copied pointer keeps the system alive and reachable if Initialize adds another and
        // the list moves.
        const auto system = systems_[i];
        if (system->IsInitialized()) continue;
        system->Initialize(*this);
        system->SetInitialized(true);
    }
    RunActions();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        const auto system = systems_[i];
        system->Update(dt);
    }
}

void World::Clear() {
    const auto entities = entities_;
    for (const auto& entity : entities) entity->Remove();
    RunActions();
    const auto systems = systems_;
    for (const auto& system : systems) system->WorldCleared();
    Cleared.Raise();
}

void World::Destroy() {
    Clear();
    const auto systems = systems_;
    for (const auto& system : systems) system->Destroy();
    systems_.clear();
}

void World::DropEntity(Entity& entity) {
    auto it = std::find_if(entities_.begin(), entities_.end(), [&](const auto& held) { return held.get() == &entity; });
    // This may release the list's last reference, so the caller must hold its own for the write
    // below.
    if (it != entities_.end()) entities_.erase(it);
    entity.world_ = nullptr;
}

} // namespace ECS
