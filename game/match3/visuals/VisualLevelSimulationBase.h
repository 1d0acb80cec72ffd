// Ties the logic world of a match-3 simulation to the visual world of its presentation: every
// piece the logic creates gets a hidden visual entity that shows and dies through the event
// runner, so appearances and disappearances follow the logic's timing. The concrete presentation
// supplies the worlds, the systems and the animations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ecs/world/Entity.h"
#include "core/ecs/world/Event.h"
#include "core/ecs/world/World.h"
#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/match3/logic/LevelSimulation.h"
#include "game/match3/logic/Point.h"
#include "game/match3/visuals/CameraSystem.h"
#include "game/match3/visuals/EventRunner.h"
#include "game/match3/visuals/RenderComponents.h"
#include "game/match3/visuals/RenderSystem.h"
#include "game/match3/visuals/VisualSystem.h"

namespace engine {
class Transform;
}

namespace Match3::Visuals {

class VisualLevelSimulationBase : public engine::Behaviour {
public:
    ~VisualLevelSimulationBase() override;

    virtual RenderSystem& Render() = 0;
    virtual CameraSystem& GetCameraSystem() = 0;
    virtual ECS::World& LogicWorld() = 0;
    virtual ECS::World& VisualWorld() = 0;
    virtual Logic::LevelSimulationBase& Simulation() = 0;
    virtual Logic::IAttackSystem* AttackSystem() = 0;
    virtual bool IsRunning() = 0;
    virtual void Initialize(Logic::LevelSimulationBase& levelSimulation, bool editorMode, const std::string& levelType) = 0;
    virtual void AfterVisualEntityCreated(ECS::Entity& logicEntity, ECS::Entity& visualEntity) = 0;
    // The kill animation.
    virtual Fibers::Coroutine VisualEntityKilled(std::shared_ptr<ECS::Entity> visualEntity, std::shared_ptr<Transform2d> transform2D,
                                                 float delay) = 0;
    virtual bool CanVisualEntityBeKilled(ECS::Entity& visualEntity) = 0;
    virtual void PreStep(float dt) = 0;

    const std::shared_ptr<ECS::IEntityTemplateDatabase>& Database() { return Simulation().Database(); }
    EventRunner& GetEventRunner() { return eventRunner_; }
    bool AreAnimationsRunning() const { return eventRunner_.AnyRunning(); }
    bool EditorMode() const { return editorMode_; }

    // Every visual system on this object and its active children, then on the additional root's.
    std::vector<IVisualSystem*> GetVisualSystems() const;
    engine::Transform* AdditionalSystemsRoot() const { return additionalSystemsRoot_; }
    void SetAdditionalSystemsRoot(engine::Transform* root) { additionalSystemsRoot_ = root; }

    void PieceCreated(ECS::Entity& logicEntity);
    std::shared_ptr<ECS::Entity> CreateAndGetVisualEntityFromLogicEntity(ECS::Entity& logicEntity);
    static Fibers::Coroutine ShowPiece(std::shared_ptr<Renderable> renderable);
    Fibers::Coroutine Kill(std::shared_ptr<ECS::Entity> visualEntity, std::shared_ptr<Transform2d> transform2D, float delay);

    void LevelSimulationOnSimulationStarted() { eventRunner_.SyncronizeLogicTime(); }
    void AttackSystemOnEntityHitTimeChanged(float dt) { eventRunner_.IncrementLogicTime(dt); }
    void WorldOnCleared();
    void StopIncomingVisualChanges(bool stop) { stopIncomingVisualChanges_ = stop; }
    bool StopsIncomingVisualChanges() const { return stopIncomingVisualChanges_; }

    void Step(float dt);
    void Clear() { eventRunner_.Clear(); }
    void SetCameraAim(engine::Vector3 aimPos);

    Logic::Point LocationFromWorldPosition(engine::Vector3 worldPosition);
    engine::Vector3 WorldPositionFromLocation(Logic::Point point);

    // Destroys the visual world and drops the subscriptions that Subscribe made.
    void Destroy();

    bool CameraScrolling = false;
    // The logic entity a spreading piece has just removed; its visual dies differently.
    std::weak_ptr<ECS::Entity> entityJustRemovedBySpreadable;

protected:
    // For the concrete Initialize: the logic's four events that drive the visual world.
    void Subscribe();
    bool editorMode_ = false;

private:
    void Unsubscribe();

    EventRunner eventRunner_;
    // Handlers left on logic entities and events check it: the logic may outlive the presentation.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool stopIncomingVisualChanges_ = false;
    engine::Transform* additionalSystemsRoot_ = nullptr;

    struct Subscriptions {
        Logic::LevelSimulationBase* simulation = nullptr;
        Logic::IAttackSystem* attackSystem = nullptr;
        ECS::World* logicWorld = nullptr;
        ECS::Event<>::Token simulationStarted = 0;
        ECS::Event<ECS::Entity&>::Token pieceCreated = 0;
        ECS::Event<float>::Token hitTimeChanged = 0;
        ECS::Event<>::Token cleared = 0;
    } subscriptions_;
};

} // namespace Match3::Visuals
