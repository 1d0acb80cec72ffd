// Visual systems: behaviours that take part in both the logic world and the visual world, each
// through an entity-component system it owns there that forwards to its hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ecs/world/System.h"
#include "core/ecs/world/World.h"
#include "core/fibers/Coroutine.h"
#include "engine/scene/Behaviour.h"
#include "game/match3/visuals/EventRunner.h"

namespace Match3::Visuals {

class IVisualSystem {
public:
    virtual ~IVisualSystem() = default;
    virtual void AddToLogic(ECS::World& logicWorld) = 0;
    virtual void AddToVisual(ECS::World& visualWorld) = 0;
    virtual void SetEventRunner(EventRunner* eventRunner) = 0;
    virtual void SetLevelType(const std::string& levelType) = 0;
};

class VisualSystem;

// The owner's system in the logic world.
class LogicSystem final : public ECS::System {
public:
    explicit LogicSystem(VisualSystem* owner) : owner_(owner) {}
    void Initialize(ECS::World& world) override;
    void Update(float dt) override;
    void WorldCleared() override;
    void Destroy() override;
    // The owner went first; the system stays in its world and does nothing.
    void Orphan() { owner_ = nullptr; }

protected:
    void SetComponentTypes(ECS::ComponentList& list) override;
    void EntityAdded(ECS::Entity& entity) override;
    void EntityRemoved(ECS::Entity& entity) override;

private:
    VisualSystem* owner_;
};

// The owner's system in the visual world.
class Visual final : public ECS::System {
public:
    Visual(VisualSystem* owner, std::string name) : name(std::move(name)), owner_(owner) {}
    void Initialize(ECS::World& world) override;
    void Update(float dt) override;
    void WorldCleared() override;
    void Destroy() override;
    void Orphan() { owner_ = nullptr; }
    std::string ToString() const { return "Match3.Visuals.Visual " + name; }

    std::string name;

protected:
    void SetComponentTypes(ECS::ComponentList& list) override;
    void EntityAdded(ECS::Entity& entity) override;
    void EntityRemoved(ECS::Entity& entity) override;

private:
    VisualSystem* owner_;
};

class VisualSystem : public engine::Behaviour, public IVisualSystem {
public:
    ~VisualSystem() override;

    void AddToLogic(ECS::World& logicWorld) override;
    void AddToVisual(ECS::World& visualWorld) override;
    void SetEventRunner(EventRunner* eventRunner) override { eventRunner_ = eventRunner; }
    void SetLevelType(const std::string& levelType) override { levelType_ = levelType; }

    EventRunner* GetEventRunner() const { return eventRunner_; }
    const std::string& LevelType() const { return levelType_; }
    std::vector<std::shared_ptr<ECS::Entity>> LogicEntities() const;
    ECS::World* LogicWorld() const { return logic_ ? logic_->GetWorld() : nullptr; }
    std::vector<std::shared_ptr<ECS::Entity>> VisualEntities() const;
    ECS::World* VisualWorld() const { return visual_ ? visual_->GetWorld() : nullptr; }

    // The unqualified run-time class name, which names the visual system.
    std::string TypeName() const;

    // Hooks, all doing nothing unless overridden.
    virtual void SetLogicComponentTypes(ECS::ComponentList&) {}
    virtual void LogicEntityAdded(ECS::Entity&) {}
    virtual void LogicEntityRemoved(ECS::Entity&) {}
    virtual void LogicStep(float) {}
    virtual void LogicInitialize(ECS::World&) {}
    virtual void LogicDestroy() {}
    virtual void LogicWorldCleared() {}
    virtual void SetVisualComponentTypes(ECS::ComponentList&) {}
    virtual void VisualEntityAdded(ECS::Entity&) {}
    virtual void VisualEntityRemoved(ECS::Entity&) {}
    virtual void VisualStep(float) {}
    virtual void VisualInitialize(ECS::World&) {}
    virtual void VisualDestroy() {}
    virtual void VisualWorldCleared() {}

    void Run(Fibers::Coroutine routine);
    void Run(std::function<void()> action);

private:
    EventRunner* eventRunner_ = nullptr;
    std::string levelType_;
    std::shared_ptr<LogicSystem> logic_;
    std::shared_ptr<Visual> visual_;
};

} // namespace Match3::Visuals
