// Visual components: behaviours on a piece's scene object (or its children) that are created for
// a piece and schedule their animations on the event runner.
#pragma once

#include <functional>
#include <memory>

#include "core/ecs/world/Entity.h"
#include "core/fibers/Coroutine.h"
#include "engine/scene/Behaviour.h"
#include "game/match3/visuals/EventRunner.h"

namespace Match3::Visuals {

class VisualComponentBase : public engine::Behaviour {
public:
    // Stores the three and creates the component for `entity`, the piece's logic entity.
    void Initialize(EventRunner* eventRunner, ECS::Entity& entity, std::shared_ptr<ECS::Entity> visualEntity, bool editorMode);
    // What Initialize stores, without the create (the render system creates it itself).
    void Attach(EventRunner* eventRunner, std::shared_ptr<ECS::Entity> visualEntity, bool editorMode);

    virtual void Create(ECS::Entity& entity) = 0;
    virtual void Destroy() = 0;

    void Run(Fibers::Coroutine routine) { RunAhead(std::move(routine), 0.0f); }
    void Run(std::function<void()> action) { RunAhead(std::move(action), 0.0f); }
    void RunAhead(Fibers::Coroutine routine, float time);
    void RunAhead(std::function<void()> action, float time);
    // Everything scheduled afterwards, by any component, is stamped later by `time`.
    void AddDelay(float time);

    bool IsFirstFrame() const { return eventRunner_ && eventRunner_->LogicStep < 1; }
    bool IsEventRunnerActive() const { return eventRunner_ && eventRunner_->AnyRunning(); }

    EventRunner* GetEventRunner() const { return eventRunner_; }
    const std::shared_ptr<ECS::Entity>& VisualEntity() const { return visualEntity_; }
    bool EditorMode = false;

private:
    EventRunner* eventRunner_ = nullptr;
    std::shared_ptr<ECS::Entity> visualEntity_;
};

// VisualComponent<T> is created for an entity with a T, VisualComponent<T, U> for one with both.
template <class T, class U = void> class VisualComponent : public VisualComponentBase {
public:
    void Create(ECS::Entity& entity) override {
        auto first = entity.GetComponent<T>();
        auto second = entity.GetComponent<U>();
        if (first && second) OnCreated(*first, *second);
    }
    void Destroy() override { OnDestroyed(); }

protected:
    virtual void OnCreated(T& component, U& component2) = 0;
    virtual void OnDestroyed() = 0;
};

template <class T> class VisualComponent<T, void> : public VisualComponentBase {
public:
    void Create(ECS::Entity& entity) override {
        if (auto component = entity.GetComponent<T>()) OnCreated(*component);
    }
    void Destroy() override { OnDestroyed(); }

protected:
    virtual void OnCreated(T& component) = 0;
    virtual void OnDestroyed() = 0;
};

} // namespace Match3::Visuals
